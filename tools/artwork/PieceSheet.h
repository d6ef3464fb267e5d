#pragma once

#include "PieceCell.h"

#include <QImage>

#include <array>

namespace skaki {

// The piece-set picture: six columns (pawn, knight, bishop, rook, queen,
// king) by four rows (white images, their masks, black images, their masks).
class PieceSheet {
public:
    // cells[0..5] are White's pieces, cells[6..11] Black's. A mask pixel is
    // black on the piece and exactly white around it.
    static QImage compose(const std::array<PieceCell, 12>& cells);

    // The large picture that the board reduces to the size of its squares:
    // six columns by two rows (White's pieces, then Black's), with an alpha
    // channel in place of the masks.
    static QImage composeLarge(const std::array<PieceCell, 12>& cells);

    // Background pixels of the masks that the cell's edge cannot reach: a
    // piece's inside showing the square through it. A good picture has none.
    static int enclosedBackground(const QImage& sheet);

    // The pieces of a finished picture on light and dark squares, each pixel
    // zoom times, masked the way the board masks them.
    static QImage preview(const QImage& sheet, int zoom, QRgb light = qRgb(192, 192, 192),
                          QRgb dark = qRgb(128, 128, 128), QRgb frame = qRgb(128, 128, 0));
};

} // namespace skaki
