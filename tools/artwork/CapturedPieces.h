#pragma once

#include "GlyphPieces.h"

#include <QString>

namespace skaki {

// The ten 32 × 32 one-bit pictures of the captured-pieces window: PAWNW ...
// QUEENW show a white piece on black, PAWNB ... QUEENB a black piece on white.
class CapturedPieces {
public:
    static bool write(const GlyphPieces& glyphs, const QString& dir);
};

} // namespace skaki
