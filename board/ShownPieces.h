#pragma once
// The pieces at the size the board shows them. A set's own bitmap is taken
// as it is where it nearly fills the square; any other square gets a smooth
// reduction of the set's large picture (of the set's own bitmap when it has
// none), rendered once per set and size and shared by every board.

#include "board/PieceImageList.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <vector>

namespace skaki {

class ShownPieces {
public:
    // White pawn, knight, bishop, rook, queen, king, then Black's, as in
    // the piece letters "PNBRQKpnbrqk".
    struct Pieces {
        int Size = 0; // side in the board's pixels
        std::array<QImage, 12> Images;
    };

    // The picture the board's pieces come from, and the twelve images
    // already cut from it.
    void setSource(const QImage& active, const PieceImageList& cut);

    // The pieces for squares of `square` pixels on a surface of `ratio`
    // device pixels a pixel: never larger than the square.
    const Pieces& forSquare(int square, qreal ratio);

    // How many sets of twelve have been rendered, for all boards together.
    static int RenderCount();
    // Forgets every render (for measuring one).
    static void DropRendered();

    // The position of a piece letter in "PNBRQKpnbrqk", -1 for any other character.
    static int IndexOf(char piece);

    // The smallest part of its square that a set's own bitmap must fill to
    // be shown as it is: in 10 % steps below the square, at least 2 pixels.
    static int NativeSlack(int square) { return std::max(2, square / 10); }

private:
    Pieces render(int square, int devicePixels, qreal ratio) const;

    QString m_key;                // names the set in the shared cache
    std::vector<Pieces> m_native; // the set's own bitmaps, smallest first
    QImage m_large;               // 6 × 2 cells with alpha; null without one
    int m_square = -1;
    qreal m_ratio = 0;
    Pieces m_current;
};

} // namespace skaki
