/*
 * Computes a wood colour for a point from layered noise, with no stored image. A lattice hash
 * feeds the smooth noise, the noise bends a sine into growth rings, the rings blend two tones, and
 * shading by position in the box comes last. The same point, box, seed and tone give the same
 * colour, so the pictures are repeatable.
 */
#include "WoodGrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace skaki {

namespace {

// Unsigned arithmetic wraps by definition, so negative coordinates and large products are allowed.
// The result runs from 0 to 1, both included.
double hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h ^ (h >> 16)) / 4294967295.0;
}

// Smooth value noise in [0, 1].
double noise(double x, double y, int seed) {
    const int xi = int(std::floor(x)), yi = int(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = hash(xi, yi, seed), b = hash(xi + 1, yi, seed);
    const double c = hash(xi, yi + 1, seed), d = hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

struct Rgb {
    double r, g, b;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

int channel(double v) {
    return std::clamp(int(v + 0.5), 0, 255);
}

} // namespace

QRgb WoodGrain::at(double u, double v, const QRectF& box, int seed) const {
    // Grain runs along the piece's height, as in a turned piece of wood.
    const double warp =
        0.9 * noise(u * 4.0, v * 1.5, seed) + 0.25 * noise(u * 11.0, v * 3.0, seed + 7);
    const double rings = 0.5 + 0.5 * std::sin((u * 9.0 + warp * 3.0) * 6.2831853);
    // Cubing narrows the late-wood rings: 0.5 drops to 0.125 while 1 stays 1.
    const double grain = std::pow(rings, 3.0) * 0.8 + 0.2 * noise(u * 40.0, v * 6.0, seed + 3);

    const Rgb pale = tone_ == Light ? Rgb{246, 216, 168} : Rgb{134, 78, 40};
    const Rgb late = tone_ == Light ? Rgb{212, 160, 98} : Rgb{84, 42, 18};
    Rgb c = mix(pale, late, grain * 0.75);

    // Lit from the upper left: a highlight left of the middle, shadow to the right and below.
    const double t = box.width() > 0 ? (u - box.left()) / box.width() : 0.5;
    const double s = box.height() > 0 ? (v - box.top()) / box.height() : 0.5;
    // Peaks at 1.10 for t = 0.35, s = 0; the lower right corner gets 1.10 - 0.317 - 0.10 = 0.683.
    // Products above 255 are clamped by channel.
    double shade = 1.10 - 0.75 * (t - 0.35) * (t - 0.35) - 0.10 * s;
    if (tone_ == Dark) shade += 0.08;
    c = {c.r * shade, c.g * shade, c.b * shade};
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

// The paint captures this, so the WoodGrain must outlive every copy of it.
GlyphPieces::Paint WoodGrain::paint(int seed) const {
    return [this, seed](double u, double v, const QRectF& box) { return at(u, v, box, seed); };
}

} // namespace skaki
