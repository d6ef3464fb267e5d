#include "tests/board/BoardTestSupport.h"

#include <QGuiApplication>

#include <cstring>
#include <string>
#include <vector>

using namespace skaki;

namespace {

// Drags through real mouse events and records the board's move events.
class DragTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        board->OnIllegalMove = [this](BoardModel*, Square sq) { illegal.push_back(sq); };
        board->OnLegalMove = [this](BoardModel*, Square from, Square to) {
            legal.push_back({from, to});
        };
        QApplication::processEvents();
        std::memcpy(start, board->PosBuf(), PosBufSize);
        startCanvas = Canvas();
    }

    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(board, b, {}, p); }
    void DragTo(QPoint p) { QTest::mouseMove(board, p); }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(board, b, {}, p);
    }
    // Press on from, cross the drag threshold, go to to and let go.
    void Drag(Square from, Square to) {
        const QPoint a = Centre(from);
        Press(a);
        DragTo(a + QPoint(0, -6));
        DragTo(Centre(to));
        Release(Centre(to));
    }
    QWidget* Image() const { return host->findChild<QWidget*>(QStringLiteral("DragImage")); }
    bool ImageShown() const { return Image() && Image()->isVisible(); }
    Qt::CursorShape Cursor() const {
        const QCursor* c = QGuiApplication::overrideCursor();
        return c ? c->shape() : Qt::BlankCursor;
    }
    bool PositionUnchanged() const { return std::memcmp(start, board->PosBuf(), PosBufSize) == 0; }

    char start[PosBufSize];
    QImage startCanvas;
    std::vector<Square> illegal;
    std::vector<std::pair<Square, Square>> legal;
};

TEST_F(DragTest, LegalDragPlaysTheMove) {
    const QPoint e2 = Centre(E2);
    Press(e2);
    DragTo(e2 + QPoint(0, -4)); // under the threshold: nothing yet
    EXPECT_FALSE(ImageShown());
    EXPECT_NE(At(e2.x(), e2.y()), qRgb(192, 192, 192));

    const QPoint p = e2 + QPoint(0, -5);
    DragTo(p);
    // Lifted: the square is bare and the image trails the pointer by half a square.
    EXPECT_EQ(At(e2.x(), e2.y()), qRgb(192, 192, 192));
    ASSERT_TRUE(ImageShown());
    EXPECT_EQ(Image()->pos(), board->mapTo(host.get(), p) - QPoint(20, 20));
    EXPECT_EQ(Image()->size(), QSize(40, 40));
    EXPECT_EQ(Cursor(), Qt::DragMoveCursor); // still over E2

    DragTo(Centre(E5));
    EXPECT_EQ(Cursor(), Qt::ForbiddenCursor);
    DragTo(Centre(E4));
    EXPECT_EQ(Cursor(), Qt::DragMoveCursor);
    EXPECT_EQ(Image()->pos(), board->mapTo(host.get(), Centre(E4)) - QPoint(20, 20));
    Release(Centre(E4));

    EXPECT_EQ(board->PosBuf()[E4], 'P');
    EXPECT_EQ(board->PosBuf()[E2], ' ');
    ASSERT_EQ(legal.size(), 1u);
    EXPECT_EQ(legal[0], std::make_pair(E2, E4));
    EXPECT_TRUE(illegal.empty());
    EXPECT_FALSE(ImageShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(board->DragFromSquare(), E2);
}

TEST_F(DragTest, RefusedDropsPutThePieceBack) {
    struct Row {
        const char* what;
        Square from, to;
    };
    // A square the piece cannot reach, the other side's piece, the border.
    const Row rows[] = {{"E2-E5", E2, E5}, {"E7-E5 with White to move", E7, E5}, {"G1-G3", G1, G3}};
    for (const Row& r : rows) {
        illegal.clear();
        Drag(r.from, r.to);
        EXPECT_TRUE(PositionUnchanged()) << r.what;
        EXPECT_TRUE(legal.empty()) << r.what;
        EXPECT_EQ(illegal, std::vector<Square>{r.from}) << r.what;
        EXPECT_EQ(Canvas(), startCanvas) << r.what;
        EXPECT_FALSE(ImageShown()) << r.what;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << r.what;
    }

    // Dropped on the border.
    illegal.clear();
    Press(Centre(E2));
    DragTo(Centre(E2) + QPoint(0, 8));
    DragTo(QPoint(200, 360));
    EXPECT_EQ(Cursor(), Qt::ForbiddenCursor);
    Release(QPoint(200, 360));
    EXPECT_EQ(illegal, std::vector<Square>{E2});
    EXPECT_EQ(Canvas(), startCanvas);
}

TEST_F(DragTest, ClickAndDropOnTheStartSquare) {
    // A plain click is a cancelled drag: the piece stays and the event fires.
    QTest::mouseClick(board, Qt::LeftButton, {}, Centre(B1));
    EXPECT_EQ(illegal, std::vector<Square>{B1});
    EXPECT_TRUE(PositionUnchanged());
    EXPECT_EQ(Canvas(), startCanvas);

    // Back on its own square: no move, no event, the piece redrawn.
    illegal.clear();
    Press(Centre(B1));
    DragTo(Centre(B1) + QPoint(7, 0));
    DragTo(Centre(B1) + QPoint(-12, 5));
    Release(Centre(B1) + QPoint(-12, 5));
    EXPECT_TRUE(illegal.empty());
    EXPECT_TRUE(legal.empty());
    EXPECT_TRUE(PositionUnchanged());
    EXPECT_EQ(Canvas(), startCanvas);
    EXPECT_FALSE(ImageShown());
}

TEST_F(DragTest, PressesOffPiecesDoNothing) {
    for (QPoint p : {Centre(E4), QPoint(10, 200), QPoint(360, 360)}) {
        Press(p);
        DragTo(p + QPoint(0, -30));
        EXPECT_FALSE(ImageShown());
        Release(p + QPoint(0, -30));
    }
    EXPECT_TRUE(illegal.empty());
    EXPECT_TRUE(legal.empty());
    EXPECT_EQ(Canvas(), startCanvas);
}

TEST_F(DragTest, OffTheBoardThePieceWaitsThenFollows) {
    // The threshold is crossed outside the board: not lifted yet.
    const QPoint outside(-8, Centre(E2).y());
    Press(Centre(E2));
    DragTo(outside);
    EXPECT_FALSE(ImageShown());
    EXPECT_EQ(Canvas(), startCanvas);
    EXPECT_EQ(Cursor(), Qt::ForbiddenCursor);

    DragTo(Centre(E3));
    ASSERT_TRUE(ImageShown());
    // Over the window beside the board the image keeps following.
    const QPoint beside(420, 150);
    DragTo(beside);
    EXPECT_EQ(Image()->pos(), board->mapTo(host.get(), beside) - QPoint(20, 20));
    EXPECT_EQ(Cursor(), Qt::ForbiddenCursor);
    Release(beside);
    EXPECT_EQ(illegal, std::vector<Square>{E2});
    EXPECT_TRUE(PositionUnchanged());
    EXPECT_EQ(Canvas(), startCanvas);
}

TEST_F(DragTest, WhileThinkingEveryDropIsRefused) {
    board->SetThinking(true);
    Press(Centre(E2));
    DragTo(Centre(E2) + QPoint(0, -10));
    EXPECT_TRUE(ImageShown()); // the piece can still be lifted
    DragTo(Centre(E4));
    EXPECT_EQ(Cursor(), Qt::ForbiddenCursor);
    Release(Centre(E4));
    EXPECT_EQ(illegal, std::vector<Square>{E2});
    EXPECT_TRUE(PositionUnchanged());
    EXPECT_EQ(Canvas(), startCanvas);

    // Its own square is still accepted.
    illegal.clear();
    Press(Centre(E2));
    DragTo(Centre(E2) + QPoint(0, -10));
    Release(Centre(E2) + QPoint(0, -10));
    EXPECT_TRUE(illegal.empty());
    board->SetThinking(false);
}

TEST_F(DragTest, TurnedBoardFollowsTheSquares) {
    board->set_WhiteOnTop(true);
    QApplication::processEvents();
    startCanvas = Canvas();
    // E2 now sits at screen column 3, row 1.
    EXPECT_EQ(Centre(E2), QPoint(164, 84));
    Drag(E2, E4);
    ASSERT_EQ(legal.size(), 1u);
    EXPECT_EQ(legal[0].first, E2);
    EXPECT_EQ(legal[0].second, E4);
    EXPECT_EQ(board->PosBuf()[E4], 'P');

    // Black to move: the pawn on D7, found at the turned board's place for it.
    legal.clear();
    Drag(D7, D5);
    ASSERT_EQ(legal.size(), 1u);
    EXPECT_EQ(legal[0].first, D7);
    EXPECT_EQ(board->PosBuf()[D5], 'p');
}

TEST_F(DragTest, AnyButtonDrags) {
    Press(Centre(G1), Qt::RightButton);
    DragTo(Centre(G1) + QPoint(0, -6));
    EXPECT_TRUE(ImageShown());
    DragTo(Centre(F3));
    Release(Centre(F3), Qt::RightButton);
    EXPECT_EQ(board->PosBuf()[F3], 'N');
}

TEST_F(DragTest, HidingTheBoardMidDragPutsThePieceBack) {
    Press(Centre(E2));
    DragTo(Centre(E3));
    ASSERT_TRUE(ImageShown());
    board->hide();
    EXPECT_EQ(illegal, std::vector<Square>{E2});
    EXPECT_FALSE(ImageShown());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Canvas(), startCanvas);
    Release(Centre(E3));
    EXPECT_EQ(illegal.size(), 1u);
}

} // namespace
