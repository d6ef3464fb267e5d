// Playing on the board with the keyboard alone: the cursor and its frame,
// picking up and dropping a piece, the promotion chooser's keys, the keys
// that start a typed move, and what a screen reader finds of the board.
#include "tests/board/BoardTestSupport.h"

#include "board/PromotionChooser.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QToolButton>

#include <string>
#include <vector>

using namespace skaki;

namespace {

// Plays on a shown board by sending it key events, then checks three things: the cursor and
// selection, the pixels on screen, and the accessible table built over the board. The fixture
// makes the window active and gives the board the focus with the Tab reason, since the cursor
// appears only then. Its handlers write each move event into one list, so a test can compare the
// whole course of play in order. The tests reach squares through helpers that press arrow keys
// until the cursor arrives, and so depend on the arrows working.
std::string Name(Square q) {
    // Files count from 1, so G1 gives 'A' + 7 - 1 = 'G' and '0' + 1 = '1'.
    return {char('A' + BoardModel::XPos(q) - 1), char('0' + BoardModel::YPos(q))};
}

// A key that gives the text, as a keyboard layout with that letter does.
void TypeKey(QWidget* w, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    // sendEvent delivers before it returns and does not take ownership, so the events can live on
    // the stack.
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

class KeyboardTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        host->activateWindow();
        // A widget has the keyboard focus only while its window is active, so the focus checks
        // below must wait for this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        // The window's activation gave the board the focus; Tab brings the cursor.
        board->clearFocus();
        // Setting the focus on a widget that already has it sends no focus event; without clearing
        // it first, the Tab reason would not reach the board.
        board->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(board->hasFocus());
        // The handlers share one list, so the order between different kinds of event is checked
        // too.
        board->OnIllegalMove = [this](BoardModel*, Square q) {
            events.push_back("illegal " + Name(q));
        };
        board->OnLegalMove = [this](BoardModel*, Square a, Square b) {
            events.push_back("legal " + Name(a) + "-" + Name(b));
        };
        board->OnCastle = [this](BoardModel*, Square, Square) { events.push_back("castle"); };
        // The piece arrives in lower case even for White: the promotion test expects "promotion b"
        // here while the square ends up holding 'B'.
        board->OnPromotion = [this](BoardModel*, Square, Square, char& piece) {
            events.push_back(std::string("promotion ") + piece);
        };
    }
    void Keys(std::initializer_list<Qt::Key> keys) {
        for (Qt::Key k : keys)
            QTest::keyClick(board, k);
    }
    // Moves the cursor to a square by arrow keys, as a user would.
    void CursorTo(Square q) {
        // Compares places on the screen, not files and ranks, so it also works on a turned board.
        // Columns are settled before rows: E2 to G1 is Right, Right, Down. The loop ends only if
        // the arrows bring the cursor closer; a first key that merely shows a hidden cursor costs
        // one more round.
        while (board->CursorSquare() != q) {
            const QRect at = board->SquareRect(board->CursorSquare());
            const QRect want = board->SquareRect(q);
            const Qt::Key k = want.x() < at.x()   ? Qt::Key_Left
                              : want.x() > at.x() ? Qt::Key_Right
                              : want.y() < at.y() ? Qt::Key_Up
                                                  : Qt::Key_Down;
            QTest::keyClick(board, k);
        }
    }
    // Picks up with Return and drops with Space, so both keys are exercised by each move. The
    // cursor is left on the target square.
    void Play(Square from, Square to) {
        CursorTo(from);
        QTest::keyClick(board, Qt::Key_Return);
        CursorTo(to);
        QTest::keyClick(board, Qt::Key_Space);
    }
    // Nothing clears this within a test, so an expected list must name each event since SetUp,
    // refused attempts included.
    std::vector<std::string> events;
};

TEST_F(KeyboardTest, ArrowsMoveTheCursorFromTheViewersSide) {
    struct Row {
        const char* what;
        bool whiteOnTop;
        std::vector<Qt::Key> keys;
        Square expected;
    };
    const Row rows[] = {
        {"tab focus shows it on the king's pawn", false, {}, E2},
        {"up goes toward black", false, {Qt::Key_Up, Qt::Key_Up}, E4},
        {"left and right", false, {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}, D2},
        {"stops at the edge", false, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, E1},
        {"turned board starts at black's pawn", true, {}, E7},
        {"turned: up goes toward white", true, {Qt::Key_Up}, E6},
        {"turned: left goes toward the h file", true, {Qt::Key_Left, Qt::Key_Left}, G7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The rows share one board, so each must lose the focus, set its own start square and come
        // back by Tab; otherwise the cursor would begin where the previous row left it.
        board->clearFocus();
        board->set_WhiteOnTop(r.whiteOnTop);
        board->setCursorSquare(r.whiteOnTop ? E7 : E2);
        board->setFocus(Qt::TabFocusReason);
        for (Qt::Key k : r.keys)
            QTest::keyClick(board, k);
        EXPECT_EQ(board->CursorSquare(), r.expected);
        EXPECT_TRUE(board->CursorShown());
        EXPECT_TRUE(board->Marks(r.expected) & TChessBoard::MarkCursor);
    }
}

TEST_F(KeyboardTest, TheCursorIsAFrameOfItsOwnShownOnlyWithTheFocus) {
    // Grabs the widget as displayed, marks included, whereas At reads the canvas beneath them.
    // Comparing the two tells whether a mark covers a pixel.
    const auto shown = [this](QPoint p) { return board->grab().toImage().pixel(p); };
    const QRect cell = board->SquareRect(E2);
    // One pixel in from the left side, halfway down: on the frame but clear of the piece.
    const QPoint edge = cell.topLeft() + QPoint(1, cell.height() / 2);
    const QPoint middle = cell.center();
    const QRgb plain = At(middle.x(), middle.y());
    ASSERT_TRUE(board->CursorShown());
    EXPECT_EQ(shown(edge), qRgb(230, 0, 230));
    EXPECT_EQ(shown(middle), plain) << "the frame leaves the piece free";

    // The last move's mark and the cursor on one square: the cursor is seen.
    Play(E2, E4);
    EXPECT_TRUE(board->Marks(E4) & TChessBoard::MarkLastMove);
    EXPECT_EQ(shown(board->SquareRect(E4).topLeft() + QPoint(1, 10)), qRgb(230, 0, 230));

    board->clearFocus();
    EXPECT_FALSE(board->CursorShown());
    EXPECT_FALSE(board->Marks(E4) & TChessBoard::MarkCursor);
    // Only the absence of the cursor's colour is checked, because the last move's mark still
    // covers this square.
    EXPECT_NE(shown(board->SquareRect(E4).topLeft() + QPoint(1, 10)), qRgb(230, 0, 230));

    // The mouse takes over: the cursor goes until the next key.
    board->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(board->CursorShown());
    QTest::mouseClick(board, Qt::LeftButton, {}, Centre(A7));
    EXPECT_FALSE(board->CursorShown());
    // This key only brings the cursor back. Had it also moved, the cursor would stand on D4.
    QTest::keyClick(board, Qt::Key_Left);
    EXPECT_TRUE(board->CursorShown());
    EXPECT_EQ(board->CursorSquare(), E4) << "the first key shows it where it stood";
}

TEST_F(KeyboardTest, TheCursorRepaintsOnlyTheSquaresItLeavesAndReaches) {
    PaintProbe probe;
    board->installEventFilter(&probe);
    // Pending paints are flushed before the region is cleared, so that only what act causes is
    // counted. The second processEvents delivers the repaints act merely scheduled.
    const auto repainted = [&probe](auto act) {
        QApplication::processEvents();
        probe.painted = QRegion();
        act();
        QApplication::processEvents();
        return probe.painted;
    };
    EXPECT_EQ(repainted([this] { QTest::keyClick(board, Qt::Key_Up); }),
              QRegion(board->SquareRect(E2)) + board->SquareRect(E3));
    EXPECT_EQ(repainted([this] { board->clearFocus(); }), QRegion(board->SquareRect(E3)));
    EXPECT_EQ(repainted([this] { board->setFocus(Qt::TabFocusReason); }),
              QRegion(board->SquareRect(E3)));
    board->removeEventFilter(&probe);
}

TEST_F(KeyboardTest, EnterPicksUpAndDropsAsTheMouseDoes) {
    CursorTo(G1);
    QTest::keyClick(board, Qt::Key_Return);
    EXPECT_EQ(board->SelectedSquare(), G1);
    EXPECT_TRUE(board->Marks(F3) & TChessBoard::MarkTarget);
    EXPECT_TRUE(board->Marks(H3) & TChessBoard::MarkTarget);

    // A square no legal target keeps the piece; Esc lets it go.
    CursorTo(G4);
    // G4 is out of the knight's reach, so this reports "illegal G1": the event names the piece
    // held, not the square tried.
    QTest::keyClick(board, Qt::Key_Return);
    EXPECT_EQ(board->SelectedSquare(), G1);
    QTest::keyClick(board, Qt::Key_Escape);
    EXPECT_EQ(board->SelectedSquare(), None);
    EXPECT_FALSE(board->Marks(F3) & TChessBoard::MarkTarget);

    // Another piece of the side picks that one up instead; Enter on it again drops it.
    CursorTo(G1);
    QTest::keyClick(board, Qt::Key_Return);
    CursorTo(E2);
    QTest::keyClick(board, Qt::Key_Return);
    EXPECT_EQ(board->SelectedSquare(), E2);
    QTest::keyClick(board, Qt::Key_Return);
    EXPECT_EQ(board->SelectedSquare(), None);

    // A piece that cannot move is reported as a click on it is.
    CursorTo(E1);
    QTest::keyClick(board, Qt::Key_Return);
    EXPECT_EQ(board->SelectedSquare(), None);

    Play(G1, F3);
    Play(B8, C6);
    // The first entry comes from Enter on G4 with the knight held, the second from the king with
    // no move. Changing the selection, dropping it or pressing Esc adds none.
    EXPECT_EQ(events,
              (std::vector<std::string>{"illegal G1", "illegal E1", "legal G1-F3", "legal B8-C6"}));
    EXPECT_EQ(board->PosBuf()[F3], 'N');
    EXPECT_EQ(board->PosBuf()[C6], 'n');
    EXPECT_EQ(board->SelectedSquare(), None);
}

TEST_F(KeyboardTest, CastlingAndPromotionByKeys) {
    std::string squares(64, ' ');
    // Squares count from 1 at A8 along each rank, while the string counts from 0: E1 is square 61
    // and goes to index 60.
    const auto put = [&squares](char piece, Square q) { squares[q - 1] = piece; };
    put('K', E1), put('R', H1), put('P', B7), put('P', C7), put('k', H8);
    board->set_PosStr(squares);
    board->set_CastlingAllowed(WhiteKingSide);
    board->set_WhiteToMove(true);
    Play(E1, G1);
    EXPECT_EQ(board->PosBuf()[F1], 'R');

    const struct {
        const char* what;
        Square from;
        std::vector<Qt::Key> keys;
        char piece;
    } rows[] = {
        {"arrows then Enter", B7, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}, 'B'},
        {"a Greek letter", C7, {Qt::Key_unknown}, 'N'}, // "Ι", sent as text below
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Black makes no reply between the rows, so the turn is handed back to White by hand.
        board->set_WhiteToMove(true);
        // A rank is eight squares, so subtracting 8 goes one rank up: B7 is 10 and B8 is 2.
        Play(r.from, static_cast<Square>(r.from - 8));
        // The move is still waiting for a choice when Play returns; the pointer is null again once
        // a piece is chosen.
        PromotionChooser* chooser = board->PendingPromotion();
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
        EXPECT_EQ(chooser->focusWidget(), chooser->queenButton);
        for (Qt::Key k : r.keys)
            if (k == Qt::Key_unknown)
                TypeKey(chooser->focusWidget(), Qt::Key_unknown, QStringLiteral("Ι"));
            else
                QTest::keyClick(chooser->focusWidget(), k);
        QApplication::processEvents();
        EXPECT_EQ(board->PendingPromotion(), nullptr);
        EXPECT_EQ(board->PosBuf()[r.from - 8], r.piece);
    }
    // Castling and promotion each report the plain move first and their own event after it.
    EXPECT_EQ(events, (std::vector<std::string>{"legal E1-G1", "castle", "legal B7-B8",
                                                "promotion b", "legal C7-C8", "promotion n"}));
}

TEST_F(KeyboardTest, LettersAndSlashStartATypedMove) {
    QSignalSpy typing(board, &TChessBoard::typingStarted);
    TypeKey(board, Qt::Key_N, QStringLiteral("N"), Qt::ShiftModifier);
    TypeKey(board, Qt::Key_unknown, QStringLiteral("ε"));
    TypeKey(board, Qt::Key_Slash, QStringLiteral("/"));
    QTest::keyClick(board, Qt::Key_N, Qt::ControlModifier); // a shortcut, not a move
    QTest::keyClick(board, Qt::Key_Space);                  // the cursor's key
    // Five keys were sent, but Ctrl+N and Space must not count. A wrong count stops the test here,
    // before at() reads past the end.
    ASSERT_EQ(typing.count(), 3);
    EXPECT_EQ(typing.at(0).at(0).toString(), QStringLiteral("N"));
    EXPECT_EQ(typing.at(1).at(0).toString(), QStringLiteral("ε"));
    // The slash opens the typing without becoming part of it, while a letter is passed on as the
    // first character.
    EXPECT_EQ(typing.at(2).at(0).toString(), QString());
}

TEST_F(KeyboardTest, AScreenReaderFindsATableOfNamedSquares) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Σκακιέρα"));
    ASSERT_EQ(table->childCount(), 64);
    QAccessibleTableInterface* cells = table->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), 8);
    // Rows and columns count from 0 at the top left of the screen, so with White below, row 0 is
    // rank 8 and column 0 the a file.
    EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("a8, μαύρος πύργος"));
    EXPECT_EQ(cells->cellAt(6, 4)->text(QAccessible::Name),
              QStringLiteral("e2, λευκός στρατιώτης"));
    EXPECT_EQ(cells->cellAt(3, 3)->text(QAccessible::Name), QStringLiteral("d5, κενό"));
    EXPECT_EQ(cells->cellAt(0, 0)->role(), QAccessible::Cell);
    EXPECT_EQ(cells->cellAt(0, 0), table->child(0)) << "one interface a cell, kept";
    // Children run row by row: e2 is row 6, column 4, so 6 * 8 + 4 = 52. One row up, e3 is 44.
    EXPECT_EQ(table->indexOfChild(table->child(52)), 52);
    EXPECT_EQ(cells->rowDescription(0), QStringLiteral("8"));
    EXPECT_EQ(cells->columnDescription(7), QStringLiteral("h"));
    // Both rect and childAt use screen coordinates, so no mapping is needed between them.
    const QRect e2 = table->child(52)->rect();
    EXPECT_EQ(table->childAt(e2.center().x(), e2.center().y()), table->child(52));

    // The cursor is the focused cell (the events that tell a reader so need
    // a platform with accessibility: the AT-SPI test under X hears them).
    ASSERT_EQ(table->focusChild(), table->child(52));
    EXPECT_TRUE(table->child(52)->state().focused);
    QTest::keyClick(board, Qt::Key_Up);
    EXPECT_EQ(table->focusChild(), table->child(44));
    EXPECT_FALSE(table->child(52)->state().focused);
    EXPECT_TRUE(table->child(44)->state().focused);

    // Picking up selects; a move changes the names of its cells.
    QTest::keyClick(board, Qt::Key_Down);
    QTest::keyClick(board, Qt::Key_Return);
    EXPECT_TRUE(table->child(52)->state().selected);
    EXPECT_EQ(cells->selectedCellCount(), 1);
    QTest::keyClick(board, Qt::Key_Up);
    QTest::keyClick(board, Qt::Key_Up);
    QTest::keyClick(board, Qt::Key_Return);
    EXPECT_EQ(cells->cellAt(4, 4)->text(QAccessible::Name),
              QStringLiteral("e4, λευκός στρατιώτης"));
    EXPECT_EQ(cells->cellAt(6, 4)->text(QAccessible::Name), QStringLiteral("e2, κενό"));

    // Turned, the table follows the screen and the names the squares.
    board->set_WhiteOnTop(true);
    // The same cell that was a8 now answers for h1: a cell keeps its place on the screen, and its
    // square is worked out from the way the board is turned.
    EXPECT_EQ(cells->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("h1, λευκός πύργος"));
}

TEST_F(KeyboardTest, CellsOfABoardGoneSayNothing) {
    QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(board)->child(0);
    ASSERT_NE(cell, nullptr);
    // The cell is looked up by id afterwards, because the pointer itself must not be used once the
    // board is gone.
    const QAccessible::Id id = QAccessible::uniqueId(cell);
    // The host owns the board, so this destroys both. TearDown's own reset then finds null and
    // does nothing.
    host.reset();
    // The board's interface took its cells with it.
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

} // namespace
