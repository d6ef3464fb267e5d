// Draws every picture the program carries and writes them under a resources folder.
#include "AppIcon.h"
#include "CapturedPieces.h"
#include "CursorPainter.h"
#include "GlyphPieces.h"
#include "IconPainter.h"
#include "PieceCell.h"
#include "PieceSets.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <utility>
#include <vector>

using namespace skaki;

namespace {

// Reports the failing path itself, so callers need only pass the failure on.
bool save(const QImage& img, const QString& path) {
    if (img.isNull() || !img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Pictures by file name (without ".png") and the drawing each one shows.
using Names = std::vector<std::pair<QString, QString>>;

// Appends to shown in list order, each disabled version right after its icon. The first failure
// returns false and leaves the icons already written in place. dir must exist, because saving an
// image does not create folders.
bool writeIcons(const QDir& dir, const Names& names, bool withDisabled,
                std::vector<QImage>& shown) {
    for (const auto& [file, drawing] : names) {
        const QImage icon = IconPainter::draw(drawing);
        if (!save(icon, dir.filePath(file + ".png"))) return false;
        shown.push_back(icon);
        if (withDisabled) {
            const QImage grey = IconPainter::disabled(icon);
            if (!save(grey, dir.filePath(file + "-disabled.png"))) return false;
            shown.push_back(grey);
        }
    }
    return true;
}

// Draws the knight (kind 1) at 17 * 8 = 136 pixels and reduces it by 8 to 17. The widths 0.07 and
// 0.06 come to about 1.2 and 1.0 pixels at that size. The result keeps partial alpha at the rim,
// so it blends with the background it is shown on.
QImage statusKnight(const GlyphPieces& glyphs, QRgb body, QRgb line) {
    const GlyphPieces::Paint fill = [body](double, double, const QRectF&) { return body; };
    const GlyphPieces::Paint ink = [line](double, double, const QRectF&) { return line; };
    return PieceCell::reduce(glyphs.draw(1, 17 * 8, {fill, ink, ink, 0.07, 0.06}), 8).smooth();
}

// Every small picture side by side, enlarged, on a light and on a dark strip.
QImage contactSheet(const std::vector<QImage>& images, int zoom) {
    // A slot of 34 leaves a 32-pixel picture one pixel of margin on each side.
    const int cell = 34 * zoom;
    const int columns = 16;
    // Rounds up, so a partly filled last row counts: 73 pictures give (73 + 15) / 16 = 5 rows. The
    // sheet holds those rows twice, once per strip.
    const int rows = int((images.size() + columns - 1) / columns);
    QImage out(columns * cell, rows * cell * 2, QImage::Format_RGB32);
    out.fill(qRgb(220, 220, 220));
    QPainter p(&out);
    p.fillRect(0, rows * cell, out.width(), rows * cell, QColor(90, 90, 90));
    for (int band = 0; band < 2; ++band)
        for (size_t i = 0; i < images.size(); ++i) {
            const QImage big = images[i].scaled(images[i].size() * zoom);
            // Picture 20 goes to column 4, row 1; with five rows per strip its second copy is in
            // row 5 + 1 = 6.
            const int x = int(i % columns) * cell, y = (band * rows + int(i / columns)) * cell;
            p.drawImage(x + (cell - big.width()) / 2, y + (cell - big.height()) / 2, big);
        }
    return out;
}

} // namespace

// Runs the writers in turn and stops at the first one that fails. The exit code is 2 for a missing
// argument, 1 for a missing font or a failed picture, and 0 on success.
int main(int argc, char** argv) {
    // QGuiApplication picks its platform plugin when constructed, so the variable must be set
    // first. The offscreen plugin needs no display, and a value set by the caller is respected.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Tested after the application object exists, because Qt removes the options it recognises
    // from argc and argv.
    if (argc < 2) {
        std::fprintf(stderr, "usage: skaki-artwork RESOURCES-DIR [PREVIEW-DIR]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString preview = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // These folders have to exist before the pictures are saved into them. mkpath also creates
    // missing parents, the resources folder included.
    for (const char* sub : {"pieces", "captured", "icons/menu", "icons/toolbar", "icons/movelist",
                            "icons/status", "cursors", "app"})
        out.mkpath(sub);
    if (!preview.isEmpty()) QDir().mkpath(preview);

    // sets keeps a reference to this object, so it must be declared first and live as long.
    const GlyphPieces glyphs(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    if (!glyphs.isValid()) {
        std::fprintf(stderr, "the chess symbols of DejaVu Sans are missing (fonts-dejavu-core)\n");
        return 1;
    }
    PieceSets sets(glyphs, out.filePath("pieces"), preview);
    if (!sets.writeBuiltIn() || !sets.writeWooden() || !sets.writeShapes() || !sets.writeLarge())
        return 1;
    if (!CapturedPieces::write(glyphs, out.filePath("captured"))) return 1;

    const Names menu = {{"00", "hand-left"}, {"01", "hand-right"}, {"02", "new"},
                        {"03", "save"},      {"04", "print"},      {"05", "open"},
                        {"06", "stop"},      {"07", "globe"},      {"08", "mail"},
                        {"09", "movelist"},  {"10", "clock"},      {"11", "captured"}};
    const Names toolbar = {{"new", "new"},
                           {"open", "open"},
                           {"save", "save"},
                           {"print", "print"},
                           {"back", "hand-left"},
                           {"stop", "stop"},
                           {"forward", "hand-right"},
                           {"mail", "mail"},
                           {"mailbox", "mailbox"},
                           {"hint", "hint"},
                           {"players", "players"},
                           {"sound", "sound"},
                           {"movelist", "movelist"},
                           {"clock", "clock"},
                           {"captured", "captured"},
                           {"about", "about"}};
    const Names movelist = {{"allback", "first"},   {"back", "previous"}, {"forward", "next"},
                            {"allforward", "last"}, {"copy", "copy"},     {"print", "print"}};
    // Gathers pictures for the contact sheet in the order they are made. The three icon lists give
    // 12 + 32 + 12 = 56, as toolbar and movelist icons come in pairs.
    std::vector<QImage> shown;
    if (!writeIcons(QDir(out.filePath("icons/menu")), menu, false, shown) ||
        !writeIcons(QDir(out.filePath("icons/toolbar")), toolbar, true, shown) ||
        !writeIcons(QDir(out.filePath("icons/movelist")), movelist, true, shown))
        return 1;

    const QImage knightWhite = statusKnight(glyphs, qRgb(255, 255, 255), qRgb(20, 20, 24));
    const QImage knightRed = statusKnight(glyphs, qRgb(230, 30, 30), qRgb(90, 0, 0));
    const QImage normal = CursorPainter::normal(), drag = CursorPainter::drag(glyphs);
    if (!save(knightWhite, out.filePath("icons/status/knight-white.png")) ||
        !save(knightRed, out.filePath("icons/status/knight-red.png")) ||
        !save(normal, out.filePath("cursors/NORMAL.png")) ||
        !save(drag, out.filePath("cursors/DRAG.png")))
        return 1;
    if (!AppIcon::write(glyphs, out.filePath("app"))) return 1;

    if (!preview.isEmpty()) {
        for (const QImage& img : {knightWhite, knightRed, normal, drag})
            shown.push_back(img);
        // The app and captured pictures are loaded from the files just written, so this block has
        // to follow both writers.
        for (int size : {16, 24, 32})
            shown.push_back(QImage(out.filePath(QString("app/skaki-%1.png").arg(size))));
        // Ten names and no king, since a king is never captured in chess.
        for (const char* name : {"PAWNW", "KNIGHTW", "BISHOPW", "ROOKW", "QUEENW", "PAWNB",
                                 "KNIGHTB", "BISHOPB", "ROOKB", "QUEENB"})
            shown.push_back(QImage(out.filePath(QString("captured/%1.bmp").arg(name))));
        // With 73 pictures the sheet is 544 by 340 pixels at zoom 1 and 1632 by 1020 at zoom 3.
        contactSheet(shown, 1).save(QDir(preview).filePath("icons.png"));
        contactSheet(shown, 3).save(QDir(preview).filePath("icons-zoom.png"));
        QImage(out.filePath("app/skaki-256.png")).save(QDir(preview).filePath("app-256.png"));
    }
    return 0;
}
