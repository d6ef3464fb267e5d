/*
 * Draws the chess pieces, composes them into sheets and writes the sheets to disk. Twelve cells,
 * White's six and then Black's, are drawn oversized, box-filtered down and handed to PieceSheet;
 * the sheet then goes through finish for the bitmaps or finishLarge for the PNGs. Both read the
 * written file back before they report success. A failure prints a message to stderr and returns
 * false at once, so files written earlier stay on disk.
 */
#include "PieceSets.h"

#include "BmpWriter.h"
#include "PieceShapes.h"
#include "PieceSheet.h"
#include "WoodGrain.h"

#include <QDir>
#include <QImageReader>

#include <cstdio>

namespace skaki {

namespace {

// Drawn this many times larger than the cell, then box-filtered down.
constexpr int kOversample = 8;
// The large sets: larger than the board's largest square (119 pixels), so
// the board only ever reduces them. They are reduced again, so they need
// less oversampling.
constexpr int kLargeSize = 160;
// A 160-pixel cell is thus drawn at 640 pixels, where eight times would need 1280 and four times
// the memory.
constexpr int kLargeOversample = 4;

GlyphPieces::Paint flat(QRgb c) {
    return [c](double, double, const QRectF&) { return c; };
}

// The index is colour * 6 + kind, the order PieceSheet expects, so the black queen is 1 * 6 + 4 =
// 10. With p = 32 and oversample 8 each drawing is 256 pixels wide and shrinks back to 32.
std::array<PieceCell, 12> glyphCells(const GlyphPieces& glyphs, int p,
                                     const GlyphPieces::Look& whiteLook,
                                     const GlyphPieces::Look& blackLook,
                                     int oversample = kOversample) {
    std::array<PieceCell, 12> cells;
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind)
            cells[size_t(colour * 6 + kind)] = PieceCell::reduce(
                glyphs.draw(kind, p * oversample, colour == 0 ? whiteLook : blackLook),
                oversample);
    return cells;
}

std::array<PieceCell, 12> shapeCells(int p, int oversample) {
    std::array<PieceCell, 12> cells;
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind)
            cells[size_t(colour * 6 + kind)] = PieceCell::reduce(
                PieceShapes::draw(kind, colour == 0, p * oversample), oversample);
    return cells;
}

// The look holds a paint that points back at wood, so wood must outlive the look. The two sides
// use different seeds, which gives them different grain.
GlyphPieces::Look woodenLook(const WoodGrain& wood, bool white) {
    if (white) {
        const QRgb line = qRgb(70, 38, 16);
        return {wood.paint(1), flat(line), flat(line), 0.05, 0.04};
    }
    return {wood.paint(2), flat(qRgb(236, 200, 150)), flat(qRgb(34, 16, 6)), 0.045, 0.03, true};
}

// Snaps every pixel to the nearest of a few colours, so that the palette
// reduction never invents a colour the piece did not have.
QImage snap(QImage img, const std::vector<QRgb>& colours) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, colours[size_t(BmpWriter::nearestIndex(img.pixel(x, y), colours))]);
    return img;
}

} // namespace

// glyphs is kept by reference and must outlive this object. An empty previewDir turns the previews
// off.
PieceSets::PieceSets(const GlyphPieces& glyphs, QString outDir, QString previewDir)
    : glyphs_(glyphs), outDir_(std::move(outDir)), previewDir_(std::move(previewDir)) {}

// A depth of 4 or 1 selects an indexed bitmap with the matching palette, any other value true
// colour. The result is true only if the file was written, reads back at the same size and has no
// holes in its masks; a rejected file still stays in the folder.
bool PieceSets::finish(const QString& name, const QImage& sheet, int bitsPerPixel) {
    const QString path = QDir(outDir_).filePath(name + ".bmp");
    bool ok = false;
    if (bitsPerPixel == 4)
        ok = BmpWriter::writeIndexed(path, sheet, 4, BmpWriter::vgaPalette());
    else if (bitsPerPixel == 1)
        ok = BmpWriter::writeIndexed(path, sheet, 1, BmpWriter::blackWhitePalette());
    else
        ok = BmpWriter::writeTrueColour(path, sheet);
    if (!ok) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    // The preview is made from the file as written, so it shows what the board will load.
    const QImage back(path);
    if (back.isNull() || back.size() != sheet.size()) {
        std::fprintf(stderr, "%s does not read back\n", qPrintable(path));
        return false;
    }
    // Run on the reloaded picture, so a mask damaged by the colour reduction would be caught as
    // well.
    if (const int holes = PieceSheet::enclosedBackground(back); holes > 0) {
        std::fprintf(stderr, "%s: %d background pixels inside the pieces\n", qPrintable(path),
                     holes);
        return false;
    }
    if (!previewDir_.isEmpty()) {
        // A quarter of the sheet's height is the cell size: 160 / 4 = 40 is enlarged three times,
        // 256 / 4 = 64 twice.
        const int zoom = back.height() / 4 <= 40 ? 3 : 2;
        PieceSheet::preview(back, 1).save(QDir(previewDir_).filePath(name + ".png"));
        PieceSheet::preview(back, zoom).save(QDir(previewDir_).filePath(name + "-zoom.png"));
        // The hint window's board colours.
        PieceSheet::preview(back, zoom, qRgb(255, 255, 128), qRgb(128, 64, 0), qRgb(0, 128, 64))
            .save(QDir(previewDir_).filePath(name + "-hint.png"));
    }
    return true;
}

bool PieceSets::writeBuiltIn() {
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    struct Size {
        const char* name;
        int p;
        int bpp;
        double rim;
        double line;
    };
    // Lines of a pixel and a half at least, or they break up in the small cells.
    const Size sizes[] = {{"Size32", 32, 4, 0.055, 0.05},
                          {"Size40", 40, 4, 0.045, 0.04},
                          {"Size64", 64, 1, 0.04, 0.032},
                          {"Size80", 80, 1, 0.035, 0.028}};
    // The rim and line widths are fractions of the cell: 0.05 * 32 gives 1.6 pixels and 0.028 * 80
    // gives 2.24, so the fraction can shrink as the cell grows.
    for (const Size& s : sizes) {
        const GlyphPieces::Look whiteLook{flat(white), flat(black), flat(black), s.rim, s.line};
        const GlyphPieces::Look blackLook{flat(black), flat(white), flat(black),
                                          s.rim,       s.line,      true};
        // The sheet is snapped with its masks already in it. Black and white are in both colour
        // lists, so the mask rows pass through unchanged.
        QImage sheet = PieceSheet::compose(glyphCells(glyphs_, s.p, whiteLook, blackLook));
        if (s.bpp == 4)
            sheet = snap(sheet, {black, qRgb(128, 128, 128), qRgb(192, 192, 192), white});
        else
            sheet = snap(sheet, {black, white});
        if (!finish(s.name, sheet, s.bpp)) return false;
    }
    return true;
}

bool PieceSets::writeWooden() {
    const int p = 36;
    // Named locals, because the paints in the looks point at them until glyphCells has finished
    // drawing.
    const WoodGrain light(WoodGrain::Light), dark(WoodGrain::Dark);
    return finish("Wooden36", PieceSheet::compose(glyphCells(glyphs_, p, woodenLook(light, true),
                                                             woodenLook(dark, false))),
                  24);
}

bool PieceSets::writeShapes() {
    return finish("Shapes32", PieceSheet::compose(shapeCells(32, kOversample)), 24);
}

bool PieceSets::finishLarge(const QString& name, const QImage& sheet) {
    const QString path = QDir(outDir_).filePath(name + ".png");
    if (!sheet.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    const QImage back(path);
    // An unreadable file gives a null image of size 0 x 0, so the size test catches that too. The
    // alpha channel must survive because these sheets have no mask rows.
    if (back.size() != sheet.size() || !back.hasAlphaChannel()) {
        std::fprintf(stderr, "%s does not read back\n", qPrintable(path));
        return false;
    }
    return true;
}

// The && chain stops at the first sheet that fails. Each sheet is 6 * 160 = 960 by 2 * 160 = 320
// pixels.
bool PieceSets::writeLarge() {
    const int p = kLargeSize, n = kLargeOversample;
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    // The lines of the 40-pixel set, which still read at the smallest squares.
    const GlyphPieces::Look whiteLook{flat(white), flat(black), flat(black), 0.045, 0.04};
    const GlyphPieces::Look blackLook{flat(black), flat(white), flat(black), 0.045, 0.04, true};
    const WoodGrain light(WoodGrain::Light), dark(WoodGrain::Dark);
    return finishLarge("StandardLarge",
                       PieceSheet::composeLarge(glyphCells(glyphs_, p, whiteLook, blackLook, n))) &&
           finishLarge("ShapesLarge", PieceSheet::composeLarge(shapeCells(p, n))) &&
           finishLarge("WoodenLarge",
                       PieceSheet::composeLarge(glyphCells(glyphs_, p, woodenLook(light, true),
                                                           woodenLook(dark, false), n)));
}

} // namespace skaki
