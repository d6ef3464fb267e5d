/*
 * Paints in 32 × 32 units on a canvas eight times larger, then averages it down so that edge
 * pixels get partial alpha. Both pointers share the same arrow; the dragging one adds a small
 * knight made from the font symbol and reduced separately.
 */
#include "CursorPainter.h"

#include "PieceCell.h"

#include <QPainter>
#include <QPolygonF>

#include <functional>

namespace skaki {

namespace {

constexpr int kOversample = 8;

// Light fill with a dark edge, so the arrow shows on light and dark squares alike.
void arrow(QPainter& p) {
    const QPolygonF shape(QList<QPointF>{
        {0, 0}, {0, 19.5}, {4.6, 15.3}, {7.8, 22.4}, {10.8, 21.1}, {7.7, 14.2}, {13.8, 14.2}});
    p.setPen(QPen(QColor(0, 0, 0), 1.3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(255, 255, 255));
    // Shifting by half the pen width of 1.3 puts the left edge's stroke at x = 0 instead of
    // outside the image.
    p.drawPolygon(shape.translated(0.65, 0.65));
}

QImage render(const std::function<void(QPainter&)>& paint) {
    QImage big(32 * kOversample, 32 * kOversample, QImage::Format_ARGB32);
    big.fill(qRgba(0, 0, 0, 0));
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(kOversample, kOversample);
        paint(p);
    }
    return PieceCell::reduce(big, kOversample).smooth();
}

} // namespace

QImage CursorPainter::normal() {
    return render(arrow);
}

QImage CursorPainter::drag(const GlyphPieces& glyphs) {
    const GlyphPieces::Paint white = [](double, double, const QRectF&) {
        return qRgb(255, 255, 255);
    };
    const GlyphPieces::Paint black = [](double, double, const QRectF&) { return qRgb(0, 0, 0); };
    const GlyphPieces::Look look{white, black, black, 0.07, 0.06};
    const QImage knight =
        PieceCell::reduce(glyphs.draw(1, 18 * kOversample, look), kOversample).smooth();
    QImage img = render(arrow);
    QPainter p(&img);
    // The 18-pixel knight ends at 13 + 18 = 31, inside the 32-pixel image.
    p.drawImage(QPoint(13, 13), knight);
    return img;
}

} // namespace skaki
