#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace skaki {

// One piece reduced to its final cell: the averaged colour of every pixel and
// the share of the pixel that the piece covers (0 to 1).
class PieceCell {
public:
    // Box-filters a high-resolution drawing (transparent outside the piece) by factor.
    static PieceCell reduce(const QImage& drawing, int factor);

    int size() const { return size_; }
    QRgb colour(int x, int y) const { return colour_.pixel(x, y); }
    float coverage(int x, int y) const { return coverage_[size_t(y * size_ + x)]; }
    // The piece's pixels: the ones a mask marks and an image shows. Those that
    // the piece covers at least half, and any pixel they enclose, so that the
    // square never shows through a piece.
    bool inside(int x, int y) const { return inside_[size_t(y * size_ + x)] != 0; }
    // The cell as an image with a binary alpha, the way the board shows it.
    QImage masked() const;
    // The cell with full antialiasing, for the pictures that carry an alpha channel.
    QImage smooth() const;
    // Antialiased at the rim but opaque wherever the piece is inside, so that
    // a reduction of it never lets the square show through the piece.
    QImage solidSmooth() const;

private:
    int size_ = 0;
    QImage colour_;
    std::vector<float> coverage_;
    std::vector<uint8_t> inside_;
};

} // namespace skaki
