#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace skaki {

// Writes uncompressed Windows BMP files byte for byte, so that each file has
// exactly the size its pixel format implies (Qt's own writer picks formats itself).
class BmpWriter {
public:
    // The sixteen colours of the standard VGA palette, in their usual order.
    static std::vector<QRgb> vgaPalette();
    static std::vector<QRgb> blackWhitePalette();

    // Writes img with the given palette (1 or 4 bits per pixel); each pixel
    // becomes the nearest palette entry. Returns false when the file cannot be written.
    static bool writeIndexed(const QString& path, const QImage& img, int bitsPerPixel,
                             const std::vector<QRgb>& palette);
    static bool writeTrueColour(const QString& path, const QImage& img);

    static int nearestIndex(QRgb c, const std::vector<QRgb>& palette);
};

} // namespace skaki
