/*
 * Writes images as uncompressed BMP files, either with a palette or in 24-bit colour. Both writers
 * build the headers first, append the rows from the bottom up and hand the finished bytes to save.
 * Each row is padded to a multiple of four bytes, and the headers depend on the same row size, so
 * the two must be computed alike.
 */
#include "BmpWriter.h"

#include <QFile>

#include <cstdint>

namespace skaki {

namespace {

void put16(QByteArray& b, uint16_t v) {
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}

// Lowest byte first, as BMP requires: 2835 is 0x0B13 and is written as 13 0B 00 00.
void put32(QByteArray& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}

QByteArray headers(int width, int height, int bpp, int rowBytes, int paletteSize) {
    // Pixels follow the 14-byte file header, the 40-byte info header and four bytes per palette
    // entry: at 118 with 16 colours, at 54 without a palette.
    const uint32_t offBits = 14 + 40 + 4 * paletteSize;
    const uint32_t imageBytes = uint32_t(rowBytes) * uint32_t(height);
    QByteArray b;
    b.append("BM");
    put32(b, offBits + imageBytes);
    put32(b, 0);
    put32(b, offBits);
    put32(b, 40);
    put32(b, uint32_t(width));
    put32(b, uint32_t(height)); // positive height: rows stored bottom-up
    put16(b, 1);
    put16(b, uint16_t(bpp));
    put32(b, 0); // BI_RGB
    put32(b, imageBytes);
    put32(b, 2835); // 72 dpi
    put32(b, 2835);
    put32(b, uint32_t(paletteSize));
    put32(b, 0);
    return b;
}

// A short write counts as a failure too; an existing file is replaced.
bool save(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

// The order matters, because pixels are stored as indices into this list.
std::vector<QRgb> BmpWriter::vgaPalette() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

std::vector<QRgb> BmpWriter::blackWhitePalette() {
    return {qRgb(0, 0, 0), qRgb(255, 255, 255)};
}

// Compares squared distances in red, green and blue, ignoring alpha. For (100, 0, 0), black is
// 10000 away and (128, 0, 0) only 784, so the answer is 1. Ties go to the lower index, and an
// empty palette gives 0.
int BmpWriter::nearestIndex(QRgb c, const std::vector<QRgb>& palette) {
    int best = 0;
    long bestDist = -1;
    for (size_t i = 0; i < palette.size(); ++i) {
        const long dr = qRed(c) - qRed(palette[i]);
        const long dg = qGreen(c) - qGreen(palette[i]);
        const long db = qBlue(c) - qBlue(palette[i]);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = int(i);
        }
    }
    return best;
}

// bitsPerPixel must divide 8, and the palette may hold no more colours than that many bits can
// number, or an index would spill into its neighbour's bits.
bool BmpWriter::writeIndexed(const QString& path, const QImage& img, int bitsPerPixel,
                             const std::vector<QRgb>& palette) {
    const int w = img.width(), h = img.height();
    // Rounds the row up to whole 32-bit words: 10 pixels at 4 bits are 40 bits, which take 8
    // bytes.
    const int rowBytes = ((w * bitsPerPixel + 31) / 32) * 4;
    QByteArray b = headers(w, h, bitsPerPixel, rowBytes, int(palette.size()));
    for (QRgb c : palette) {
        // Palette entries are stored as blue, green, red and a zero byte.
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append(char(0));
    }
    const int perByte = 8 / bitsPerPixel;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(rowBytes, 0);
        for (int x = 0; x < w; ++x) {
            const int index = nearestIndex(img.pixel(x, y), palette);
            // At 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0; at 1 bit, pixel 0 is shifted by
            // 7. The OR below relies on the row starting out as zeros.
            const int shift =
                8 - bitsPerPixel * (x % perByte + 1); // leftmost pixel in the high bits
            row[x / perByte] = char(uchar(row[x / perByte]) | (index << shift));
        }
        b.append(row);
    }
    return save(path, b);
}

bool BmpWriter::writeTrueColour(const QString& path, const QImage& img) {
    const int w = img.width(), h = img.height();
    // Five pixels need 15 bytes and get 16; the spare byte stays zero.
    const int rowBytes = ((w * 24 + 31) / 32) * 4;
    QByteArray b = headers(w, h, 24, rowBytes, 0);
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(rowBytes, 0);
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            row[3 * x] = char(qBlue(c));
            row[3 * x + 1] = char(qGreen(c));
            row[3 * x + 2] = char(qRed(c));
        }
        b.append(row);
    }
    return save(path, b);
}

} // namespace skaki
