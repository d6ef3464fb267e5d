#pragma once

#include <QImage>
#include <QPainterPath>

namespace skaki {

// A stylised geometric piece set built from circles, polygons and bars.
class PieceShapes {
public:
    // The filled silhouette of a piece (kind 0..5 = pawn ... king) in a unit cell.
    static QPainterPath silhouette(int kind);
    // The inner lines drawn on the silhouette, as centre lines of strokes.
    static QPainterPath details(int kind);
    // One piece on a transparent size × size image.
    static QImage draw(int kind, bool white, int size);
};

} // namespace skaki
