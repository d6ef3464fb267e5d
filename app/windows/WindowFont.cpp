/*
 * Scales design pixel sizes by the application font's resolved pixel size over 12, so under a
 * 16-pixel font a designed 9 becomes 12.
 */
#include "WindowFont.h"

#include <QApplication>
#include <QFontInfo>

namespace {
constexpr double DesignFontPixels = 12.0;
}

int scaledPixels(int designPixels) {
    const int appPixels = QFontInfo(QApplication::font()).pixelSize();
    return qRound(designPixels * appPixels / DesignFontPixels);
}

QFont windowFont(int designPixels, bool bold) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(scaledPixels(designPixels));
    f.setBold(bold);
    return f;
}
