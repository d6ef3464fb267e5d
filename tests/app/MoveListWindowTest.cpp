// The move list window against a real board: lines, selection, navigation,
// copying and printing.

#include "app/windows/MoveListWindow.h"
#include "app/platform/Application.h"
#include "app/widgets/HintBubble.h"
#include "app/windows/MessageWindow.h"
#include "board/TChessBoard.h"
#include "game/Game.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace skaki;

namespace {

const QString EmptyListText = QStringLiteral("O κατάλογος των κινήσεων είναι άδειος!");

// A game's board with a few moves made through Move, the window wired to the game, and
// the position after each half-move for comparison.
class MoveListTest : public ::testing::Test {
protected:
    // Declared before board, which is given a pointer to this game's board, so it is built first
    // and outlives it.
    Game game{&TChessBoard::PostToGuiThread};
    TChessBoard board{nullptr, &game.board()};
    QString textBuffer;
    // Where the window's messages go, as the program's windows give it.
    MessageWindow messages;
    // Declared after game, textBuffer and messages, which SetUp hands to it by pointer or through
    // a callback, so the window is destroyed while they still exist.
    MoveListWindow window;
    std::vector<std::string> after; // after[k]: position after line k
    std::string start;

    void SetUp() override {
        window.setGame(&game);
        window.setTextBuffer(&textBuffer);
        window.setMessageSink([this](const QString& text) { messages.showText(text); });
        start = board.Position();
    }

    // Makes the moves and records one position per half-move, so that after[k] matches row k of
    // the list. The window gets its lines only once, after the last move.
    void play(std::initializer_list<std::pair<Square, Square>> moves) {
        for (const auto& [from, to] : moves) {
            // A refused move leaves play at once, before setLines, but the test body runs on,
            // because a fatal assertion only ends the function it stands in.
            ASSERT_TRUE(board.Move(from, to));
            after.push_back(board.Position());
        }
        window.setLines(board.GetMoveList());
    }

    MessageWindow* Messages() { return &messages; }

    // The toolbar makes the buttons itself from its actions, so the widget has to be asked for by
    // its action.
    QWidget* Button(QAction* action) { return window.toolbar->widgetForAction(action); }

    void ClickLine(int k) {
        QListWidget* list = window.lineList;
        const QRect r = list->visualItemRect(list->item(k));
        // visualItemRect answers in viewport coordinates, so the click goes to the viewport and
        // not to the list around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

    // The board's position, side to move and move number as one comparable text.
    std::string State() const {
        return board.Position() + (board.WhiteToMove() ? " w " : " b ") +
               std::to_string(board.CurrentMove());
    }
    // Even lines are White's moves, odd ones Black's, counted from a game that White begins. For k
    // = 1 Black has just moved, giving "w" and 0 + 2 = move 2; for k = 2 White has, giving "b" and
    // 1 + 1 = move 2 as well.
    std::string StateAfter(int k) const {
        return after[k] + (k % 2 ? " w " : " b ") + std::to_string(k / 2 + (k % 2 ? 2 : 1));
    }
};

// Returns the text of the PDF, which the final "-" sends to standard output. If the tool cannot
// start or takes over 30 seconds the result is empty, so the callers' searches fail instead of
// hanging.
QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) {
        p.kill();
        // Waits for the killed process to end, so that p is not destroyed while it still runs.
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString PdfTitle(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Title:"))) return line.mid(6).trimmed();
    return {};
}

} // namespace

TEST_F(MoveListTest, Layout) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Κατάλογος κινήσεων"));
    EXPECT_EQ(window.size(), QSize(193, 249));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.toolbar->geometry(), QRect(0, 0, 193, 26));
    const struct {
        QAction* action;
        int x, width;
        const char* hint;
    } buttons[] = {
        {window.allBackAction, 0, 25, "'Ολες οι κινήσεις προς τα πίσω"},
        {window.backAction, 31, 23, "Πίσω"},
        {window.forwardAction, 54, 23, "Εμπρός"},
        {window.allForwardAction, 83, 23, "'Ολες οι κινήσεις προς τα εμπρός"},
        {window.copyAction, 112, 23, "Αντιγραφή στο Clipboard"},
        {window.printAction, 135, 23, "Εκτύπωση καταλόγου κινήσεων"},
    };
    for (const auto& b : buttons) {
        QWidget* button = Button(b.action);
        ASSERT_NE(button, nullptr) << b.hint;
        EXPECT_EQ(button->x(), b.x);
        EXPECT_EQ(button->size(), QSize(b.width, 22));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_EQ(button->statusTip(), QString::fromUtf8(b.hint));
        EXPECT_FALSE(b.action->icon().isNull()) << b.hint;
        EXPECT_EQ(b.action->icon().actualSize(QSize(16, 16)), QSize(16, 16)) << b.hint;
    }
    // Separators between buttons 1-2, 3-4 and 4-5, and nothing else.
    QString shape;
    for (QAction* a : window.toolbar->actions())
        shape += QLatin1Char(a->isSeparator() ? '|' : 'b');
    EXPECT_EQ(shape, QStringLiteral("b|bb|b|bb"));
    EXPECT_FALSE(window.toolbar->isMovable());
    EXPECT_TRUE(qobject_cast<QToolButton*>(Button(window.copyAction))->autoRaise());
    QListWidget* list = window.lineList;
    // Leaves a margin of 8 pixels at the sides and the bottom of the 193 by 249 window: 8 + 177 +
    // 8 = 193 and 32 + 209 + 8 = 249.
    EXPECT_EQ(list->geometry(), QRect(8, 32, 177, 209));
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(list->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_TRUE(list->font().bold());
    EXPECT_EQ(list->font().pixelSize(), 12);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);

    play({{E2, E4}, {E7, E5}});
    EXPECT_EQ(window.lines(), QStringList({"1. E2-E4", "              E7-E5"}));
    EXPECT_EQ(list->currentRow(), 1); // the last line is selected
    EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 15);
    // The second row starts where the first, 15 pixels high, ends, so there is no spacing between
    // lines.
    EXPECT_EQ(list->visualItemRect(list->item(1)).top(), 15);
}

TEST_F(MoveListTest, ChoosingALineShowsItsPosition) {
    play({{E2, E4}, {E7, E5}, {G1, F3}});
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    ClickLine(1);
    EXPECT_EQ(State(), StateAfter(1)); // after E7-E5: White to move at move 2
    EXPECT_TRUE(board.WhiteToMove());
    ClickLine(0);
    EXPECT_EQ(State(), StateAfter(0)); // after E2-E4: Black to move at move 1
    ClickLine(2);
    EXPECT_EQ(State(), StateAfter(2)); // the latest position

    // The keyboard chooses lines too.
    window.lineList->setFocus();
    // The last click left row 2 current, so Up leads to row 1 and Home then to row 0.
    QTest::keyClick(window.lineList, Qt::Key_Up);
    EXPECT_EQ(window.lineList->currentRow(), 1);
    EXPECT_EQ(State(), StateAfter(1));
    QTest::keyClick(window.lineList, Qt::Key_Home);
    EXPECT_EQ(State(), StateAfter(0));
}

TEST_F(MoveListTest, SelectionFromCodeLeavesTheBoard) {
    play({{E2, E4}, {E7, E5}, {G1, F3}});
    const std::string latest = State();
    // If every change of the current row moved the board, this would take it back to the position
    // after E2-E4 and State() would no longer equal latest. Only a choice made by the user may do
    // that.
    window.lineList->setCurrentRow(0); // as the main window does after a move
    window.setLines(board.GetMoveList());
    EXPECT_EQ(State(), latest);
    EXPECT_EQ(window.lineList->currentRow(), 2);
}

TEST_F(MoveListTest, AllBackAndAllForward) {
    play({{E2, E4}, {E7, E5}, {G1, F3}, {B8, C6}});
    window.goToStart();
    EXPECT_EQ(window.lineList->currentRow(), 0);
    EXPECT_EQ(State(), StateAfter(0)); // after White's first move, not the start

    window.goToEnd(); // an even number of lines: Black moved last
    EXPECT_EQ(window.lineList->currentRow(), 3);
    EXPECT_EQ(State(), StateAfter(3));
    EXPECT_TRUE(board.WhiteToMove());
}

// Row 0 stands for two positions, the one after the first half-move and the start before it. The
// row alone therefore doesn't tell where the board is, and each step checks both.
TEST_F(MoveListTest, BackAndForwardStepOneHalfMove) {
    play({{E2, E4}, {E7, E5}});
    window.stepBack(); // from line 1
    EXPECT_EQ(window.lineList->currentRow(), 0);
    EXPECT_EQ(State(), StateAfter(0));
    window.stepBack(); // line 0 stays; the board goes to the start
    EXPECT_EQ(window.lineList->currentRow(), 0);
    EXPECT_EQ(board.Position(), start);
    EXPECT_TRUE(board.WhiteToMove());
    window.stepBack(); // the start of the record: nothing more
    EXPECT_EQ(board.Position(), start);

    // From the start only the board moves, since row 0 is already selected; the next step moves
    // the row and the board together.
    window.stepForward(); // the selection marks the position shown
    EXPECT_EQ(window.lineList->currentRow(), 0);
    EXPECT_EQ(State(), StateAfter(0));
    window.stepForward();
    EXPECT_EQ(window.lineList->currentRow(), 1);
    EXPECT_EQ(State(), StateAfter(1));
    window.stepForward(); // on the last line: the selection stays
    EXPECT_EQ(window.lineList->currentRow(), 1);
    EXPECT_EQ(State(), StateAfter(1));
    window.stepForward(); // and at the end of the record the board too
    EXPECT_EQ(window.lineList->currentRow(), 1);
    EXPECT_EQ(State(), StateAfter(1));
}

TEST_F(MoveListTest, ToolbarButtonsRunTheCommands) {
    play({{E2, E4}, {E7, E5}, {G1, F3}});
    // With three lines, all-back from row 2 lands on row 0, while the single step back from row 2
    // further down lands on row 1, so swapping the two commands would be noticed.
    QTest::mouseClick(Button(window.allBackAction), Qt::LeftButton);
    EXPECT_EQ(State(), StateAfter(0));
    QTest::mouseClick(Button(window.forwardAction), Qt::LeftButton);
    EXPECT_EQ(State(), StateAfter(1));
    QTest::mouseClick(Button(window.allForwardAction), Qt::LeftButton);
    EXPECT_EQ(State(), StateAfter(2));
    QTest::mouseClick(Button(window.backAction), Qt::LeftButton);
    EXPECT_EQ(State(), StateAfter(1));

    // Emptied first, so that the text found below can only come from this click and not from an
    // earlier copy.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(Button(window.copyAction), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("1. E2-E4\r\n              E7-E5\r\n2. G1-F3\r\n"));
}

TEST_F(MoveListTest, RestingOnAButtonShowsItsHint) {
    Application* app = Application::current();
    ASSERT_NE(app, nullptr);
    HintBubble* bubble = HintBubble::install();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString hint = QStringLiteral("Εκτύπωση καταλόγου κινήσεων");

    // The pointer comes to rest on the print button: the status bar's hint
    // at once, the bubble after Qt's tool-tip delay.
    QTest::mouseMove(Button(window.printAction), QPoint(5, 5));
    // The hint and the bubble appear while events are being processed, so each is polled for up to
    // 5 seconds; qWaitFor returns as soon as its condition holds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->hint() == hint; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bubble->isVisible(); }, 5000));
    EXPECT_EQ(bubble->text(), hint);

    // And leaves it for the list.
    QTest::mouseMove(window.lineList->viewport(), QPoint(20, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->hint().isEmpty(); }, 5000));
    // Checked without another wait: the bubble has to be gone by the time the hint is cleared.
    EXPECT_FALSE(bubble->isVisible());
}

TEST_F(MoveListTest, CommandsOnAnEmptyListChangeNothing) {
    // The state is taken here because after is empty without moves, and StateAfter(0) would read
    // past its end.
    const std::string before = State();
    window.goToStart();
    window.goToEnd();
    window.stepForward();
    window.stepBack();
    window.showSelectedLine();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(window.lineList->count(), 0);
}

TEST_F(MoveListTest, CopyPutsLinesWithCrLfOnTheClipboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    window.copyList(); // an empty list copies nothing
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));

    play({{E2, E4}, {E7, E5}});
    window.copyList();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("1. E2-E4\r\n              E7-E5\r\n"));
    // The buffer keeps plain line feeds while the clipboard gets CR LF. Copying ends every line
    // with a break, the last one included, unlike printing, which only puts breaks between lines.
    EXPECT_EQ(textBuffer, QStringLiteral("1. E2-E4\n              E7-E5\n"));
}

TEST_F(MoveListTest, PrintsTheLinesAsOneNamedJob) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("moves.pdf"));
    int asked = 0;
    // Takes the place of the print dialog: it sets up the printer and its result says whether to
    // print. It holds references to locals of this test, and window outlives them, so printList
    // may only run within this body.
    window.setPrintConfirm([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    play({{E2, E4}, {E7, E5}, {G1, F3}});
    // Goes straight into the widget, past setLines, so it is printed only if printing takes its
    // lines from the list's items.
    window.lineList->addItem(QStringLiteral("Ματ!")); // Greek must survive the printer
    window.printList();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(window.printer().docName(), QStringLiteral("Kelvorn!"));
    // The job's name has to reach the finished file too, where it is stored as the document's
    // title.
    EXPECT_EQ(PdfTitle(pdf), QStringLiteral("Kelvorn!"));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("1. E2-E4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("E7-E5"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2. G1-F3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Ματ!"))) << text.toStdString();
    // indexOf gives -1 for a text that isn't found, which would pass as the smaller number; the
    // contains checks above cover that case.
    EXPECT_LT(text.indexOf(QStringLiteral("E2-E4")), text.indexOf(QStringLiteral("E7-E5")));
    // Four lines need three breaks, as none follows the last line.
    EXPECT_EQ(textBuffer.count('\n'), 3); // the buffer holds the four lines
}

TEST_F(MoveListTest, CancelledPrintPrintsNothing) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("never.pdf"));
    // The file is set up before the refusal, so a job that ran in spite of it would leave a PDF to
    // be found.
    window.setPrintConfirm([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    });
    play({{E2, E4}});
    window.printList();
    EXPECT_FALSE(QFile::exists(pdf));
    // The buffer is filled whatever the answer is, so a cancelled print changes it as well.
    EXPECT_EQ(textBuffer, QStringLiteral("1. E2-E4")); // keeps the lines
}

TEST_F(MoveListTest, ThePrintDialogAsksInGreek) {
    play({{E2, E4}});
    QString title, ok, cancel;
    bool seen = false;
    // With no confirm callback set, printList opens the dialog itself and blocks until it closes.
    // The inspection is therefore queued beforehand and runs inside the dialog's event loop.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        // The texts are copied out here, while the dialog is open, and compared after printList
        // has returned.
        title = dialog->windowTitle();
        if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
            ok = box->button(QDialogButtonBox::Ok)->text();
            cancel = box->button(QDialogButtonBox::Cancel)->text();
        }
        // Closes the dialog as a cancel, which lets printList return without printing.
        dialog->reject();
    });
    QTimer guard; // never hang on a dialog the test did not find
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    // Has to be running before printList blocks; going out of scope at the end of the test stops
    // it.
    guard.start(10000);
    window.printList();
    // Ends the test here if the dialog was never found, as the three texts would then be empty and
    // their comparisons would say nothing new.
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("Εκτύπωση"));
    EXPECT_EQ(ok, QStringLiteral("Εκτύπωση"));
    EXPECT_EQ(cancel, QStringLiteral("Άκυρο")); // one spelling in every dialog
    EXPECT_EQ(textBuffer, QStringLiteral("1. E2-E4"));
}

TEST_F(MoveListTest, FailedPrintIsReported) {
    window.setPrintConfirm([](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The confirmation itself succeeds; printing fails because the folder doesn't exist. The
        // report reaches messages through the sink set in SetUp.
        printer.setOutputFileName(QStringLiteral("/nonexistent-folder/moves.pdf"));
        return true;
    });
    play({{E2, E4}});
    window.printList();
    ASSERT_NE(Messages(), nullptr);
    EXPECT_TRUE(Messages()->isVisible());
    EXPECT_EQ(Messages()->messageText->toPlainText(),
              QStringLiteral("Η εκτύπωση του καταλόγου κινήσεων απέτυχε."));
    Messages()->hide();
}

TEST_F(MoveListTest, PrintingAnEmptyListOnlyShowsTheMessage) {
    int asked = 0;
    // Counts the call and then returns true, so a window that did ask would also go on to print.
    window.setPrintConfirm([&](QPrinter&) { return ++asked, true; });
    // A marker that shows printList stops before it fills the buffer. A cancelled print, in
    // contrast, does replace the buffer's text.
    textBuffer = QStringLiteral("RichEdit1");
    window.printList();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(textBuffer, QStringLiteral("RichEdit1"));
    ASSERT_NE(Messages(), nullptr);
    EXPECT_TRUE(Messages()->isVisible());
    EXPECT_EQ(Messages()->messageText->toPlainText(), EmptyListText);
    EXPECT_EQ(EmptyListText.at(0), QLatin1Char('O')); // a Latin O, as the program has always said
    Messages()->hide();
}

TEST_F(MoveListTest, ClosingRemovesTheMenuTick) {
    QAction item(QStringLiteral("Κατάλογος κινήσεων"));
    item.setCheckable(true);
    // Starts ticked, so that the unticked state at the end can only come from closing the window.
    item.setChecked(true);
    window.setMenuItem(&item);
    window.show();
    window.close();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(item.isChecked());
}
