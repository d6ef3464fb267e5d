#include "tests/board/BoardTestSupport.h"

#include <QPaintEvent>

#include <initializer_list>

using namespace skaki;

namespace {

// Collects the regions of the paint events the board receives.
class PaintProbe : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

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

} // namespace
