// Draws every picture the program carries and writes them under a resources folder.
#include "GlyphPieces.h"
#include "PieceSets.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: skaki-artwork RESOURCES-DIR [PREVIEW-DIR]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString preview = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const char* sub : {"pieces", "captured", "icons/menu", "icons/toolbar", "icons/movelist",
                            "icons/status", "cursors", "app"})
        out.mkpath(sub);
    if (!preview.isEmpty()) QDir().mkpath(preview);

    const GlyphPieces glyphs(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    if (!glyphs.isValid()) {
        std::fprintf(stderr, "the chess symbols of DejaVu Sans are missing (fonts-dejavu-core)\n");
        return 1;
    }
    PieceSets sets(glyphs, out.filePath("pieces"), preview);
    const bool ok = sets.writeBuiltIn() && sets.writeWooden() && sets.writeShapes();
    return ok ? 0 : 1;
}
