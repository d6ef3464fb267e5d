#pragma once

#include "GlyphPieces.h"

#include <QByteArray>
#include <QString>

namespace skaki {

// The program's icon: a white knight on a rounded, board-coloured square,
// written as SVG and rendered from that SVG at the usual icon sizes.
class AppIcon {
public:
    static QByteArray svg(const GlyphPieces& glyphs);
    static bool write(const GlyphPieces& glyphs, const QString& dir);
};

} // namespace skaki
