/*
 * Cuts a piece-set picture into twelve images with transparent surroundings and hands them out by
 * number. Build replaces the previous list, passing each image cell and the mask cell below it to
 * MaskedCell; Image and Draw then only look numbers up. Build does not check the proportions,
 * which is left to IsValidPieceSet.
 */
#include "board/PieceImageList.h"

#include <QPainter>

namespace skaki {

bool PieceImageList::Exists(const QImage* picture) {
    return picture && picture->width() != 0 && picture->height() != 0;
}

bool PieceImageList::IsValidPieceSet(const QImage* picture) {
    // Multiplied out so that nothing is rounded: 240 × 160 passes with 480 on both sides.
    return Exists(picture) && 2 * picture->width() == 3 * picture->height();
}

QImage PieceImageList::MaskedCell(const QImage& picture, int ix, int iy, int mx, int my, int p) {
    // copy() fills whatever lies outside the picture with zeros, so a short
    // picture gives dark, opaque pixels there instead of reading past it.
    const QImage image = picture.copy(ix, iy, p, p).convertToFormat(QImage::Format_RGB32);
    const QImage mask = picture.copy(mx, my, p, p).convertToFormat(QImage::Format_RGB32);
    QImage cell(p, p, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < p; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* msk = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(cell.scanLine(y));
        // The mask's top byte is ignored. Kept pixels become fully opaque, where premultiplied and
        // plain colours are equal.
        for (int x = 0; x < p; ++x)
            dst[x] = (msk[x] & 0xFFFFFFu) == 0xFFFFFFu ? 0u : (src[x] | 0xFF000000u);
    }
    return cell;
}

void PieceImageList::Build(const QImage& picture, int (&index)[12]) {
    m_images.clear();
    m_size = picture.height() >> 2;
    for (int& i : index)
        i = -1;
    if (m_size <= 0) return;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int colour = 0; colour < 2; ++colour) {
        for (int kind = 0; kind < 6; ++kind) {
            // With a height of 160 the cells are 40 wide: the black knight (colour 1, kind 1)
            // takes its image at (40, 80), its mask at (40, 120) and index entry 7.
            m_images.push_back(MaskedCell(rgb, kind * m_size, 2 * colour * m_size, kind * m_size,
                                         (2 * colour + 1) * m_size, m_size));
            index[colour * 6 + kind] = Count() - 1;
        }
    }
}

QImage PieceImageList::Image(int i) const {
    return i >= 0 && i < Count() ? m_images[static_cast<std::size_t>(i)] : QImage();
}

void PieceImageList::Draw(QPainter& canvas, int x, int y, int i) const {
    if (i < 0 || i >= Count()) return;
    canvas.drawImage(QPoint(x, y), m_images[static_cast<std::size_t>(i)]);
}

} // namespace skaki
