#include "tests/board/BoardTestSupport.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include <string>
#include <vector>

using namespace skaki;

namespace {

// Records the sizes a widget is given, before the board squares itself again.
class ResizeSpy : public QObject {
public:
    explicit ResizeSpy(QWidget* w) { w->installEventFilter(this); }
    std::vector<QSize> sizes;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize) sizes.push_back(static_cast<QResizeEvent*>(e)->size());
        return false;
    }
};

class ResizeTest : public BoardFixture {
protected:
    // A pointer move with no button held (QTest only moves the cursor then).
    void Hover(QPoint p) {
        QMouseEvent move(QEvent::MouseMove, p, board->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(board, &move);
    }
};

TEST_F(ResizeTest, SizesAreNormalised) {
    EXPECT_EQ(board->size(), QSize(368, 368));
    EXPECT_EQ(board->SizeOfSquare(), 40);
    EXPECT_EQ(board->BoardOrigin(), QPoint(24, 24));

    board->resize(400, 368);
    EXPECT_EQ(board->SizeOfSquare(), 42);
    EXPECT_EQ(board->size(), QSize(384, 384));
    EXPECT_EQ(board->Canvas().size(), QSize(384, 384));

    board->set_SizeOfSquare(38);
    EXPECT_EQ(board->size(), QSize(352, 352));

    board->set_SizeOfBorder(10);
    EXPECT_EQ(board->size(), QSize(324, 324));
    EXPECT_EQ(board->BoardOrigin(), QPoint(10, 10));
    EXPECT_EQ(board->WindowToSquare(10, 10), A8);
    EXPECT_EQ(board->Canvas().size(), QSize(324, 324));

    // Too narrow for any square: nothing maps to a square, nothing breaks.
    board->set_SizeOfBorder(24);
    board->resize(20, 20);
    EXPECT_LE(board->SizeOfSquare(), 0);
    for (int x = 0; x < 60; x += 5)
        EXPECT_EQ(board->WindowToSquare(x, x), None);
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(2, 2));
}

TEST_F(ResizeTest, LimitRules) {
    const auto squared = [](int w, int h) {
        const int side = BoardGeometry::Side(BoardGeometry::NormalisedSquare(w, h, 24), 24);
        return QSize(side, side);
    };
    board->set_ResizeMaxSize(500);
    board->set_ResizeMaxSize(0); // not above the minimum: kept
    EXPECT_EQ(board->ResizeMaxSize(), 500);
    {
        // Above the maximum: becomes the maximum, and the narrower board is
        // widened to it (its height follows on the next paint).
        ResizeSpy spy(board);
        board->set_ResizeMinSize(600);
        EXPECT_EQ(board->ResizeMinSize(), 500);
        ASSERT_FALSE(spy.sizes.empty());
        EXPECT_EQ(spy.sizes.front(), QSize(500, 368));
        EXPECT_EQ(board->size(), squared(500, 368));
    }
    board->set_ResizeMinSize(0);
    EXPECT_EQ(board->ResizeMinSize(), 0);
    {
        const QSize before = board->size();
        ResizeSpy spy(board);
        board->set_ResizeMaxSize(300); // the board is wider: brought down
        ASSERT_FALSE(spy.sizes.empty());
        EXPECT_EQ(spy.sizes.front(), QSize(300, before.height()));
        EXPECT_EQ(board->size(), squared(300, before.height()));
    }
}

TEST_F(ResizeTest, CornerDragSetsTheWidth) {
    struct Row {
        int max;
        int width;
    };
    for (const Row& r : {Row{1000, 500}, Row{450, 450}}) {
        board->set_SizeOfSquare(40);
        board->set_ResizeMaxSize(r.max);
        board->set_Resizable(true);
        Hover(QPoint(363, 363));
        EXPECT_EQ(board->cursor().shape(), Qt::SizeFDiagCursor);
        QTest::mousePress(board, Qt::LeftButton, {}, QPoint(363, 363));
        QTest::mouseMove(board, QPoint(364, 364));
        EXPECT_TRUE(board->Resizing());
        // That move already resized a little (to 364 wide).
        const int height = board->height();
        ResizeSpy spy(board);
        QTest::mouseMove(board, QPoint(500, 420));
        ASSERT_FALSE(spy.sizes.empty());
        EXPECT_EQ(spy.sizes.front(), QSize(r.width, height)) << r.max;
        // Then the board squares itself from the average of the sides.
        const int s = BoardGeometry::NormalisedSquare(r.width, height, 24);
        EXPECT_EQ(board->size(), QSize(8 * s + 48, 8 * s + 48));
        QTest::mouseRelease(board, Qt::LeftButton, {}, QPoint(500, 420));
        EXPECT_FALSE(board->Resizing());
        // No piece moved: the grip lies in the border.
        EXPECT_EQ(std::string(board->PosBuf() + 1, 64), std::string(InitialPosition));
    }
}

TEST_F(ResizeTest, GripCursorComesAndGoes) {
    board->setCursor(Qt::PointingHandCursor);
    // Not resizable: the cursor stays, but it is remembered.
    TChessBoard::SavedCursor() = QCursor(Qt::ArrowCursor);
    Hover(QPoint(363, 363));
    EXPECT_EQ(board->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(TChessBoard::SavedCursor().shape(), Qt::PointingHandCursor);
    QTest::mousePress(board, Qt::LeftButton, {}, QPoint(363, 363));
    QTest::mouseMove(board, QPoint(500, 500));
    EXPECT_FALSE(board->Resizing());
    EXPECT_EQ(board->size(), QSize(368, 368));
    QTest::mouseRelease(board, Qt::LeftButton, {}, QPoint(500, 500));

    board->set_Resizable(true);
    Hover(QPoint(358, 358));
    EXPECT_EQ(board->cursor().shape(), Qt::SizeFDiagCursor);
    Hover(QPoint(200, 200));
    EXPECT_EQ(board->cursor().shape(), Qt::PointingHandCursor);
    // A button held elsewhere does not start a resize.
    Hover(QPoint(363, 363));
    QMouseEvent held(QEvent::MouseMove, QPointF(300, 300), board->mapToGlobal(QPointF(300, 300)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board, &held);
    EXPECT_FALSE(board->Resizing());
}

} // namespace
