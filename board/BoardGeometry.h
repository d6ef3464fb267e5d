#pragma once
// The board's pixel arithmetic, free of Qt so it can be checked on its own:
// the board's side, the square size that makes a control square again, the
// cell of a square in either orientation, the square under a point, and the
// corner grip of an interactive resize.

#include "rules/ChessTypes.h"

#include <algorithm>

namespace skaki {

struct BoardGeometry {
    struct Cell {
        int Column;
        int Row;
    };
    struct Rect {
        int X;
        int Y;
        int Width;
        int Height;
        bool operator==(const Rect&) const = default;
    };

    // Side of the bottom-right corner zone that starts a resize.
    static constexpr int GripSize = 10;

    int SizeOfSquare = 40;
    int SizeOfBorder = 24; // also both coordinates of the grid's origin
    bool WhiteOnTop = false;

    static constexpr int Side(int square, int border) { return 8 * square + 2 * border; }
    constexpr int Side() const { return Side(SizeOfSquare, SizeOfBorder); }

    // The square size a control of width × height gets back when it is made
    // square again: the average side less the borders, divided by 8 rounding
    // toward minus infinity (a narrow control gets 0 or less).
    static constexpr int NormalisedSquare(int width, int height, int border) {
        const int t = (width + height) / 2;
        return (t - 2 * border) >> 3;
    }

    // Screen column and row of a square 1..64.
    constexpr Cell CellOf(Square q) const {
        int c = (q - 1) % 8;
        int r = (q - 1) / 8;
        if (WhiteOnTop) {
            c = 7 - c;
            r = 7 - r;
        }
        return {c, r};
    }

    // The square shown at a screen column and row 0..7.
    constexpr Square SquareAt(int column, int row) const {
        if (WhiteOnTop) {
            column = 7 - column;
            row = 7 - row;
        }
        return static_cast<Square>(row * 8 + column + 1);
    }

    constexpr Rect CellRect(Square q) const {
        const Cell cell = CellOf(q);
        return {SizeOfBorder + cell.Column * SizeOfSquare, SizeOfBorder + cell.Row * SizeOfSquare,
                SizeOfSquare, SizeOfSquare};
    }

    // The square under the control pixel (x, y), None off the grid. The
    // bounds test comes first, so a square size of 0 or less never divides.
    constexpr Square WindowToSquare(int x, int y) const {
        const int s = SizeOfSquare;
        const int dx = x - SizeOfBorder;
        const int dy = y - SizeOfBorder;
        if (dx < 0 || dx >= 8 * s || dy < 0 || dy >= 8 * s) return None;
        int c = std::min(dx / s, 7);
        int r = std::min(dy / s, 7);
        if (WhiteOnTop) {
            c = 7 - c;
            r = 7 - r;
        }
        return static_cast<Square>(r * 8 + c + 1);
    }

    // Pieces are centred in their cell, and overlap it when they are larger.
    constexpr int PieceOffset(int pieceSize) const { return (SizeOfSquare - pieceSize) / 2; }

    // The bottom-right corner zone, bounds included.
    static constexpr bool InGrip(int x, int y, int width, int height) {
        return width - GripSize <= x && x <= width && height - GripSize <= y && y <= height;
    }

    // The width a resize drag asks for with the pointer at (x, y).
    static constexpr int ResizeTarget(int x, int y, int minSize, int maxSize) {
        int v = std::max(x, y);
        if (v < minSize) v = minSize;
        if (v > maxSize) v = maxSize;
        return v;
    }
};

} // namespace skaki
