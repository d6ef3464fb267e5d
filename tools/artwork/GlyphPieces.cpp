#include "GlyphPieces.h"

#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <vector>

namespace skaki {

namespace {

// Pieces stand on a common base line and the tallest fills this much of the cell.
constexpr double kBaseLine = 0.935;
constexpr double kMaxHeight = 0.87;
constexpr double kMaxWidth = 0.88;
// Lines of the symbol closer than this to the outside belong to its own
// outline, which is replaced by a rim of even width.
constexpr double kGlyphRim = 0.05;

QPainterPath glyph(const QRawFont& font, char16_t symbol) {
    const QList<quint32> ids = font.glyphIndexesForString(QString(QChar(symbol)));
    if (ids.isEmpty() || ids.first() == 0) return {};
    // Font outlines are meant for the non-zero rule; even-odd would open
    // holes where two contours overlap.
    QPainterPath path = font.pathForGlyph(ids.first());
    path.setFillRule(Qt::WindingFill);
    return path;
}

using Bits = std::vector<uint8_t>;

Bits rasterize(const QPainterPath& path, int size) {
    QImage img(size, size, QImage::Format_Grayscale8);
    img.fill(0);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.scale(size, size);
        p.fillPath(path, QColor(255, 255, 255));
    }
    Bits bits(size_t(size * size));
    for (int y = 0; y < size; ++y) {
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < size; ++x)
            bits[size_t(y * size + x)] = line[x] > 127;
    }
    return bits;
}

// Everything that the outside cannot reach through unset pixels.
Bits closeHoles(const Bits& ink, int size) {
    Bits outside(ink.size(), 0);
    std::vector<int> stack;
    auto visit = [&](int x, int y) {
        const size_t i = size_t(y * size + x);
        if (!ink[i] && !outside[i]) {
            outside[i] = 1;
            stack.push_back(int(i));
        }
    };
    for (int k = 0; k < size; ++k) {
        visit(k, 0);
        visit(k, size - 1);
        visit(0, k);
        visit(size - 1, k);
    }
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int x = i % size, y = i / size;
        if (x > 0) visit(x - 1, y);
        if (x + 1 < size) visit(x + 1, y);
        if (y > 0) visit(x, y - 1);
        if (y + 1 < size) visit(x, y + 1);
    }
    Bits inside(ink.size());
    for (size_t i = 0; i < ink.size(); ++i)
        inside[i] = !outside[i];
    return inside;
}

// Distance in pixels from every pixel to the nearest seed (3-4 chamfer, close to Euclidean).
std::vector<float> distanceTo(const Bits& seed, int size) {
    const int far = 1 << 28;
    std::vector<int> d(seed.size());
    for (size_t i = 0; i < seed.size(); ++i)
        d[i] = seed[i] ? 0 : far;
    auto relax = [&](int x, int y, int dx, int dy, int w) {
        const int xx = x + dx, yy = y + dy;
        if (xx < 0 || yy < 0 || xx >= size || yy >= size) return;
        int& here = d[size_t(y * size + x)];
        here = std::min(here, d[size_t(yy * size + xx)] + w);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            relax(x, y, -1, 0, 3);
            relax(x, y, 0, -1, 3);
            relax(x, y, -1, -1, 4);
            relax(x, y, 1, -1, 4);
        }
    for (int y = size - 1; y >= 0; --y)
        for (int x = size - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 3);
            relax(x, y, 0, 1, 3);
            relax(x, y, 1, 1, 4);
            relax(x, y, -1, 1, 4);
        }
    std::vector<float> out(seed.size());
    for (size_t i = 0; i < seed.size(); ++i)
        out[i] = float(d[i]) / 3.0f;
    return out;
}

// The largest value within radius (a square window) of every pixel.
std::vector<float> localMaximum(const std::vector<float>& v, int size, int radius) {
    std::vector<float> rows(v.size()), out(v.size());
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float m = 0;
            for (int k = std::max(0, x - radius); k <= std::min(size - 1, x + radius); ++k)
                m = std::max(m, v[size_t(y * size + k)]);
            rows[size_t(y * size + x)] = m;
        }
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float m = 0;
            for (int k = std::max(0, y - radius); k <= std::min(size - 1, y + radius); ++k)
                m = std::max(m, rows[size_t(k * size + x)]);
            out[size_t(y * size + x)] = m;
        }
    return out;
}

} // namespace

GlyphPieces::GlyphPieces(const QString& fontFile) {
    const QRawFont font(fontFile, 1000);
    if (!font.isValid()) return;
    std::array<QPainterPath, 6> white, black;
    static constexpr char16_t kWhite[6] = {0x2659, 0x2658, 0x2657, 0x2656, 0x2655, 0x2654};
    static constexpr char16_t kBlack[6] = {0x265F, 0x265E, 0x265D, 0x265C, 0x265B, 0x265A};
    double maxH = 0, maxW = 0;
    for (size_t k = 0; k < 6; ++k) {
        white[k] = glyph(font, kWhite[k]);
        black[k] = glyph(font, kBlack[k]);
        if (white[k].isEmpty() || black[k].isEmpty()) return;
        for (const QPainterPath* p : {&white[k], &black[k]}) {
            maxH = std::max(maxH, p->boundingRect().height());
            maxW = std::max(maxW, p->boundingRect().width());
        }
    }
    const double scale = std::min(kMaxHeight / maxH, kMaxWidth / maxW);
    auto place = [scale](const QPainterPath& p) {
        const QRectF r = p.boundingRect();
        QTransform t;
        t.translate(0.5, kBaseLine);
        t.scale(scale, scale);
        t.translate(-r.center().x(), -r.bottom());
        QPainterPath placed = t.map(p);
        placed.setFillRule(Qt::WindingFill);
        return placed;
    };
    for (size_t k = 0; k < 6; ++k) {
        outline_[k] = place(white[k]);
        solid_[k] = place(black[k]);
    }
    valid_ = true;
}

QImage GlyphPieces::draw(int kind, int size, const Look& look) const {
    const Bits ink = rasterize(look.solid ? solid(kind) : outline(kind), size);
    const Bits inside = closeHoles(ink, size);
    Bits outsideBits(inside.size());
    for (size_t i = 0; i < inside.size(); ++i)
        outsideBits[i] = !inside[i];
    const std::vector<float> depth = distanceTo(outsideBits, size);

    const float rim = float(look.rimWidth * size);
    const std::vector<float> thickness = localMaximum(depth, size, int(2 * rim + 1));
    // The inner lines. The outline symbol's own lines are redrawn at an even
    // width. The solid symbol's openings are kept up to that width (wide ones,
    // like the king's, keep a line along their border and are body inside) and
    // are widened a little, since thin ones vanish in small cells.
    const float halfLine = float(look.lineWidth * size / 2);
    Bits lines(ink.size(), 0);
    if (look.solid) {
        Bits hole(ink.size(), 0);
        for (size_t i = 0; i < ink.size(); ++i)
            hole[i] = inside[i] && !ink[i] && depth[i] > rim;
        const std::vector<float> toInk = distanceTo(ink, size);
        const std::vector<float> toHole = distanceTo(hole, size);
        const float grow = halfLine / 2;
        for (size_t i = 0; i < ink.size(); ++i)
            lines[i] = depth[i] > rim && (hole[i] ? toInk[i] <= halfLine : toHole[i] <= grow);
    } else {
        Bits inner(ink.size(), 0);
        for (size_t i = 0; i < ink.size(); ++i)
            inner[i] = ink[i] && depth[i] > kGlyphRim * size;
        const std::vector<float> toLine = distanceTo(inner, size);
        for (size_t i = 0; i < ink.size(); ++i)
            lines[i] = toLine[i] <= halfLine;
    }

    int x0 = size, y0 = size, x1 = 0, y1 = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (inside[size_t(y * size + x)]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    const QRectF box(double(x0) / size, double(y0) / size, double(x1 - x0 + 1) / size,
                     double(y1 - y0 + 1) / size);

    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(qRgba(0, 0, 0, 0));
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < size; ++x) {
            const size_t i = size_t(y * size + x);
            if (!inside[i]) continue;
            const double u = (x + 0.5) / size, v = (y + 0.5) / size;
            // Thin parts (the queen's spikes) get a thinner rim, so that their body still shows.
            const float edge = std::min(rim, 0.5f * thickness[i]);
            const Paint& paint = depth[i] <= edge ? look.rim : lines[i] ? look.lines : look.body;
            line[x] = paint(u, v, box) | 0xff000000u;
        }
    }
    return img;
}

} // namespace skaki
