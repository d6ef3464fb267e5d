/*
 * Builds the program's windows for each test and answers the modal dialogs that commands open.
 * ModalSteps polls by a timer that keeps firing inside a dialog's own event loop, and passes each
 * matching dialog to the next step. SetUp installs the silent sound player and the recording shell
 * before the window is shown, then turns the computer player off.
 */
#include "tests/app/CommandsFixture.h"

#include "app/windows/AboutWindow.h"
#include "app/windows/BoardLookDialog.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/HintWindow.h"
#include "app/windows/MailWindow.h"
#include "app/windows/MessageWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PauseWindow.h"
#include "app/windows/PlayersDialog.h"
#include "app/windows/SoundWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using namespace skaki;

ModalSteps::ModalSteps(int timeoutMs) : m_remainingMs(timeoutMs) {
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &ModalSteps::Poll);
    m_timer.start();
}

void ModalSteps::Poll() {
    // The budget covers the whole object, not each dialog: 15000 ms at 20 ms a tick is 750 ticks,
    // counted also while no dialog is open.
    m_remainingMs -= m_timer.interval();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        if (Done()) m_timer.stop();
        return;
    }
    // The question whether to save is the SaveQuestionDecliner's.
    if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->text() == SaveQuestionText)
        return;
    // Once the steps are used up, any further dialog is rejected, as is one that the last step
    // left open.
    if (m_remainingMs <= 0 || Done()) {
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        return;
    }
    const Entry& e = m_steps[m_next];
    // A dialog of another type uses up no step; it stays open until the time runs out.
    if (!modal->metaObject()->inherits(e.type)) return;
    // Advanced before the step runs, because a step may open a nested dialog whose event loop
    // calls Poll again, and the same step would then run twice.
    ++m_next;
    Titles << modal->windowTitle();
    e.run(modal);
}

void ModalSteps::ChooseFile(QFileDialog* dialog, const QString& path) {
    dialog->setDirectory(QFileInfo(path).absolutePath());
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(path).fileName());
    // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so
    // QFileDialog's version still runs.
    static_cast<QDialog*>(dialog)->accept();
}

QStringList ModalSteps::VisibleTexts(QWidget* root) {
    QStringList texts;
    const auto add = [&texts](QWidget* w, const QString& text) {
        if (w->isVisibleTo(w->window()) && !text.trimmed().isEmpty()) texts << text;
    };
    add(root, root->windowTitle());
    for (QLabel* l : root->findChildren<QLabel*>())
        add(l, l->text());
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>())
        add(b, b->text());
    for (QGroupBox* g : root->findChildren<QGroupBox*>())
        add(g, g->title());
    for (QTabWidget* t : root->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            add(t, t->tabText(i));
    return texts;
}

void CommandsTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    // The clock lambda reads now at each call, so Advance takes effect at once.
    program = std::make_unique<ProgramWindows>(new MainWindow(nullptr, [this] { return now; }));
    program->mainWindow()->setSoundPlayer(std::make_unique<SilentSoundPlayer>());
    program->mainWindow()->setShellOpener([this](const QUrl& url) {
        opened << url;
        return shellWorks;
    });
    board = program->mainWindow()->board();
    program->mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program->mainWindow()));
    // Nobody plays by himself unless a test says so.
    PlayBothSides();
}

void CommandsTest::TearDown() {
    // The windows go first, while the members their callbacks capture still exist.
    program.reset();
}

void CommandsTest::PlayBothSides(const char* position, bool whiteToMove) {
    board->set_ComputerPlaysBlack(false);
    board->set_ComputerPlaysWhite(false);
    // Without a position the board stays as it is and whiteToMove is ignored.
    if (position) {
        board->set_PosStr(position);
        board->set_WhiteToMove(whiteToMove);
    }
}

void CommandsTest::play(std::initializer_list<std::pair<Square, Square>> moves) {
    for (auto [from, to] : moves)
        ASSERT_TRUE(board->Move(from, to)) << int(from) << "-" << int(to);
}

QString CommandsTest::MessageText() const {
    return program->messageWindow()->isVisible()
               ? program->messageWindow()->messageText->toPlainText()
               : QString();
}

void CommandsTest::ClearMessage() {
    program->messageWindow()->messageText->clear();
    program->messageWindow()->hide();
}

QStringList CommandsTest::MoveListLines() const {
    return program->moveListWindow()->lines();
}
