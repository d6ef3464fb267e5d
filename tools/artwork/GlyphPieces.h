#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <array>
#include <functional>

namespace skaki {

// The chess symbols of a freely licensed font as paths in a unit cell, and
// the drawing of a piece from them at any resolution.
class GlyphPieces {
public:
    // Colour of a piece pixel at (u, v) in cell units; box is the piece's extent there.
    using Paint = std::function<QRgb(double u, double v, const QRectF& box)>;

    // How a piece is coloured: the main fill, the colour of its inner lines
    // and of its rim, the rim's width and the inner lines' width (in cell units).
    struct Look {
        Paint body;
        Paint lines;
        Paint rim;
        double rimWidth = 0.04;
        double lineWidth = 0.03;
        // Take the solid symbol, whose openings become the inner lines (the black pieces).
        bool solid = false;
    };

    explicit GlyphPieces(const QString& fontFile);
    bool isValid() const { return valid_; }

    // kind 0..5 = pawn, knight, bishop, rook, queen, king.
    const QPainterPath& outline(int kind) const { return outline_[size_t(kind)]; }
    const QPainterPath& solid(int kind) const { return solid_[size_t(kind)]; }

    // Draws one piece on a transparent size × size image: the symbol's
    // silhouette (closed, so the inside is never transparent), a rim of even
    // width and the symbol's inner lines redrawn at an even width.
    QImage draw(int kind, int size, const Look& look) const;

private:
    bool valid_ = false;
    std::array<QPainterPath, 6> outline_;
    std::array<QPainterPath, 6> solid_;
};

} // namespace skaki
