/*
 * Plays on a board with mouse and key events and checks that choosing a piece and then its target
 * by clicks does what dragging it does. The fixture turns the board's callbacks into short texts
 * in one list, so a test can compare whole sequences, order included. SetUpPosition() empties that
 * list last, which leaves only what the test itself sets off. The later tests cover when a
 * selection ends and how a pawn waits for the answer of the promotion chooser.
 */
#include "tests/board/BoardTestSupport.h"

#include "board/PromotionChooser.h"

#include <QKeyEvent>
#include <QToolButton>

#include <string>
#include <utility>
#include <vector>

using namespace skaki;

namespace {

struct Placed {
    char piece;
    Square square;
};

// A position string with only the given pieces.
std::string Position(std::initializer_list<Placed> pieces) {
    // Squares count from 1 at A8, row by row down to H1 = 64, while the string counts from 0: a
    // king on E1, square 61, goes to index 60. White's pieces are capitals, Black's small letters.
    std::string s(64, ' ');
    for (const Placed& p : pieces)
        s[p.square - 1] = p.piece;
    return s;
}

// XPos and YPos count from 1, so G1 with 7 and 1 becomes 'A' + 6 and '0' + 1.
std::string Name(Square q) {
    return {char('A' + BoardModel::XPos(q) - 1), char('0' + BoardModel::YPos(q))};
}

// Plays moves with real mouse events, by dragging or by two clicks, and
// writes down every event of the board in the order it fires.
class ClickMoveTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        board->OnIllegalMove = [this](BoardModel*, Square q) { Note("illegal " + Name(q)); };
        board->OnLegalMove = [this](BoardModel*, Square a, Square b) {
            Note("legal " + Name(a) + "-" + Name(b));
        };
        board->OnCapture = [this](BoardModel*, Square, Square, char piece) {
            Note(std::string("capture ") + piece);
        };
        // The piece comes by reference and a handler could change it; this one only reads it, so
        // the choice made in the chooser stands.
        board->OnPromotion = [this](BoardModel*, Square, Square, char& piece) {
            Note(std::string("promotion ") + piece);
        };
        board->OnCastle = [this](BoardModel*, Square, Square) { Note("castle"); };
        board->OnCheck = [this](BoardModel*, Square, Square) { Note("check"); };
        board->OnMate = [this](BoardModel*, Square, Square) { Note("mate"); };
        board->OnStaleMate = [this](BoardModel*, Square, Square) { Note("stalemate"); };
    }
    void Note(const std::string& e) { events.push_back(e); }

    void Click(Square q) { QTest::mouseClick(board, Qt::LeftButton, {}, Centre(q)); }
    void Drag(Square from, Square to) {
        // The pointer first moves six pixels and only then to the target, so the board sees a drag
        // begin near the piece, as with a real hand.
        QTest::mousePress(board, Qt::LeftButton, {}, Centre(from));
        QTest::mouseMove(board, Centre(from) + QPoint(0, -6));
        QTest::mouseMove(board, Centre(to));
        QTest::mouseRelease(board, Qt::LeftButton, {}, Centre(to));
    }
    void SetUpPosition(const std::string& position, bool whiteToMove = true) {
        // NewGame() comes first because it would replace the position and the side to move set
        // after it. The events go last, so nothing fired by the set-up is counted.
        board->NewGame();
        board->set_PosStr(position);
        board->set_WhiteToMove(whiteToMove);
        events.clear();
    }
    // Answers a waiting promotion chooser with a real click on a button.
    void Choose(char piece) {
        // A failed assertion leaves only this helper; the calling test goes on and fails at its
        // own checks.
        PromotionChooser* chooser = board->PendingPromotion();
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
        // Any letter other than r, b or n presses the queen's button.
        QToolButton* button = piece == 'r'   ? chooser->rookButton
                              : piece == 'b' ? chooser->bishopButton
                              : piece == 'n' ? chooser->knightButton
                                             : chooser->queenButton;
        QTest::mouseClick(button, Qt::LeftButton);
        // Work the click has queued is done before the caller looks at the board.
        QApplication::processEvents();
    }

    std::vector<std::string> events;
};

// Each row is played twice from the same position, first by dragging and then by clicks. The
// drag's events and final position are the measure for the clicks, so the table needs no expected
// events of its own.
TEST_F(ClickMoveTest, AClickMoveRaisesTheDragMovesEvents) {
    struct Row {
        const char* what;
        std::string position;
        Square from, to;
        // The square a pawn may capture on in passing: D6 for the white pawn on E5 that takes the
        // one on D5. It is None where no such capture is meant.
        Square enPassant;
        char promotion; // answered in the chooser; 0: no promotion
    };
    const std::string initial(InitialPosition);
    const Row rows[] = {
        {"quiet", initial, G1, F3, None, 0},
        {"capture with check", Position({{'K', E1}, {'Q', D1}, {'p', D7}, {'k', E8}}), D1, D7, None,
         0},
        {"castle", Position({{'K', E1}, {'R', H1}, {'k', E8}}), E1, G1, None, 0},
        {"en passant", Position({{'K', E1}, {'P', E5}, {'p', D5}, {'k', H8}}), E5, D6, D6, 0},
        {"promotion taking a rook, mate",
         Position({{'K', E1}, {'P', B7}, {'r', A8}, {'k', H8}, {'p', G7}, {'p', H7}}), B7, A8, None,
         'q'},
        {"under-promotion", Position({{'K', E1}, {'P', C7}, {'k', H5}}), C7, C8, None, 'n'},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUpPosition(r.position);
        // The position string holds pieces only, so the en passant square is given separately, and
        // again before the second pass.
        board->set_EnPassant(r.enPassant);
        Drag(r.from, r.to);
        if (r.promotion) Choose(r.promotion);
        const std::vector<std::string> dragged = events;
        // Index 0 of the buffer is no square; the 64 squares start at 1.
        const std::string afterDrag(board->PosBuf() + 1, 64);

        SetUpPosition(r.position);
        board->set_EnPassant(r.enPassant);
        Click(r.from);
        EXPECT_EQ(board->SelectedSquare(), r.from);
        Click(r.to);
        if (r.promotion) Choose(r.promotion);
        EXPECT_EQ(board->SelectedSquare(), None);

        // The selecting click is a plain click as before: it reports the
        // piece; the move then fires exactly what the drop fired.
        std::vector<std::string> expected{"illegal " + Name(r.from)};
        // For the quiet move the list thus begins "illegal G1", "legal G1-F3".
        expected.insert(expected.end(), dragged.begin(), dragged.end());
        EXPECT_EQ(events, expected);
        EXPECT_EQ(std::string(board->PosBuf() + 1, 64), afterDrag);
        // Two silent passes would compare as equal, and dragged[0] needs an element, so an empty
        // list stops the test here.
        ASSERT_FALSE(dragged.empty());
        EXPECT_EQ(dragged[0], "legal " + Name(r.from) + "-" + Name(r.to));
    }
}

// The rows tell apart three outcomes: the selection is dropped, it passes to another piece, or the
// move is played. Only the last may empty G1.
TEST_F(ClickMoveTest, ClicksThatDropOrMoveTheSelection) {
    // Each row starts with G1 selected, then clicks at one place.
    struct Row {
        const char* what;
        // The action is stored and run later, once G1 is selected; it captures the fixture to
        // reach the board.
        std::function<void()> act;
        Square selected; // afterwards
        bool moved;
    };
    const Row rows[] = {
        {"an empty square out of reach", [this] { Click(E4); }, None, false},
        {"the selected piece again", [this] { Click(G1); }, None, false},
        {"another piece that can move", [this] { Click(B1); }, B1, false},
        {"a piece that cannot move", [this] { Click(A1); }, None, false},
        {"the other side's piece", [this] { Click(E7); }, None, false},
        {"the border",
         [this] {
             QTest::mouseClick(board, Qt::LeftButton, {}, {5, 200});
         },
         None, false},
        {"Esc", [this] { QTest::keyClick(board, Qt::Key_Escape); }, None, false},
        {"a target, released elsewhere",
         [this] {
             // F3 is in the knight's reach, but press and release fall on different squares, so
             // this is no click on a target: nothing moves and the selection is dropped.
             QTest::mousePress(board, Qt::LeftButton, {}, Centre(F3));
             QTest::mouseRelease(board, Qt::LeftButton, {}, Centre(E3));
         },
         None, false},
        {"a target", [this] { Click(H3); }, None, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh start for each row keeps a move or selection of one row out of the next.
        SetUpPosition(InitialPosition);
        Click(G1);
        ASSERT_EQ(board->SelectedSquare(), G1);
        r.act();
        EXPECT_EQ(board->SelectedSquare(), r.selected);
        // The knight has left G1 exactly when the row says that a move was played.
        EXPECT_EQ(board->PosBuf()[G1] == ' ', r.moved);
        // The selection bit has the value 2. No row ends with G1 selected, so it must be clear
        // each time, also when the selection went on to B1.
        EXPECT_EQ(board->Marks(G1) & TChessBoard::MarkSelected, r.selected == G1 ? 2 : 0);
    }
}

// G1 could be selected at any other time with White to move, so here it is the thinking state
// alone that prevents it. H8 is refused for its side instead.
TEST_F(ClickMoveTest, NothingIsSelectedThatCannotMove) {
    board->SetThinking(true); // the computer's turn: the user's pieces are held back
    Click(G1);
    EXPECT_EQ(board->SelectedSquare(), None);
    board->SetThinking(false);
    Click(H8); // Black's rook with White to move
    EXPECT_EQ(board->SelectedSquare(), None);
    // A refused click is still reported, once for each piece.
    EXPECT_EQ(events, (std::vector<std::string>{"illegal G1", "illegal H8"}));
}

TEST_F(ClickMoveTest, ASelectionEndsWithItsPosition) {
    Click(E2);
    ASSERT_EQ(board->SelectedSquare(), E2);
    // A move made elsewhere (the engine, a host): the selection is gone and
    // a click on its old target plays nothing.
    board->Move(D2, D4);
    EXPECT_EQ(board->SelectedSquare(), None);
    // This drops what Move() itself fired, so the click below has to be silent on its own account.
    events.clear();
    Click(E4);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(board->PosBuf()[E2], 'P');
}

// The rows answer the chooser by each button, by Esc and by closing it, for White and in part for
// Black. Leaving without a choice must give a queen, never take the pawn's move back.
TEST_F(ClickMoveTest, TheChooserShowsTheSidesPiecesAndDefaultsToTheQueen) {
    const QImage set = MakePieceSet(36);
    board->set_CustomPieceSet(&set);
    struct Row {
        const char* what;
        bool white;
        std::function<void(PromotionChooser*)> answer;
        char expected;
    };
    // Each row meets a chooser that does not exist yet when the table is built, so the button is
    // named by a pointer to member and looked up when the answer runs.
    const auto button = [](QToolButton* PromotionChooser::*member) {
        return [member](PromotionChooser* c) { QTest::mouseClick(c->*member, Qt::LeftButton); };
    };
    const Row rows[] = {
        {"rook", true, button(&PromotionChooser::rookButton), 'R'},
        {"bishop", true, button(&PromotionChooser::bishopButton), 'B'},
        {"knight", true, button(&PromotionChooser::knightButton), 'N'},
        {"queen", true, button(&PromotionChooser::queenButton), 'Q'},
        {"Esc", true, [](PromotionChooser* c) { QTest::keyClick(c, Qt::Key_Escape); }, 'Q'},
        {"closed", true, [](PromotionChooser* c) { c->close(); }, 'Q'},
        {"Black's knight", false, button(&PromotionChooser::knightButton), 'n'},
        {"Black's Esc", false, [](PromotionChooser* c) { QTest::keyClick(c, Qt::Key_Escape); },
         'q'},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // One position serves both sides, as each has a pawn one step from its last rank: White
        // plays C7-C8, Black B2-B1.
        SetUpPosition(Position({{'K', E1}, {'P', C7}, {'p', B2}, {'k', H5}}), r.white);
        const Square from = r.white ? C7 : B2;
        const Square to = r.white ? C8 : B1;
        Drag(from, to);
        PromotionChooser* chooser = board->PendingPromotion();
        ASSERT_NE(chooser, nullptr) << ::testing::PrintToString(events);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Προαγωγή"));
        EXPECT_TRUE(chooser->isModal());
        // Nothing moves until the answer; the pawn waits on its square.
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(board->PosBuf()[from], r.white ? 'P' : 'p');
        EXPECT_NE(At(Centre(from).x(), Centre(from).y()), At(Centre(to).x(), Centre(to).y()));
        // The pictures are the set's, in the side's colour (red White, blue Black).
        for (QToolButton* b : {chooser->queenButton, chooser->rookButton, chooser->bishopButton,
                               chooser->knightButton}) {
            // The middle pixel of the 36-pixel icon is enough to tell the side.
            const QImage icon = b->icon().pixmap(36, 36).toImage();
            EXPECT_EQ(icon.pixelColor(18, 18), r.white ? QColor(255, 0, 0) : QColor(0, 0, 255));
        }

        r.answer(chooser);
        QApplication::processEvents();
        EXPECT_EQ(board->PendingPromotion(), nullptr);
        // The board keeps the piece in its side's case, 'N' for White's knight, while the
        // promotion event below has the small letter for both sides.
        EXPECT_EQ(board->PosBuf()[to], r.expected);
        EXPECT_EQ(board->PosBuf()[from], ' ');
        ASSERT_GE(events.size(), 2u); // a queen on B1 also gives check
        // The first event is the legal move, so the promotion is the second.
        EXPECT_EQ(events[1], std::string("promotion ") + char(std::tolower(r.expected)));
        // The choice was for this move only.
        EXPECT_EQ(board->PromotionPiece, 'q');
    }
}

// The chooser is answered after the position it was opened for has been replaced. The late answer
// must neither place a rook nor fire an event.
TEST_F(ClickMoveTest, AChoiceForAPositionGoneMeanwhilePlaysNothing) {
    SetUpPosition(Position({{'K', E1}, {'P', C7}, {'k', H5}}));
    Drag(C7, C8);
    PromotionChooser* chooser = board->PendingPromotion();
    ASSERT_NE(chooser, nullptr);
    // A clock running out, say, opens a new game behind the chooser.
    board->NewGame();
    // The pointer was taken before NewGame(), so the test counts on the chooser still being there
    // afterwards.
    QTest::mouseClick(chooser->rookButton, Qt::LeftButton);
    QApplication::processEvents();
    // Nothing was cleared since the set-up, so this covers the drag and the new game as well as
    // the late answer.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(std::string(board->PosBuf() + 1, 64), std::string(InitialPosition));
}

TEST_F(ClickMoveTest, ABoardGoneWithItsChooserOpenEndsCleanly) {
    SetUpPosition(Position({{'K', E1}, {'P', C7}, {'k', H5}}));
    Drag(C7, C8);
    // A QPointer turns null when its object is destroyed, which a plain pointer could not show.
    QPointer<PromotionChooser> chooser = board->PendingPromotion();
    ASSERT_TRUE(chooser);
    // This destroys the board while the question is open, and the chooser has to go with it.
    host.reset();
    EXPECT_FALSE(chooser);
    // Events still queued get their turn now, with the board gone; none of them may reach for it.
    QApplication::processEvents();
}

} // namespace
