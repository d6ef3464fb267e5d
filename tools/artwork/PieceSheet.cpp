/*
 * Arranges twelve piece cells into one picture and inspects finished pictures. The small format
 * keeps colours and masks in separate rows, while the large one carries an alpha channel instead.
 * The preview and the hole check take the cell size as a quarter of the sheet's height, so they
 * need the four-row format.
 */
#include "PieceSheet.h"

#include <QPainter>

#include <vector>

namespace skaki {

QImage PieceSheet::compose(const std::array<PieceCell, 12>& cells) {
    // The first cell sets p for all twelve, so the cells must share one size. At p = 32 the black
    // queen lands at (128, 64) and her mask at (128, 96).
    const int p = cells[0].size();
    QImage sheet(6 * p, 4 * p, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind) {
            const PieceCell& cell = cells[size_t(colour * 6 + kind)];
            for (int y = 0; y < p; ++y)
                for (int x = 0; x < p; ++x) {
                    const bool in = cell.inside(x, y);
                    sheet.setPixel(kind * p + x, 2 * colour * p + y,
                                   in ? cell.colour(x, y) : qRgb(255, 255, 255));
                    sheet.setPixel(kind * p + x, (2 * colour + 1) * p + y,
                                   in ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
                }
        }
    return sheet;
}

QImage PieceSheet::composeLarge(const std::array<PieceCell, 12>& cells) {
    const int p = cells[0].size();
    QImage sheet(6 * p, 2 * p, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    // Source mode copies each pixel with its alpha instead of blending it with what is already
    // there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int colour = 0; colour < 2; ++colour)
        for (int kind = 0; kind < 6; ++kind)
            painter.drawImage(kind * p, colour * p, cells[size_t(colour * 6 + kind)].solidSmooth());
    return sheet;
}

QImage PieceSheet::preview(const QImage& sheet, int zoom, QRgb light, QRgb dark, QRgb frame) {
    const int p = sheet.height() / 4;
    const int border = 8;
    // Two rows per colour so that every piece is seen on both square colours.
    QImage out(12 * p + 2 * border, 4 * p + 2 * border, QImage::Format_RGB32);
    out.fill(frame);
    for (int row = 0; row < 4; ++row) {
        const int colour = row / 2;
        for (int col = 0; col < 12; ++col) {
            const int kind = col % 6;
            // Columns c and c + 6 show the same kind on the same square colour, as 6 is even; the
            // second row of each side flips it.
            const bool onLight = (row + col) % 2 == 0;
            const int ox = border + col * p, oy = border + row * p;
            for (int y = 0; y < p; ++y)
                for (int x = 0; x < p; ++x) {
                    const QRgb m = sheet.pixel(kind * p + x, (2 * colour + 1) * p + y);
                    // The alpha byte is dropped before comparing, and anything but exact white
                    // counts as piece.
                    const bool piece = (m & 0xffffff) != 0xffffff;
                    out.setPixel(ox + x, oy + y,
                                 piece ? sheet.pixel(kind * p + x, 2 * colour * p + y)
                                       : (onLight ? light : dark));
                }
        }
    }
    return zoom == 1 ? out
                     : out.scaled(out.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Floods the background of each mask cell from its four edges and counts the background pixels
// left unreached. Steps go sideways, up and down but not diagonally, so a pixel joined to the
// outside only at a corner counts as enclosed.
int PieceSheet::enclosedBackground(const QImage& sheet) {
    const int p = sheet.height() / 4;
    int enclosed = 0;
    for (int row : {1, 3})
        for (int kind = 0; kind < 6; ++kind) {
            auto background = [&](int x, int y) {
                return (sheet.pixel(kind * p + x, row * p + y) & 0xffffff) == 0xffffff;
            };
            std::vector<uint8_t> seen(size_t(p * p), 0);
            std::vector<int> stack;
            auto visit = [&](int x, int y) {
                // The range tests come first, since they guard the index into seen and the pixel
                // read. Marking before the push keeps a pixel from being stacked twice.
                if (x < 0 || y < 0 || x >= p || y >= p || seen[size_t(y * p + x)] ||
                    !background(x, y))
                    return;
                seen[size_t(y * p + x)] = 1;
                stack.push_back(y * p + x);
            };
            for (int k = 0; k < p; ++k) {
                visit(k, 0);
                visit(k, p - 1);
                visit(0, k);
                visit(p - 1, k);
            }
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                visit(i % p - 1, i / p);
                visit(i % p + 1, i / p);
                visit(i % p, i / p - 1);
                visit(i % p, i / p + 1);
            }
            for (int y = 0; y < p; ++y)
                for (int x = 0; x < p; ++x)
                    enclosed += background(x, y) && !seen[size_t(y * p + x)];
        }
    return enclosed;
}

} // namespace skaki
