/*
 * Builds the icon as SVG text from a chess glyph and renders PNG files from it. svg takes the
 * glyph's outline, scales it onto a four-square board inside a frame and writes two paths: a white
 * silhouette and the dark glyph over it. write saves that text and feeds the same bytes to the
 * renderer, so the images always match the saved SVG.
 */
#include "AppIcon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <vector>

namespace skaki {

namespace {

// Two decimals keep the text short. QString::number writes a decimal point whatever the locale, as
// SVG requires.
QString number(double v) {
    return QString::number(v, 'f', 2);
}

// Turns a painter path into SVG path data. Every subpath is closed: a Z goes before each M but the
// first, and one more at the end.
QString svgPath(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0) d += "Z";
            d += "M" + number(e.x) + " " + number(e.y);
        } else if (e.isLineTo()) {
            d += "L" + number(e.x) + " " + number(e.y);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // Qt stores a cubic curve as three elements, the first control point and two data
            // elements. All three are read here and the two extra ones skipped, so that the loop
            // does not meet them again.
            const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
            d += "C" + number(e.x) + " " + number(e.y) + " " + number(c2.x) + " " + number(c2.y) +
                 " " + number(end.x) + " " + number(end.y);
            i += 2;
        }
    }
    return d + "Z";
}

// The outer contour of a symbol: the subpath with the largest extent.
QPainterPath outerContour(const QPainterPath& path) {
    std::vector<QPainterPath> parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            parts.emplace_back();
            parts.back().moveTo(e);
        } else if (e.isLineTo() && !parts.empty()) {
            parts.back().lineTo(e);
        } else if (e.isCurveTo() && !parts.empty() && i + 2 < path.elementCount()) {
            parts.back().cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
            i += 2;
        }
    }
    QPainterPath best;
    double area = -1;
    for (const QPainterPath& p : parts) {
        const QRectF r = p.boundingRect();
        if (r.width() * r.height() > area) {
            area = r.width() * r.height();
            best = p;
        }
    }
    return best;
}

} // namespace

QByteArray AppIcon::svg(const GlyphPieces& glyphs) {
    const QPainterPath knight = glyphs.outline(1);
    const QRectF box = knight.boundingRect();
    const QRectF fit(44, 30, 168, 196);
    // The smaller factor fits both directions and keeps the proportions. A box of 100 by 140
    // allows 1.68 and 1.4, so 1.4 is used and the glyph becomes 140 by 196.
    const double s = std::min(fit.width() / box.width(), fit.height() / box.height());
    // Points pass through these steps in reverse order: the bottom centre of the glyph goes to the
    // origin, is scaled there and then lands at (128, 226). The glyph is thus centred and stands
    // on the lower edge of the fitting area.
    QTransform t;
    t.translate(fit.center().x(), fit.bottom());
    t.scale(s, s);
    t.translate(-box.center().x(), -box.bottom());
    const QPainterPath placed = t.map(knight);

    QString out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
           "viewBox=\"0 0 256 256\">\n";
    out += "  <defs>\n"
           "    <linearGradient id=\"frame\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">\n"
           "      <stop offset=\"0\" stop-color=\"#a3a32a\"/>\n"
           "      <stop offset=\"1\" stop-color=\"#5c5c00\"/>\n"
           "    </linearGradient>\n"
           "    <clipPath id=\"board\"><rect x=\"24\" y=\"24\" width=\"208\" height=\"208\" "
           "rx=\"22\"/></clipPath>\n"
           "  </defs>\n";
    // The stroke reaches 2 units beyond the rectangle, to 2 and 254, and so stays inside the view
    // box.
    out += "  <rect x=\"4\" y=\"4\" width=\"248\" height=\"248\" rx=\"44\" fill=\"url(#frame)\" "
           "stroke=\"#3d3d00\" stroke-width=\"4\"/>\n";
    out += "  <g clip-path=\"url(#board)\">\n"
           "    <rect x=\"24\" y=\"24\" width=\"104\" height=\"104\" fill=\"#c0c0c0\"/>\n"
           "    <rect x=\"128\" y=\"24\" width=\"104\" height=\"104\" fill=\"#808080\"/>\n"
           "    <rect x=\"24\" y=\"128\" width=\"104\" height=\"104\" fill=\"#808080\"/>\n"
           "    <rect x=\"128\" y=\"128\" width=\"104\" height=\"104\" fill=\"#c0c0c0\"/>\n"
           "  </g>\n";
    // The white silhouette must come first, so that it shows wherever the dark glyph drawn after
    // it leaves openings.
    out += "  <path fill=\"#ffffff\" d=\"" + svgPath(outerContour(placed)) + "\"/>\n";
    out += "  <path fill=\"#1c1c20\" fill-rule=\"nonzero\" stroke=\"#1c1c20\" stroke-width=\"3\" "
           "stroke-linejoin=\"round\" d=\"" +
           svgPath(placed) + "\"/>\n";
    out += "</svg>\n";
    return out.toUtf8();
}

// Returns false at the first failure and leaves files already written in place. The directory must
// exist, since nothing here creates it.
bool AppIcon::write(const GlyphPieces& glyphs, const QString& dir) {
    const QByteArray data = svg(glyphs);
    QFile file(QDir(dir).filePath("skaki.svg"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        return false;
    file.close();
    QSvgRenderer renderer(data);
    if (!renderer.isValid()) return false;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it is cleared before painting.
        img.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is saved.
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing, true);
            renderer.render(&p);
        }
        if (!img.save(QDir(dir).filePath(QString("skaki-%1.png").arg(size)))) return false;
    }
    return true;
}

} // namespace skaki
