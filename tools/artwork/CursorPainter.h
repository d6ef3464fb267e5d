#pragma once

#include "GlyphPieces.h"

#include <QImage>

namespace skaki {

// The two mouse pointers, 32 × 32 with the hot spot at the top-left pixel:
// a plain arrow and an arrow carrying a small piece (while a piece is dragged).
class CursorPainter {
public:
    static QImage normal();
    static QImage drag(const GlyphPieces& glyphs);
};

} // namespace skaki
