/*
 * Draws each of the five piece kinds once from its solid symbol at 256 × 256, reduces it to 32 ×
 * 32 and turns every pixel into pure black or white. The same pass fills two images that are exact
 * inverses, and each is saved as a one-bit file in the given directory.
 */
#include "CapturedPieces.h"

#include "BmpWriter.h"
#include "PieceCell.h"

#include <QDir>

namespace skaki {

bool CapturedPieces::write(const GlyphPieces& glyphs, const QString& dir) {
    static const char* const kNames[5] = {"PAWN", "KNIGHT", "BISHOP", "ROOK", "QUEEN"};
    const GlyphPieces::Paint white = [](double, double, const QRectF&) {
        return qRgb(255, 255, 255);
    };
    const GlyphPieces::Paint black = [](double, double, const QRectF&) { return qRgb(0, 0, 0); };
    const GlyphPieces::Look look{black, white, black, 0.055, 0.05, true};
    for (int kind = 0; kind < 5; ++kind) {
        const PieceCell cell = PieceCell::reduce(glyphs.draw(kind, 32 * 8, look), 8);
        // The white piece on black is the black piece on white inverted: its
        // inner lines come out dark, its rim merges into the background.
        QImage onWhite(32, 32, QImage::Format_RGB32), onBlack(32, 32, QImage::Format_RGB32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // Averaging leaves greys along the lines: a pixel three quarters black comes out
                // near 64 and counts as dark.
                const bool dark = cell.inside(x, y) && qGray(cell.colour(x, y)) < 128;
                onWhite.setPixel(x, y, dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                onBlack.setPixel(x, y, dark ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            }
        const QString base = QDir(dir).filePath(QString::fromLatin1(kNames[kind]));
        // The first failed write ends the loop; files written before it stay.
        if (!BmpWriter::writeIndexed(base + "B.bmp", onWhite, 1, BmpWriter::blackWhitePalette()) ||
            !BmpWriter::writeIndexed(base + "W.bmp", onBlack, 1, BmpWriter::blackWhitePalette()))
            return false;
    }
    return true;
}

} // namespace skaki
