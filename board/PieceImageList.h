#pragma once
// The twelve piece images cut from a piece-set picture, each already made
// transparent where its mask is white, so drawing a piece is one masked copy.

#include <QImage>

#include <vector>

class QPainter;

namespace skaki {

class PieceImageList {
public:
    // A picture is given and has a width and a height.
    static bool Exists(const QImage* picture);
    // 6 × 4 cells: given, non-empty and 2 × width = 3 × height.
    static bool IsValidPieceSet(const QImage* picture);

    // One image of side p from the image cell at (ix, iy) and the mask cell
    // at (mx, my): pixels under exactly white mask pixels become transparent.
    static QImage MaskedCell(const QImage& picture, int ix, int iy, int mx, int my, int p);

    // Rebuilds the list from a picture (cells of side height / 4): white
    // pawn, knight, bishop, rook, queen, king, then black; index[colour * 6
    // + kind] receives each image's number, or -1 when the picture has none.
    void Build(const QImage& picture, int (&index)[12]);

    int Size() const { return m_size; }
    int Count() const { return static_cast<int>(m_images.size()); }
    // A null image for a number outside the list.
    QImage Image(int i) const;
    // Draws image i with its top-left corner at (x, y); any other number draws nothing.
    void Draw(QPainter& canvas, int x, int y, int i) const;

private:
    int m_size = 0;
    std::vector<QImage> m_images;
};

} // namespace skaki
