/*
 * Looks up a picture's name in a table of drawing functions and runs the one found on an enlarged
 * transparent canvas, which is then averaged down to 16 × 16 pixels with soft edges. The functions
 * work in units of the final grid and share a few helpers for paper, text lines, arrows and the
 * hand. Pen and brush stay set from one step to the next, so the order of the calls inside a
 * picture matters. Greying out is a separate step that works on a finished image.
 */
#include "IconPainter.h"

#include "PieceCell.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace skaki {

namespace {

// Gives a 128 × 128 canvas, so each final pixel is the average of 64 samples.
constexpr int kOversample = 8;
const QColor kInk(40, 40, 44);

// The width is in icon units, because the painter's scale applies to it: 1.0 covers 8 canvas
// pixels, or one pixel of the result.
QPen pen(const QColor& c, double w = 1.0) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPolygonF poly(std::initializer_list<QPointF> points) {
    return QPolygonF(QList<QPointF>(points));
}

// The fold cuts 3 units off the top right corner. Without it f is 0, the second and third points
// coincide and the shape is a plain rectangle.
void sheet(QPainter& p, double x0, double y0, double x1, double y1, bool fold) {
    const double f = fold ? 3 : 0;
    p.setPen(pen(kInk));
    p.setBrush(Qt::white);
    p.drawPolygon(poly({{x0, y0}, {x1 - f, y0}, {x1, y0 + f}, {x1, y1}, {x0, y1}}));
    if (fold) {
        p.setBrush(QColor(200, 200, 200));
        p.drawPolygon(poly({{x1 - f, y0}, {x1 - f, y0 + f}, {x1, y0 + f}}));
    }
}

// Leaves its own pen set, so a caller that goes on drawing outlines must choose a pen again.
void textLines(QPainter& p, double x0, double x1, std::initializer_list<double> ys) {
    p.setPen(pen(QColor(110, 110, 130), 1.0));
    for (double y : ys)
        p.drawLine(QPointF(x0, y), QPointF(x1, y));
}

// A hand pointing right; the left one is its mirror image.
void hand(QPainter& p) {
    const QColor skin(255, 212, 160), edge(130, 72, 30);
    p.setPen(pen(edge));
    p.setBrush(QColor(70, 110, 200));
    p.drawRect(QRectF(0.5, 5.5, 2.5, 7));
    p.setBrush(skin);
    p.drawRoundedRect(QRectF(6.5, 4.5, 9, 3), 1.5, 1.5);
    // The palm comes after the finger, so that it hides the finger's inner end.
    p.drawRoundedRect(QRectF(3, 4.5, 7.5, 9), 2, 2);
    p.setPen(pen(edge, 0.8));
    p.drawLine(QPointF(10.5, 9.5), QPointF(6.5, 9.5));
    p.drawLine(QPointF(10, 11.5), QPointF(6.5, 11.5));
}

void printer(QPainter& p) {
    p.setPen(pen(kInk));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(170, 170, 176));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1, 1);
    p.setBrush(Qt::white);
    // The lower sheet is painted over the body, which reaches down to 12.5, so that it seems to
    // come out of it.
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    textLines(p, 6, 10, {12.5});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 200, 60));
    p.drawEllipse(QPointF(12.5, 8.5), 0.9, 0.9);
}

// The direction follows from the order of the two values: tip 4 with base 12 points left, tip 12
// with base 4 points right. The height is fixed at 3.5 to 12.5, centred on the grid's middle line.
void triangle(QPainter& p, double tipX, double baseX) {
    p.setPen(pen(QColor(10, 40, 100)));
    p.setBrush(QColor(50, 100, 200));
    p.drawPolygon(poly({{tipX, 8}, {baseX, 3.5}, {baseX, 12.5}}));
}

void bar(QPainter& p, double x) {
    p.setPen(pen(QColor(10, 40, 100)));
    p.setBrush(QColor(50, 100, 200));
    p.drawRect(QRectF(x, 3.5, 1.5, 9));
}

// Fits the outline of one character into the given rectangle, centred and with its proportions
// kept. The path is empty when the font yields no glyph index for the character.
QPainterPath symbol(const QString& fontFile, QChar c, const QRectF& fit) {
    const QRawFont font(fontFile, 100.0);
    const QList<quint32> ids = font.glyphIndexesForString(QString(c));
    if (ids.isEmpty()) return {};
    QPainterPath path = font.pathForGlyph(ids.first());
    path.setFillRule(Qt::WindingFill);
    const QRectF r = path.boundingRect();
    // The smaller ratio wins, so neither side overflows: an outline of 50 × 70 in a space of 9 ×
    // 14 gives 0.18 and 0.2, and at 0.18 it becomes 9 × 12.6.
    const double s = std::min(fit.width() / r.width(), fit.height() / r.height());
    QTransform t;
    // Transform steps act on the path in reverse order: its centre goes to the origin, it is
    // scaled there, and then it moves to the middle of the rectangle.
    t.translate(fit.center().x(), fit.center().y());
    t.scale(s, s);
    t.translate(-r.center().x(), -r.center().y());
    QPainterPath placed = t.map(path);
    placed.setFillRule(Qt::WindingFill);
    return placed;
}

using Drawer = std::function<void(QPainter&)>;

// The table is built on the first call and kept, so iterators taken from separate calls belong to
// the same map and can be compared.
const std::map<QString, Drawer>& drawers() {
    static const std::map<QString, Drawer> all = {
        {"hand-right", [](QPainter& p) { hand(p); }},
        {"hand-left",
         [](QPainter& p) {
             // Together these two steps map x to 16 - x, so the fingertip at 15.5 lands on 0.5.
             p.translate(16, 0);
             p.scale(-1, 1);
             hand(p);
         }},
        {"new", [](QPainter& p) { sheet(p, 2.5, 1.5, 13.5, 14.5, true); }},
        {"open",
         [](QPainter& p) {
             p.setPen(pen(QColor(110, 80, 10)));
             p.setBrush(QColor(222, 176, 50));
             p.drawPolygon(
                 poly({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {13.5, 5}, {13.5, 13.5}, {1.5, 13.5}}));
             // The front of the folder is painted last and covers the lower part of the back.
             p.setBrush(QColor(252, 218, 100));
             p.drawPolygon(poly({{1.5, 13.5}, {4.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}}));
         }},
        {"save",
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(QColor(40, 72, 170));
             p.drawPolygon(poly({{1.5, 1.5}, {13, 1.5}, {14.5, 3}, {14.5, 14.5}, {1.5, 14.5}}));
             p.setBrush(QColor(200, 200, 206));
             p.drawRect(QRectF(4.5, 1.5, 7, 5));
             p.setBrush(kInk);
             p.drawRect(QRectF(9, 2.5, 1, 3));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(3.5, 9.5, 9, 5));
             textLines(p, 5, 11, {11.5});
         }},
        {"print", printer},
        {"stop",
         [](QPainter& p) {
             QPolygonF octagon;
             for (int i = 0; i < 8; ++i) {
                 // Starting at 22.5 degrees gives the octagon flat sides: the corners at 22.5 and
                 // 337.5 degrees share the same x and form an upright right edge.
                 const double a = (22.5 + 45.0 * i) * std::numbers::pi / 180.0;
                 octagon << QPointF(8 + 7 * std::cos(a), 8 + 7 * std::sin(a));
             }
             p.setPen(pen(QColor(110, 0, 0)));
             p.setBrush(QColor(216, 28, 28));
             p.drawPolygon(octagon);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(3.5, 6.8, 9, 2.4));
         }},
        {"globe",
         [](QPainter& p) {
             p.setPen(pen(QColor(10, 40, 110)));
             p.setBrush(QColor(70, 140, 230));
             p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(60, 170, 70));
             p.drawPolygon(poly(
                 {{4, 4}, {7, 3}, {8, 5}, {6.5, 7.5}, {7, 10}, {5, 12}, {3.5, 9}, {2.6, 6.5}}));
             p.drawPolygon(poly({{10, 5}, {13, 6}, {13.5, 9}, {11, 12}, {9.5, 9}}));
             // Without a fill the grid lines leave the land visible, and their partial alpha lets
             // the colours below show through.
             p.setBrush(Qt::NoBrush);
             p.setPen(pen(QColor(220, 235, 255, 170), 0.7));
             p.drawEllipse(QPointF(8, 8), 2.8, 6.5);
             p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
         }},
        {"mail",
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(QColor(250, 250, 240));
             p.drawRect(QRectF(1.5, 3.5, 13, 9));
             p.setBrush(Qt::NoBrush);
             p.drawPolyline(poly({{1.5, 3.5}, {8, 9}, {14.5, 3.5}}));
         }},
        {"mailbox",
         [](QPainter& p) {
             p.setPen(pen(QColor(70, 40, 10)));
             p.setBrush(QColor(150, 96, 40));
             p.drawRect(QRectF(6.5, 10.5, 2, 5));
             QPainterPath box;
             box.moveTo(1.5, 10.5);
             box.lineTo(1.5, 6.5);
             // Arc angles are in degrees and a negative sweep runs clockwise. This one starts at
             // the left point (1.5, 6.5), where the line before it ended, and stops at the top
             // (4.5, 3.5); the next arc rounds the right corner in the same way.
             box.arcTo(QRectF(1.5, 3.5, 6, 6), 180, -90);
             box.lineTo(11.5, 3.5);
             box.arcTo(QRectF(8.5, 3.5, 6, 6), 90, -90);
             box.lineTo(14.5, 10.5);
             box.closeSubpath();
             p.setPen(pen(QColor(10, 30, 90)));
             p.setBrush(QColor(60, 100, 190));
             p.drawPath(box);
             p.setBrush(QColor(20, 40, 90));
             p.drawEllipse(QRectF(2.5, 5, 3, 4.5));
             p.setPen(pen(QColor(120, 0, 0)));
             p.setBrush(QColor(230, 30, 30));
             p.drawRect(QRectF(11.5, 0.5, 1, 6));
             p.drawRect(QRectF(12.5, 0.5, 3, 2.5));
         }},
        {"hint",
         [](QPainter& p) {
             p.setPen(pen(QColor(140, 110, 0)));
             p.setBrush(QColor(255, 236, 90));
             QPainterPath glass;
             glass.addEllipse(QPointF(8, 6), 5, 5);
             glass.addRect(QRectF(5.5, 9, 5, 2.5));
             // Merges the bulb and its neck into one outline. Drawn as two overlapping shapes,
             // they would show their inner edges and leave the overlap unfilled.
             p.drawPath(glass.simplified());
             p.setPen(pen(QColor(255, 255, 220), 1.0));
             // Arc angles here are in sixteenths of a degree: from 100 degrees over 70 more, a
             // highlight at the upper left.
             p.drawArc(QRectF(5, 3, 6, 6), 100 * 16, 70 * 16);
             p.setPen(pen(kInk));
             p.setBrush(QColor(170, 170, 176));
             p.drawRect(QRectF(5.5, 11.5, 5, 3));
             p.drawLine(QPointF(5.5, 13), QPointF(10.5, 13));
         }},
        {"players",
         [](QPainter& p) {
             const QColor c(0, 100, 60);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(9, 2.5), 1.8, 1.8);
             p.setPen(pen(c, 2.0));
             p.drawLine(QPointF(8.6, 5.2), QPointF(7.6, 9.2));
             // Both legs start where the body line ends, and both arms share a shoulder point, so
             // the thick round strokes join without gaps.
             p.drawPolyline(poly({{7.6, 9.2}, {5.6, 11.6}, {4.2, 14.6}}));
             p.drawPolyline(poly({{7.6, 9.2}, {10.2, 11.2}, {10.8, 14.6}}));
             p.setPen(pen(c, 1.6));
             p.drawPolyline(poly({{8.4, 5.8}, {5.6, 7.2}, {4.4, 9.4}}));
             p.drawPolyline(poly({{8.4, 5.8}, {10.6, 7.8}, {12.6, 8.2}}));
         }},
        {"sound",
         [](QPainter& p) {
             p.setPen(pen(kInk));
             p.setBrush(QColor(120, 120, 130));
             p.drawPolygon(
                 poly({{1.5, 5.5}, {4.5, 5.5}, {8.5, 2}, {8.5, 14}, {4.5, 10.5}, {1.5, 10.5}}));
             p.setBrush(Qt::NoBrush);
             p.setPen(pen(QColor(30, 80, 200), 1.2));
             // Both waves run from -50 to +50 degrees, centred on the direction pointing right.
             p.drawArc(QRectF(6.5, 5, 6, 6), -50 * 16, 100 * 16);
             p.drawArc(QRectF(4.5, 2, 10.5, 12), -50 * 16, 100 * 16);
         }},
        {"movelist",
         [](QPainter& p) {
             sheet(p, 5.5, 0.5, 14.5, 12.5, false);
             textLines(p, 7, 13, {3, 5, 7, 9});
             p.setPen(pen(QColor(130, 72, 30)));
             p.setBrush(QColor(255, 212, 160));
             p.drawRoundedRect(QRectF(0.5, 9.5, 7, 6), 2, 2);
             p.drawRoundedRect(QRectF(5, 8.5, 4, 2.5), 1.2, 1.2);
         }},
        {"clock",
         [](QPainter& p) {
             p.setPen(pen(kInk, 1.2));
             p.setBrush(QColor(255, 255, 245));
             p.drawEllipse(QPointF(8, 8), 6.6, 6.6);
             p.setPen(pen(kInk, 1.0));
             for (int i = 0; i < 4; ++i) {
                 // Four marks, a quarter turn apart, from radius 5 to 5.8, inside the rim at 6.6.
                 const double a = i * std::numbers::pi / 2;
                 p.drawLine(QPointF(8 + 5 * std::cos(a), 8 + 5 * std::sin(a)),
                            QPointF(8 + 5.8 * std::cos(a), 8 + 5.8 * std::sin(a)));
             }
             p.setPen(pen(kInk, 1.3));
             p.drawLine(QPointF(8, 8), QPointF(8, 3.8));
             p.setPen(pen(QColor(200, 20, 20), 1.1));
             p.drawLine(QPointF(8, 8), QPointF(11.2, 9.6));
         }},
        {"captured",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(kInk);
             p.drawEllipse(QPointF(8, 4.8), 1.9, 1.9);
             p.drawPolygon(poly({{8, 5.5}, {10.8, 11.5}, {5.2, 11.5}}));
             p.drawRoundedRect(QRectF(4, 11, 8, 2), 0.6, 0.6);
             // The fill must be off here, or the ring would paint over the figure.
             p.setBrush(Qt::NoBrush);
             p.setPen(pen(QColor(220, 20, 20), 1.6));
             p.drawEllipse(QPointF(8, 8), 6.4, 6.4);
             // The bar's ends lie about 6.36 from the centre, so they meet the ring of radius 6.4.
             p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
         }},
        {"about",
         [](QPainter& p) {
             // This picture depends on an installed font file. If it cannot be loaded, the path is
             // empty and the result is a fully transparent image, not a null one.
             const QPainterPath q =
                 symbol(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
                        QChar('?'), QRectF(3.5, 1, 9, 14));
             p.setPen(pen(QColor(0, 20, 90), 0.8));
             p.setBrush(QColor(30, 80, 220));
             p.drawPath(q);
         }},
        {"first",
         [](QPainter& p) {
             bar(p, 2);
             triangle(p, 4, 9);
             triangle(p, 9, 14);
         }},
        {"previous", [](QPainter& p) { triangle(p, 4, 12); }},
        {"next", [](QPainter& p) { triangle(p, 12, 4); }},
        {"last",
         [](QPainter& p) {
             // Mirrors the first picture: its tip at 4 becomes 16 - 4 = 12, and its bar from 2 to
             // 3.5 becomes 12.5 to 14.
             triangle(p, 7, 2);
             triangle(p, 12, 7);
             bar(p, 12.5);
         }},
        {"copy",
         [](QPainter& p) {
             sheet(p, 1.5, 1.5, 9.5, 11.5, false);
             textLines(p, 3, 8, {4, 6, 8});
             // The second sheet's white fill covers the ends of the first one's text lines, so it
             // must come later.
             sheet(p, 6.5, 4.5, 14.5, 14.5, false);
             textLines(p, 8, 13, {7, 9, 11, 13});
         }},
    };
    return all;
}

} // namespace

QImage IconPainter::draw(const QString& name) {
    const auto it = drawers().find(name);
    if (it == drawers().end()) return {};
    QImage big(16 * kOversample, 16 * kOversample, QImage::Format_ARGB32);
    big.fill(qRgba(0, 0, 0, 0));
    {
        // The inner block ends the painter before the canvas is read for the reduction.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(kOversample, kOversample);
        it->second(p);
    }
    return PieceCell::reduce(big, kOversample).smooth();
}

QImage IconPainter::disabled(const QImage& icon) {
    // Works on a copy, so the caller's icon keeps its colours.
    QImage out = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            // Squeezes the brightness into 110 to 224: black gives 110, white 110 + 114. Full
            // alpha drops from 255 to 191, so the picture also looks fainter.
            const int grey = 110 + qGray(c) * 45 / 100;
            out.setPixel(x, y, qRgba(grey, grey, grey, qAlpha(c) * 3 / 4));
        }
    return out;
}

} // namespace skaki
