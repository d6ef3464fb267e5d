/*
 * Builds the program's windows for the command tests and answers the modal dialogs those commands
 * open. SetUp creates the windows on a clock the test sets, silences the sound, records addresses
 * instead of opening them and leaves both sides to be moved by hand. While a command blocks in a
 * dialog, ModalSteps polls from a timer and runs its steps in order, so they are queued before the
 * command. Messages are read back from Form4.
 */
#include "test_commands_fixture.h"

#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

ModalSteps::ModalSteps(int timeoutMs) : FRemainingMs(timeoutMs) {
    FTimer.setInterval(20);
    connect(&FTimer, &QTimer::timeout, this, &ModalSteps::Poll);
    FTimer.start();
}

void ModalSteps::Poll() {
    FRemainingMs -= FTimer.interval();
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        if (Done()) FTimer.stop();
        return;
    }
    // Out of time, or a dialog no step expects: reject it so that the blocked command returns and
    // the test can fail instead of hanging.
    if (FRemainingMs <= 0 || Done()) {
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        return;
    }
    const Entry& e = FSteps[FNext];
    if (!modal->metaObject()->inherits(e.type)) return;
    // Advance before running the step. The step may open another dialog, whose event loop calls
    // Poll again, and that call has to find the next step.
    ++FNext;
    Titles << modal->windowTitle();
    e.run(modal);
}

void ModalSteps::ChooseFile(QFileDialog* dialog, const QString& path) {
    dialog->setDirectory(QFileInfo(path).absolutePath());
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(path).fileName());
    // QFileDialog's own accept is protected. The call through QDialog is allowed and, being
    // virtual, still ends up there.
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
    CreateWindows(new TForm1(nullptr, [this] { return now; }));
    Form1->set_SoundPlayer(std::make_unique<SilentSoundPlayer>());
    Form1->set_ShellOpener([this](const QUrl& url) {
        opened << url;
        return shellWorks;
    });
    board = Form1->Chess;
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    // Nobody plays by himself unless a test says so.
    PlayBothSides();
}

void CommandsTest::TearDown() {
    DestroyWindows();
}

void CommandsTest::PlayBothSides(const char* position, bool whiteToMove) {
    board->set_ComputerPlaysBlack(false);
    board->set_ComputerPlaysWhite(false);
    if (position) {
        board->set_PosStr(position);
        board->set_WhiteToMove(whiteToMove);
    }
}

void CommandsTest::Play(std::initializer_list<std::pair<Square, Square>> moves) {
    for (auto [from, to] : moves)
        ASSERT_TRUE(board->Move(from, to)) << int(from) << "-" << int(to);
}

QString CommandsTest::MessageText() const {
    // A hidden Form4 counts as no message, even if its text is still there.
    return Form4->isVisible() ? Form4->Edit1->toPlainText() : QString();
}

void CommandsTest::ClearMessage() {
    Form4->Edit1->clear();
    Form4->hide();
}

QStringList CommandsTest::MoveListLines() const {
    return MoveList->Lines();
}
