#include "tests/board/BoardTestSupport.h"

#include <QPaintEvent>

#include <cstring>
#include <initializer_list>
#include <string>

using namespace skaki;

namespace {

class MarksTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        board->installEventFilter(&probe);
    }
    // The region repainted by what act does.
    template <typename Act> QRegion Repainted(Act act) {
        QApplication::processEvents();
        probe.painted = QRegion();
        act();
        QApplication::processEvents();
        return probe.painted;
    }
    QRegion Cells(std::initializer_list<Square> squares) const {
        QRegion r;
        for (Square q : squares)
            r += Cell(q);
        return r;
    }
    std::vector<Square> Marked(std::uint8_t mark) const {
        std::vector<Square> found;
        for (int q = A8; q <= H1; ++q)
            if (board->Marks(static_cast<Square>(q)) & mark)
                found.push_back(static_cast<Square>(q));
        return found;
    }
    // What the screen shows (the canvas plus the marks over it).
    QRgb Shown(QPoint p) { return board->grab().toImage().pixel(p); }

    PaintProbe probe;
};

TEST_F(MarksTest, TheLastMoveIsMarkedRepaintingOnlyItsSquares) {
    EXPECT_TRUE(Marked(TChessBoard::MarkLastMove).empty()); // a new game has none
    board->Move(E2, E4);
    EXPECT_EQ(Marked(TChessBoard::MarkLastMove), (std::vector<Square>{E4, E2}));
    // The next move: its squares and the old mark's, nothing else.
    const QRegion painted = Repainted([&] { board->Move(E7, E5); });
    EXPECT_EQ(painted, Cells({E2, E4, E7, E5}));
    EXPECT_EQ(Marked(TChessBoard::MarkLastMove), (std::vector<Square>{E7, E5}));

    // Drawn over the squares on screen, not into the canvas.
    const QPoint corner = Cell(E7).topLeft() + QPoint(1, 1);
    EXPECT_EQ(Shown(corner), qRgb(222, 184, 40));
    EXPECT_EQ(At(corner.x(), corner.y()), qRgb(128, 128, 128));
    EXPECT_EQ(Shown(Cell(D7).topLeft() + QPoint(1, 1)), qRgb(192, 192, 192));

    // Stepping back shows the move that led to the position shown.
    EXPECT_EQ(Repainted([&] { board->MoveBackward(); }), Cells({E2, E4, E7, E5}));
    EXPECT_EQ(Marked(TChessBoard::MarkLastMove), (std::vector<Square>{E4, E2}));
    board->NewGame();
    EXPECT_TRUE(Marked(TChessBoard::MarkLastMove).empty());
}

TEST_F(MarksTest, AHeldPiecesTargetsAreMarked) {
    const QRegion pressed =
        Repainted([&] { QTest::mousePress(board, Qt::LeftButton, {}, Centre(G1)); });
    EXPECT_EQ(Marked(TChessBoard::MarkTarget), (std::vector<Square>{F3, H3}));
    EXPECT_EQ(pressed, Cells({F3, H3}));
    // An empty target shows a dot in its middle.
    EXPECT_NE(Shown(Centre(F3)), At(Centre(F3).x(), Centre(F3).y()));

    // Released without a drag: selected, the targets stay.
    const QRegion released =
        Repainted([&] { QTest::mouseRelease(board, Qt::LeftButton, {}, Centre(G1)); });
    EXPECT_EQ(released, Cells({G1}));
    EXPECT_EQ(Marked(TChessBoard::MarkSelected), std::vector<Square>{G1});
    EXPECT_EQ(Marked(TChessBoard::MarkTarget), (std::vector<Square>{F3, H3}));

    // The move: the piece's squares and the dropped target H3.
    EXPECT_EQ(Repainted([&] { QTest::mouseClick(board, Qt::LeftButton, {}, Centre(F3)); }),
              Cells({G1, F3, H3}));
    EXPECT_TRUE(Marked(TChessBoard::MarkTarget).empty());
    EXPECT_TRUE(Marked(TChessBoard::MarkSelected).empty());

    // A capture target is framed, the piece on it left to show.
    board->Move(E7, E5);
    QTest::mousePress(board, Qt::LeftButton, {}, Centre(F3));
    EXPECT_EQ(Marked(TChessBoard::MarkTarget), (std::vector<Square>{E5, G5, D4, H4, G1}));
    const QPoint ring = Cell(E5).topLeft() + QPoint(3, 20);
    EXPECT_NE(Shown(ring), At(ring.x(), ring.y()));
    EXPECT_EQ(Shown(Centre(E5)), At(Centre(E5).x(), Centre(E5).y()));
    QTest::mouseMove(board, Centre(F3) + QPoint(0, -8));
    QTest::mouseMove(board, Centre(C6)); // a drag keeps them
    EXPECT_EQ(Marked(TChessBoard::MarkTarget).size(), 5u);
    QTest::mouseRelease(board, Qt::LeftButton, {}, Centre(C6));
    EXPECT_TRUE(Marked(TChessBoard::MarkTarget).empty());
}

TEST_F(MarksTest, SwitchedOffMarksRepaintTheirSquaresOnce) {
    board->Move(E2, E4);
    EXPECT_EQ(Repainted([&] { board->setShowLastMove(false); }), Cells({E2, E4}));
    EXPECT_TRUE(Marked(TChessBoard::MarkLastMove).empty());
    EXPECT_EQ(Repainted([&] { board->setShowLastMove(false); }), QRegion());
    EXPECT_EQ(Repainted([&] { board->setShowLastMove(true); }), Cells({E2, E4}));

    board->setShowLegalTargets(false);
    QTest::mouseClick(board, Qt::LeftButton, {}, Centre(G8));
    // The selection itself is always marked: the click must show.
    EXPECT_EQ(Marked(TChessBoard::MarkSelected), std::vector<Square>{G8});
    EXPECT_TRUE(Marked(TChessBoard::MarkTarget).empty());
    EXPECT_EQ(Repainted([&] { board->setShowLegalTargets(true); }), Cells({F6, H6}));
}

// A position from pieces such as "Ke1 pd5" (letter, square), its record
// starting there.
bool Arrange(TChessBoard& board, const std::string& pieces, bool white, CanStillCastle rights) {
    MoveInfo info;
    std::memset(info.PosStr + 1, ' ', 64);
    for (std::size_t i = 0; i + 3 <= pieces.size(); i += 4) {
        const int file = pieces[i + 1] - 'a' + 1, rank = pieces[i + 2] - '0';
        info.PosStr[BoardModel::MouseToSquare(file, rank)] = pieces[i];
    }
    info.Castling = rights;
    info.EnPassant = None;
    return board.SetUpPosition(info, 1, white);
}

// Plays "E2-E4 E7-E5 ..."; false at the first move refused.
bool Play(TChessBoard& board, const std::string& moves) {
    for (std::size_t i = 0; i + 5 <= moves.size(); i += 6) {
        const auto sq = [&](std::size_t k) {
            return BoardModel::MouseToSquare(moves[k] - 'A' + 1, moves[k + 1] - '0');
        };
        if (!board.Move(sq(i), sq(i + 3))) return false;
    }
    return true;
}

TEST_F(MarksTest, AKingInCheckGlowsOnItsSquareOnceTheMoveIsWhole) {
    const struct {
        const char* pieces; // nullptr: the start position
        bool white;
        CanStillCastle rights;
        const char* moves;
        std::vector<Square> marked;
    } cases[] = {
        {nullptr, true, 0, "E2-E4 E7-E5", {}},
        {nullptr, true, 0, "E2-E4 F7-F6 D1-H5", {E8}},
        {nullptr, true, 0, "F2-F3 E7-E5 G2-G4 D8-H4", {E1}}, // mate
        {"Kc6 ka8 Qb1", true, 0, "B1-B6", {}},               // stalemate
        // The check comes from the castling rook, the pawn taken en passant
        // and the promoted piece, each after the move's first squares.
        {"Kd1 ke8 ra8", false, BlackQueenSide, "E8-C8", {D1}},
        {"Ka1 kh8 Pe5 pd7 Bb2", false, 0, "D7-D5 E5-D6", {H8}},
        {"Kh1 ke8 Pa7", true, 0, "A7-A8", {E8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pieces ? c.pieces : "start") + " " + c.moves);
        if (c.pieces)
            ASSERT_TRUE(Arrange(*board, c.pieces, c.white, c.rights));
        else
            board->NewGame();
        ASSERT_TRUE(Play(*board, c.moves));
        EXPECT_EQ(Marked(TChessBoard::MarkCheck), c.marked);
    }

    // Drawn over the square on screen, red at its edge, the king left to show.
    board->NewGame();
    ASSERT_TRUE(Play(*board, "E2-E4 F7-F6"));
    const QRegion painted = Repainted([&] { ASSERT_TRUE(board->Move(D1, H5)); });
    EXPECT_EQ(painted, Cells({D1, H5, F7, F6, E8}));
    const QColor edge(Shown(Cell(E8).topLeft() + QPoint(1, 1)));
    EXPECT_GT(edge.red(), 200);
    EXPECT_LT(edge.green(), 60);
    EXPECT_EQ(Shown(Centre(E8)), At(Centre(E8).x(), Centre(E8).y()));
    // The answer takes it away, and only the king's square besides the move's.
    EXPECT_EQ(Repainted([&] { ASSERT_TRUE(board->Move(G7, G6)); }), Cells({D1, H5, G7, G6, E8}));
    EXPECT_TRUE(Marked(TChessBoard::MarkCheck).empty());
}

TEST_F(MarksTest, TheCheckMarkFollowsASideToMoveSetByHand) {
    ASSERT_TRUE(Arrange(*board, "Ke1 ke8 qe2", true, 0));
    EXPECT_EQ(Marked(TChessBoard::MarkCheck), std::vector<Square>{E1});
    EXPECT_EQ(Repainted([&] { board->set_WhiteToMove(false); }), Cells({E1}));
    EXPECT_TRUE(Marked(TChessBoard::MarkCheck).empty());
    EXPECT_EQ(Repainted([&] { board->set_WhiteToMove(false); }), QRegion());
}

TEST_F(MarksTest, TheCheckMarkIsSwitchedOffLikeTheOthers) {
    ASSERT_TRUE(Play(*board, "E2-E4 F7-F6 D1-H5"));
    EXPECT_EQ(Repainted([&] { board->setShowCheck(false); }), Cells({E8}));
    EXPECT_TRUE(Marked(TChessBoard::MarkCheck).empty());
    EXPECT_EQ(Repainted([&] { board->setShowCheck(true); }), Cells({E8}));
    EXPECT_EQ(Marked(TChessBoard::MarkCheck), std::vector<Square>{E8});
}

TEST_F(MarksTest, AnArrowRepaintsTheSquaresItSpansOnly) {
    const QRegion shown = Repainted([&] { board->setArrow(G1, F3); });
    EXPECT_EQ(shown, Cell(G1).united(Cell(F3)));
    // Over the squares on the screen, between their middles, not into the canvas.
    const QPoint middle = (Centre(G1) + Centre(F3)) / 2;
    EXPECT_NE(Shown(middle), At(middle.x(), middle.y()));
    EXPECT_EQ(Shown(Centre(A8)), At(Centre(A8).x(), Centre(A8).y()));
    EXPECT_EQ(Repainted([&] { board->setArrow(G1, F3); }), QRegion());
    EXPECT_EQ(Repainted([&] { board->setArrow(None, None); }), Cell(G1).united(Cell(F3)));
    EXPECT_EQ(Shown(middle), At(middle.x(), middle.y()));
    board->setArrow(E2, E2); // no arrow
    EXPECT_EQ(board->ArrowFrom(), None);
}

} // namespace
