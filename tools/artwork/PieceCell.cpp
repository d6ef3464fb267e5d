/*
 * Shrinks a large drawing to a small square cell that keeps, for each pixel, an average colour,
 * the covered share and whether it lies inside the silhouette. The reduction fills all three, and
 * the other methods only combine them into images with hard, soft or mixed edges.
 */
#include "PieceCell.h"

namespace skaki {

// The size comes from the width alone, so the drawing must be at least as tall as it is wide; a
// remainder smaller than factor is dropped.
PieceCell PieceCell::reduce(const QImage& drawing, int factor) {
    const QImage src = drawing.convertToFormat(QImage::Format_ARGB32);
    PieceCell cell;
    cell.size_ = src.width() / factor;
    const int n = cell.size_;
    cell.colour_ = QImage(n, n, QImage::Format_RGB32);
    // Uncovered pixels stay white, which shows where a hole is enclosed by the piece.
    cell.colour_.fill(Qt::white);
    cell.coverage_.assign(size_t(n * n), 0.0f);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < factor; ++j) {
                const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y * factor + j));
                for (int i = 0; i < factor; ++i) {
                    const QRgb c = line[x * factor + i];
                    // Weighting by alpha keeps transparent samples from darkening the edge: 16
                    // opaque white samples out of 64 give coverage 0.25, but still pure white.
                    const double w = qAlpha(c) / 255.0;
                    r += qRed(c) * w;
                    g += qGreen(c) * w;
                    b += qBlue(c) * w;
                    a += w;
                }
            }
            cell.coverage_[size_t(y * n + x)] = float(a / (factor * factor));
            if (a > 0)
                cell.colour_.setPixel(x, y,
                                      qRgb(int(r / a + 0.5), int(g / a + 0.5), int(b / a + 0.5)));
        }
    }
    // Pixels that the outside cannot reach through uncovered pixels are inside.
    std::vector<uint8_t> outside(size_t(n * n), 0);
    std::vector<int> stack;
    auto visit = [&](int x, int y) {
        const size_t i = size_t(y * n + x);
        // The range test must come first, because i is no valid index for a position off the grid.
        // Coverage of one half or more stops the fill.
        if (x < 0 || y < 0 || x >= n || y >= n || outside[i] || cell.coverage_[i] >= 0.5f) return;
        outside[i] = 1;
        stack.push_back(int(i));
    };
    for (int k = 0; k < n; ++k) {
        visit(k, 0);
        visit(k, n - 1);
        visit(0, k);
        visit(n - 1, k);
    }
    while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        visit(i % n - 1, i / n);
        visit(i % n + 1, i / n);
        visit(i % n, i / n - 1);
        visit(i % n, i / n + 1);
    }
    cell.inside_.resize(outside.size());
    for (size_t i = 0; i < outside.size(); ++i)
        cell.inside_[i] = !outside[i];
    return cell;
}

QImage PieceCell::masked() const {
    QImage img(size_, size_, QImage::Format_ARGB32);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x)
            img.setPixel(x, y, inside(x, y) ? colour_.pixel(x, y) : qRgba(0, 0, 0, 0));
    return img;
}

QImage PieceCell::smooth() const {
    QImage img(size_, size_, QImage::Format_ARGB32);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const QRgb c = colour_.pixel(x, y);
            img.setPixel(x, y,
                         qRgba(qRed(c), qGreen(c), qBlue(c), int(coverage(x, y) * 255 + 0.5f)));
        }
    return img;
}

QImage PieceCell::solidSmooth() const {
    QImage img(size_, size_, QImage::Format_ARGB32);
    for (int y = 0; y < size_; ++y)
        for (int x = 0; x < size_; ++x) {
            const QRgb c = colour_.pixel(x, y);
            // Inside pixels become fully opaque, holes included, while outside ones keep their
            // faint edge: coverage 0.25 gives alpha 64.
            const int alpha = inside(x, y) ? 255 : int(coverage(x, y) * 255 + 0.5f);
            img.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), alpha));
        }
    return img;
}

} // namespace skaki
