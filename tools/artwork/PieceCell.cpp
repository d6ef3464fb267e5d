#include "PieceCell.h"

PieceCell PieceCell::reduce(const QImage& drawing, int factor) {
    const QImage src = drawing.convertToFormat(QImage::Format_ARGB32);
    PieceCell cell;
    cell.size_ = src.width() / factor;
    const int n = cell.size_;
    cell.colour_ = QImage(n, n, QImage::Format_RGB32);
    cell.colour_.fill(Qt::white);
    cell.coverage_.assign(size_t(n * n), 0.0f);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < factor; ++j) {
                const QRgb* line = reinterpret_cast<const QRgb*>(src.constScanLine(y * factor + j));
                for (int i = 0; i < factor; ++i) {
                    const QRgb c = line[x * factor + i];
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
