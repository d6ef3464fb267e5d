/*
 * Checks the arithmetic between pixels and squares without creating a widget. Tables and loops
 * feed in points, squares and control sizes, and the expected results include the edges where
 * rounding or an off-by-one would show. Squares count from A8 = 1 along the rows to H1 = 64, and
 * turning the board maps square q to 65 - q.
 */
#include "board/BoardGeometry.h"

#include <gtest/gtest.h>

using namespace skaki;

namespace {

struct PointCase {
    int x, y;
    Square normal, turned;
};

TEST(BoardGeometry, WindowToSquareInBothOrientations) {
    // (204, 284) lies in column 180 / 40 = 4 and row 260 / 40 = 6, so square 6 * 8 + 4 + 1 = 53,
    // E2; turned it is 65 - 53 = 12, D7. The points at 23 matter because -1 / 40 truncates to 0 in
    // C++ and would otherwise pass for the first column or row.
    const PointCase cases[] = {
        {24, 24, A8, H1},       {23, 24, None, None},   {24, 23, None, None}, {343, 343, H1, A8},
        {344, 100, None, None}, {100, 344, None, None}, {63, 63, A8, H1},     {64, 24, B8, G1},
        {24, 64, A7, H2},       {204, 284, E2, D7},     {164, 84, D7, E2},    {-5, -5, None, None},
    };
    for (const PointCase& c : cases) {
        BoardGeometry g;
        EXPECT_EQ(g.WindowToSquare(c.x, c.y), c.normal) << c.x << "," << c.y;
        g.WhiteOnTop = true;
        EXPECT_EQ(g.WindowToSquare(c.x, c.y), c.turned) << c.x << "," << c.y << " turned";
    }
}

TEST(BoardGeometry, NoSquaresWithoutSquareSize) {
    for (int s : {0, -1, -5}) {
        BoardGeometry g;
        // Sizes of zero and below do come out of NormalisedSquare for tiny controls, and zero must
        // not reach a division.
        g.SizeOfSquare = s;
        for (int x = -2; x < 60; x += 3)
            for (int y = -2; y < 60; y += 3)
                EXPECT_EQ(g.WindowToSquare(x, y), None) << s << ":" << x << "," << y;
    }
}

TEST(BoardGeometry, CellsFollowTheOrientation) {
    BoardGeometry g;
    EXPECT_EQ(g.CellRect(A8), (BoardGeometry::Rect{24, 24, 40, 40}));
    // E2 is in column 4, row 6: 24 + 160 = 184 and 24 + 240 = 264. Turned it is in column 3, row
    // 1, which gives 144 and 64.
    EXPECT_EQ(g.CellRect(E2), (BoardGeometry::Rect{184, 264, 40, 40}));
    EXPECT_EQ(g.CellRect(H1), (BoardGeometry::Rect{304, 304, 40, 40}));
    g.WhiteOnTop = true;
    EXPECT_EQ(g.CellRect(H1), (BoardGeometry::Rect{24, 24, 40, 40}));
    EXPECT_EQ(g.CellRect(E2), (BoardGeometry::Rect{144, 64, 40, 40}));
    // Every square's cell maps back to the square, in both orientations.
    for (bool turned : {false, true}) {
        g.WhiteOnTop = turned;
        for (int q = 1; q <= 64; ++q) {
            const BoardGeometry::Rect r = g.CellRect(static_cast<Square>(q));
            EXPECT_EQ(g.WindowToSquare(r.X, r.Y), q);
            // Width and height are exclusive, so the last pixel inside is one less; the next one
            // belongs to a neighbour or the border.
            EXPECT_EQ(g.WindowToSquare(r.X + r.Width - 1, r.Y + r.Height - 1), q);
        }
    }
}

TEST(BoardGeometry, NormalisationMakesTheControlSquare) {
    struct Row {
        int w, h, border, square, side;
    };
    // The expected sizes fit the mean of width and height: for 400 x 368 that is 384, and (384 -
    // 48) / 8 = 42. The last row rounds down, not towards zero: (10 - 48) / 8 = -4.75 becomes -5,
    // and the side is -40 + 48 = 8.
    const Row rows[] = {
        {368, 368, 24, 40, 368}, {400, 368, 24, 42, 384}, {352, 352, 24, 38, 352},
        {500, 368, 24, 48, 432}, {340, 340, 10, 40, 340}, {60, 60, 24, 1, 56},
        {50, 50, 24, 0, 48},     {10, 10, 24, -5, 8},
    };
    for (const Row& r : rows) {
        const int s = BoardGeometry::NormalisedSquare(r.w, r.h, r.border);
        EXPECT_EQ(s, r.square) << r.w << "x" << r.h;
        EXPECT_EQ(BoardGeometry::Side(s, r.border), r.side) << r.w << "x" << r.h;
        // A control already square comes back unchanged.
        EXPECT_EQ(BoardGeometry::NormalisedSquare(r.side, r.side, r.border), s);
    }
}

TEST(BoardGeometry, GripAndResizeTarget) {
    // The grip reaches from 10 pixels before the corner up to the width and height themselves, and
    // both coordinates must lie in it.
    EXPECT_TRUE(BoardGeometry::InGrip(358, 358, 368, 368));
    EXPECT_TRUE(BoardGeometry::InGrip(368, 368, 368, 368));
    EXPECT_FALSE(BoardGeometry::InGrip(357, 360, 368, 368));
    EXPECT_FALSE(BoardGeometry::InGrip(360, 357, 368, 368));
    EXPECT_FALSE(BoardGeometry::InGrip(369, 360, 368, 368));

    // The larger of the two lengths wins and is then held between the limits: 500 is cut to 450,
    // and 100 is raised to 300.
    EXPECT_EQ(BoardGeometry::ResizeTarget(500, 420, 0, 1000), 500);
    EXPECT_EQ(BoardGeometry::ResizeTarget(420, 500, 0, 1000), 500);
    EXPECT_EQ(BoardGeometry::ResizeTarget(500, 420, 0, 450), 450);
    EXPECT_EQ(BoardGeometry::ResizeTarget(100, 50, 300, 1000), 300);
}

} // namespace
