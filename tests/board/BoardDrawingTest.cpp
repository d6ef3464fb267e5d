/*
 * Draws the board in its default look or a changed one and compares single pixels, label areas or
 * whole pictures with what is expected. Most tests write a property or play a move and then take
 * the canvas again, because an image taken earlier is a snapshot to compare against. The
 * coordinates assume a border of 24 and squares of 40, so column i starts at x = 24 + 40i and row
 * i at the same y. Tests that count paint events empty the event queue before they attach the spy,
 * or older repaints would be counted too.
 */
#include "tests/board/BoardTestSupport.h"

#include <QEvent>
#include <QPaintEvent>

#include <cstring>
#include <functional>
#include <vector>

using namespace skaki;

namespace {

// Default colours: olive border, gray dark squares, silver light squares, black frames and grid
// lines. qRgb sets alpha to 255, so the comparisons hold only for opaque pixels.
const QRgb Olive = qRgb(128, 128, 0);
const QRgb Gray = qRgb(128, 128, 128);
const QRgb Silver = qRgb(192, 192, 192);
const QRgb Black = qRgb(0, 0, 0);

// The limit of 200 lies above Silver's 192, so a plain light square does not count as text.
// QRect's right() and bottom() are the last pixels inside, hence the inclusive loops.
bool AnyWhitish(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200) return true;
        }
    return false;
}

// Collects the regions of the paint events a widget receives.
class PaintSpy : public QObject {
public:
    // The widget does not own its filter, and Qt drops it when the spy is destroyed, so a local
    // spy watches until its scope ends.
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;
    int events = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            // Regions are united, so several events add up to the total area painted.
            painted += static_cast<QPaintEvent*>(e)->region();
            ++events;
        }
        // False passes the event on, so the widget still paints normally while it is watched.
        return false;
    }
};

using DrawingTest = BoardFixture;

TEST_F(DrawingTest, DefaultBorderFramesAndSquares) {
    const QImage img = Canvas();
    // 24 + 8 * 40 + 24 = 368. A wrong size stops the test here, before the reads below could fall
    // outside the image.
    ASSERT_EQ(img.size(), QSize(368, 368));
    for (QPoint p : {QPoint(12, 12), QPoint(355, 12), QPoint(12, 355), QPoint(355, 355),
                     QPoint(2, 200), QPoint(200, 2)})
        EXPECT_EQ(img.pixel(p), Olive) << p.x() << "," << p.y();
    // Outer frame on the control's edge, inner frame just outside the grid.
    for (QPoint p : {QPoint(0, 0), QPoint(367, 0), QPoint(0, 367), QPoint(367, 367), QPoint(200, 0),
                     QPoint(0, 200), QPoint(367, 200), QPoint(200, 367), QPoint(23, 23),
                     QPoint(344, 23), QPoint(23, 344), QPoint(344, 344), QPoint(200, 23),
                     QPoint(23, 200), QPoint(344, 200), QPoint(200, 344)})
        EXPECT_EQ(img.pixel(p), Black) << p.x() << "," << p.y();
    // One pixel further out is border again, so the inner frame is a single pixel wide around the
    // grid's 24 to 343.
    EXPECT_EQ(img.pixel(22, 200), Olive);
    EXPECT_EQ(img.pixel(345, 200), Olive);
    // Rank 6 is empty: A6 light, B6 dark, cells with exclusive right and bottom edges.
    EXPECT_EQ(img.pixel(24, 104), Silver);
    // A6 covers x 24 to 63 and y 104 to 143, so this is its last pixel; x = 64 is already B6 and y
    // = 144 already A5.
    EXPECT_EQ(img.pixel(63, 143), Silver);
    EXPECT_EQ(img.pixel(64, 104), Gray);
    EXPECT_EQ(img.pixel(24, 144), Gray);  // A5
    EXPECT_EQ(img.pixel(343, 104), Gray); // H6
}

TEST_F(DrawingTest, LabelsOnTheChosenSides) {
    // Rank digit beside the top row (West) and file letter above the first
    // column (North): white text in the olive border.
    const QRect west(9, 40, 10, 13);
    const QRect north(40, 3, 10, 18);
    // East and south use the offsets 9 and 3 of west and north, counted from the far end of the
    // grid at 344.
    const QRect east(344 + 9, 40, 10, 13);
    const QRect south(40, 344 + 3, 10, 18);
    QImage img = Canvas();
    for (const QRect& r : {west, north, east, south})
        EXPECT_TRUE(AnyWhitish(img, r)) << r.x() << "," << r.y();

    // The sides are bit flags. Labels drawn earlier in the west and east must disappear, not just
    // stay undrawn.
    board->set_DisplayCoords(North | South);
    img = Canvas();
    EXPECT_FALSE(AnyWhitish(img, west));
    EXPECT_FALSE(AnyWhitish(img, east));
    EXPECT_TRUE(AnyWhitish(img, north));

    board->set_DisplayCoords(0);
    img = Canvas();
    for (const QRect& r : {west, north, east, south})
        EXPECT_FALSE(AnyWhitish(img, r));
    // Turning off the labels leaves both frames in place.
    EXPECT_EQ(img.pixel(0, 0), Black);
    EXPECT_EQ(img.pixel(23, 23), Black);
}

TEST_F(DrawingTest, TurnedBoardRunsLabelsBackwards) {
    // The letter drawn over column i must be the one drawn over column 7 - i
    // once the board is turned, and likewise for the ranks.
    const auto fileLabel = [](const QImage& img, int i) {
        // Column i has its centre near x = 44 + 40i, so a cut 14 wide from 38 + 40i holds the
        // middle of the top border above it.
        return img.copy(i * 40 + 38, 2, 14, 20);
    };
    const auto rankLabel = [](const QImage& img, int i) {
        return img.copy(4, i * 40 + 38, 18, 16);
    };
    const QImage normal = Canvas();
    board->set_WhiteOnTop(true);
    const QImage turned = Canvas();
    // If neighbouring labels looked alike, or the cuts were blank, the loop below could pass
    // without proving anything.
    ASSERT_NE(fileLabel(normal, 0), fileLabel(normal, 1)); // A and B differ
    ASSERT_NE(rankLabel(normal, 0), rankLabel(normal, 1));
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(fileLabel(normal, i), fileLabel(turned, 7 - i)) << i;
        EXPECT_EQ(rankLabel(normal, i), rankLabel(turned, 7 - i)) << i;
    }
}

TEST_F(DrawingTest, TexturesTileFromTheControlsCorner) {
    QImage stripes(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            stripes.setPixel(x, y, x < 8 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    // Larger than the control, and each pixel's colour encodes its own coordinates, so a read
    // shows which point of the texture landed there.
    QImage big(1000, 1000, QImage::Format_RGB32);
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x)
            big.setPixel(x, y, qRgb(x % 256, y % 256, 77));

    board->set_SquareLight(stripes);
    board->set_SquareDark(big);
    board->set_BorderBitmap(stripes);
    const QImage img = Canvas();
    // A6 starts at x = 24, the middle of a tile: a square-aligned tiling would start red.
    EXPECT_EQ(img.pixel(24, 110), qRgb(0, 0, 255));
    // 32 % 16 = 0 starts a new tile in red, and 63 % 16 = 15 ends one in blue.
    EXPECT_EQ(img.pixel(32, 110), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(63, 110), qRgb(0, 0, 255));
    // One large tile over the whole control.
    EXPECT_EQ(img.pixel(70, 110), qRgb(70, 110, 77));         // B6
    EXPECT_EQ(img.pixel(310, 140), qRgb(310 % 256, 140, 77)); // H6
    EXPECT_EQ(img.pixel(4, 12), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(12, 12), qRgb(0, 0, 255));

    // A null image removes the texture, and the plain colour shows again.
    board->set_SquareLight(QImage());
    EXPECT_EQ(At(24, 110), Silver);
}

TEST_F(DrawingTest, GridLinesSurviveAMove) {
    board->set_BoardLines(true);
    // A grid line is the first pixel column or row of a cell: x = 64 is B6's left edge and y = 64
    // is A7's top edge, while x = 65 is square colour again.
    EXPECT_EQ(At(64, 110), Black);
    EXPECT_EQ(At(30, 64), Black);
    EXPECT_EQ(At(65, 110), Gray);
    ASSERT_TRUE(board->Move(E2, E4));
    // The cleared cells keep their segments of the grid.
    EXPECT_EQ(At(184, 270), Black); // E2's left edge
    EXPECT_EQ(At(200, 264), Black); // E2's top edge
    EXPECT_EQ(At(184, 200), Black); // E4's left edge
    EXPECT_EQ(At(200, 184), Black); // E4's top edge
}

// Several entries write back the value just read, so a setter that returned early on an unchanged
// value would fail here.
TEST_F(DrawingTest, EveryAppearanceWriteRepaintsAtOnce) {
    const std::vector<std::pair<const char*, std::function<void(TChessBoard&)>>> writes = {
        {"BorderColor", [](TChessBoard& b) { b.set_BorderColor(b.BorderColor()); }},
        {"SquareColorDark", [](TChessBoard& b) { b.set_SquareColorDark(b.SquareColorDark()); }},
        {"SquareColorLight", [](TChessBoard& b) { b.set_SquareColorLight(b.SquareColorLight()); }},
        {"BorderBitmap", [](TChessBoard& b) { b.set_BorderBitmap(QImage()); }},
        {"SquareDark", [](TChessBoard& b) { b.set_SquareDark(QImage()); }},
        {"SquareLight", [](TChessBoard& b) { b.set_SquareLight(QImage()); }},
        {"BoardLines", [](TChessBoard& b) { b.set_BoardLines(false); }},
        {"LineStyle", [](TChessBoard& b) { b.set_LineStyle(b.LineStyle()); }},
        {"CoordFont", [](TChessBoard& b) { b.set_CoordFont(b.CoordFont(), b.CoordColor()); }},
        {"DisplayCoords", [](TChessBoard& b) { b.set_DisplayCoords(b.DisplayCoords()); }},
        {"WhiteOnTop", [](TChessBoard& b) { b.set_WhiteOnTop(false); }},
        {"SizeOfSquare", [](TChessBoard& b) { b.set_SizeOfSquare(40); }},
        {"StandardSize", [](TChessBoard& b) { b.set_StandardSize(Size40); }},
    };
    for (const auto& [name, write] : writes) {
        {
            // The marks go straight into the board's own pixmap, one in the border and one on the
            // empty light square A6, so only a new drawing removes them. The inner block ends this
            // painter before the write, since a pixmap can have only one active painter.
            QPainter scribble(const_cast<QPixmap*>(&board->Canvas()));
            scribble.fillRect(10, 10, 4, 4, Qt::magenta);
            scribble.fillRect(30, 110, 4, 4, Qt::magenta);
        }
        write(*board);
        EXPECT_EQ(At(11, 11), Olive) << name;
        EXPECT_EQ(At(31, 111), Silver) << name;
    }
}

TEST_F(DrawingTest, AMoveRepaintsOnlyItsSquares) {
    QApplication::processEvents();
    const QImage before = Canvas();
    PaintSpy spy(board);
    ASSERT_TRUE(board->Move(E2, E4));
    QApplication::processEvents();
    const QImage after = Canvas();

    // The region is the two cells alone, not their bounding rectangle: a repaint that also covered
    // E3 between them would fail.
    const QRegion cells = QRegion(Cell(E2)) + QRegion(Cell(E4));
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++changed;
                EXPECT_TRUE(cells.contains(QPoint(x, y))) << x << "," << y;
            }
    // Without a changed pixel and a paint event, the checks on the area would pass on a board that
    // drew nothing.
    EXPECT_GT(changed, 0);
    EXPECT_GT(spy.events, 0);
    EXPECT_TRUE((spy.painted - cells).isEmpty());
}

TEST_F(DrawingTest, StepsThroughTheGameRedrawOnlyChangedSquares) {
    QApplication::processEvents();
    const QImage start = Canvas();
    ASSERT_TRUE(board->Move(E2, E4));
    ASSERT_TRUE(board->Move(E7, E5));
    ASSERT_TRUE(board->Move(G1, F3));
    const QImage played = Canvas();
    // Goes back over all three moves in one call, and the picture must match the untouched board
    // pixel for pixel. The steps forward must then rebuild the played one.
    ASSERT_TRUE(board->GotoMove(1, true));
    EXPECT_EQ(Canvas(), start);
    ASSERT_TRUE(board->MoveForward());
    ASSERT_TRUE(board->MoveForward());
    ASSERT_TRUE(board->MoveForward());
    EXPECT_EQ(Canvas(), played);

    // The same position again changes nothing at all.
    char same[PosBufSize];
    // A copy, so that the board compares its position with a separate buffer and not with its own.
    std::memcpy(same, board->PosBuf(), PosBufSize);
    QApplication::processEvents();
    PaintSpy spy(board);
    board->UpdateChessBoard(same);
    QApplication::processEvents();
    EXPECT_EQ(spy.events, 0);
    EXPECT_EQ(Canvas(), played);
}

} // namespace
