/*
 * Builds chess pieces from geometric primitives and paints them with a gradient, a rim and a few
 * inner lines. Coordinates live in a unit cell with the origin at the top left and y growing
 * downwards, and the painter's scale turns them into pixels. The silhouette serves twice in draw,
 * first as the filled and outlined body and then as the clip for the inner lines. Nothing is
 * stored between calls.
 */
#include "PieceShapes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>

namespace skaki {

namespace {

// addPolygon leaves the outline open, so closeSubpath adds the edge from the last point back to
// the first.
QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

QPainterPath circle(double x, double y, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(x, y), r, r);
    return p;
}

QPainterPath rect(double x0, double y0, double x1, double y1) {
    QPainterPath p;
    p.addRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
    return p;
}

// Every piece stands on the same plinth.
QPainterPath plinth() {
    QPainterPath p;
    p.addRoundedRect(QRectF(QPointF(0.20, 0.80), QPointF(0.80, 0.91)), 0.03, 0.03);
    return p;
}

QPainterPath line(double x0, double y0, double x1, double y1) {
    QPainterPath p;
    p.moveTo(x0, y0);
    p.lineTo(x1, y1);
    return p;
}

} // namespace

// Parts are merged with united so that the rim drawn along the result follows the outer contour
// and not the seams between parts. Bodies overlap the plinth rather than merely touch it: they end
// at y 0.81 while the plinth begins at 0.80. An unknown kind yields the plinth alone.
QPainterPath PieceShapes::silhouette(int kind) {
    QPainterPath s = plinth();
    switch (kind) {
    case 0: // pawn: a ball on a cone
        s = s.united(polygon({{0.5, 0.42}, {0.67, 0.81}, {0.33, 0.81}}));
        s = s.united(circle(0.5, 0.37, 0.135));
        break;
    case 1: // knight: an angular horse's head
        s = s.united(polygon({{0.30, 0.81},
                              {0.36, 0.60},
                              {0.20, 0.56},
                              {0.15, 0.46},
                              {0.36, 0.23},
                              {0.42, 0.11},
                              {0.50, 0.19},
                              {0.62, 0.19},
                              {0.78, 0.42},
                              {0.74, 0.81}}));
        break;
    case 2: // bishop: a mitre on a stem
        s = s.united(polygon({{0.40, 0.64}, {0.60, 0.64}, {0.68, 0.81}, {0.32, 0.81}}));
        {
            QPainterPath mitre;
            mitre.moveTo(0.5, 0.20);
            mitre.cubicTo(0.66, 0.30, 0.72, 0.50, 0.62, 0.66);
            mitre.lineTo(0.38, 0.66);
            mitre.cubicTo(0.28, 0.50, 0.34, 0.30, 0.5, 0.20);
            s = s.united(mitre);
        }
        s = s.united(circle(0.5, 0.16, 0.055));
        break;
    case 3: // rook: a tower with battlements
        s = s.united(polygon({{0.34, 0.40}, {0.66, 0.40}, {0.70, 0.81}, {0.30, 0.81}}));
        // The notches start at 0.17, just above the wall's top at 0.18, so the cut leaves no
        // sliver. What remains is three merlons, 0.10, 0.12 and 0.10 wide.
        s = s.united(rect(0.26, 0.18, 0.74, 0.40)
                         .subtracted(rect(0.36, 0.17, 0.44, 0.27))
                         .subtracted(rect(0.56, 0.17, 0.64, 0.27)));
        break;
    case 4: // queen: a five-pointed crown
        s = s.united(polygon({{0.29, 0.72},
                              {0.17, 0.33},
                              {0.35, 0.52},
                              {0.40, 0.25},
                              {0.5, 0.48},
                              {0.60, 0.25},
                              {0.65, 0.52},
                              {0.83, 0.33},
                              {0.71, 0.72}}));
        s = s.united(polygon({{0.29, 0.71}, {0.71, 0.71}, {0.67, 0.81}, {0.33, 0.81}}));
        // Each of these balls is centred 0.03 above a tip and has radius 0.05, so it covers the
        // tip and joins the crown.
        for (QPointF c :
             {QPointF(0.17, 0.30), QPointF(0.40, 0.22), QPointF(0.60, 0.22), QPointF(0.83, 0.30)})
            s = s.united(circle(c.x(), c.y(), 0.05));
        s = s.united(circle(0.5, 0.14, 0.06));
        break;
    case 5: // king: a dome under a cross
        s = s.united(polygon({{0.26, 0.46}, {0.74, 0.46}, {0.67, 0.81}, {0.33, 0.81}}));
        {
            QPainterPath dome;
            dome.addEllipse(QRectF(QPointF(0.26, 0.32), QPointF(0.74, 0.60)));
            s = s.united(dome);
        }
        s = s.united(rect(0.465, 0.06, 0.535, 0.36));
        s = s.united(rect(0.39, 0.13, 0.61, 0.20));
        break;
    default:
        break;
    }
    return s.simplified();
}

// A pawn or an unknown kind has no inner lines and gives an empty path, which draws nothing.
QPainterPath PieceShapes::details(int kind) {
    QPainterPath d;
    switch (kind) {
    case 1:
        d.addEllipse(QPointF(0.42, 0.33), 0.028, 0.028);
        d.addPath(line(0.27, 0.49, 0.33, 0.46));
        d.addPath(line(0.56, 0.26, 0.68, 0.45));
        break;
    case 2:
        d.addPath(line(0.44, 0.36, 0.58, 0.50));
        d.addPath(line(0.38, 0.66, 0.62, 0.66));
        break;
    case 3:
        d.addPath(line(0.34, 0.40, 0.66, 0.40));
        break;
    case 4:
    case 5:
        d.addPath(line(0.30, 0.71, 0.70, 0.71));
        break;
    default:
        break;
    }
    return d;
}

QImage PieceShapes::draw(int kind, bool white, int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, and the area outside the piece has to be
    // transparent for PieceCell::reduce.
    img.fill(qRgba(0, 0, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // From here on lengths are fractions of the image: the 0.05 pen is 12.8 pixels wide at size
    // 256.
    p.scale(size, size);

    const QPainterPath body = silhouette(kind);
    QLinearGradient fill(0.2, 0.1, 0.8, 0.9);
    if (white) {
        fill.setColorAt(0, QColor(255, 253, 240));
        fill.setColorAt(1, QColor(214, 206, 184));
    } else {
        fill.setColorAt(0, QColor(92, 96, 116));
        fill.setColorAt(1, QColor(28, 30, 40));
    }
    const QColor edge = white ? QColor(30, 30, 36) : QColor(8, 8, 12);
    const QColor inner = white ? QColor(30, 30, 36) : QColor(230, 226, 210);
    p.setPen(QPen(edge, 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(inner, 0.035, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Set after the body is drawn, so the outer half of the rim is kept while the round caps of
    // the inner lines cannot stick out past the silhouette.
    p.setClipPath(body);
    p.drawPath(details(kind));
    return img;
}

} // namespace skaki
