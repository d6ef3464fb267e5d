#pragma once

#include "GlyphPieces.h"

#include <QString>

namespace skaki {

// Writes the six piece-set pictures: the four built-in sizes, the geometric
// set and the wooden set, with previews when a preview folder is given.
class PieceSets {
public:
    PieceSets(const GlyphPieces& glyphs, QString outDir, QString previewDir);

    bool writeBuiltIn();
    bool writeWooden();
    bool writeShapes();
    // The three sets once more, large and smooth, for the board to reduce.
    bool writeLarge();

private:
    bool finish(const QString& name, const QImage& sheet, int bitsPerPixel);
    bool finishLarge(const QString& name, const QImage& sheet);

    const GlyphPieces& glyphs_;
    QString outDir_;
    QString previewDir_;
};

} // namespace skaki
