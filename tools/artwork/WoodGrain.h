#pragma once

#include "GlyphPieces.h"

namespace skaki {

// A procedural wood texture with rounded-body shading, for the wooden pieces.
class WoodGrain {
public:
    enum Tone { Light, Dark };
    explicit WoodGrain(Tone tone) : tone_(tone) {}

    // The texture as a piece paint; seed shifts the grain so that the pieces differ.
    GlyphPieces::Paint paint(int seed) const;

    QRgb at(double u, double v, const QRectF& box, int seed) const;

private:
    Tone tone_;
};

} // namespace skaki
