/*
 * Supplies the twelve piece images for a given square size and pixel ratio. setSource recognises
 * the active picture as one of the program's own sets by its pixels, or else takes the pieces cut
 * from it; forSquare then uses a bitmap that nearly fills the square or has render scale a source,
 * and keeps the result in a cache shared by all boards. setSource has to run first and again for
 * each new picture, since forSquare sees only the key, bitmaps and large picture it left behind.
 */
#include "board/ShownPieces.h"

#include <QCache>

namespace skaki {

namespace {

// The program's own sets: their bitmaps, and the large picture drawn for
// each by the artwork generator. The four built-in bitmaps are one set at
// four sizes.
struct Family {
    const char* Name;
    const char* Large;
    std::vector<const char*> Bitmaps;
};

struct LoadedFamily {
    QString Name;
    QImage Large;
    std::vector<QImage> Bitmaps; // as RGB32, to compare with
    std::vector<ShownPieces::Pieces> Cut;
};

ShownPieces::Pieces Cut(const PieceImageList& list) {
    ShownPieces::Pieces pieces;
    // Anything but a full set of twelve gives pieces left at their defaults.
    if (list.Count() != 12) return pieces;
    pieces.Size = list.Size();
    for (int i = 0; i < 12; ++i)
        pieces.Images[std::size_t(i)] = list.Image(i);
    return pieces;
}

const std::vector<LoadedFamily>& Families() {
    // Loaded on the first call and kept until the program ends, so the pointers FamilyOf returns
    // stay good.
    static const std::vector<LoadedFamily> loaded = [] {
        const Family families[] = {
            {"standard",
             ":/pieces/StandardLarge.png",
             {":/pieces/Size32.bmp", ":/pieces/Size40.bmp", ":/pieces/Size64.bmp",
              ":/pieces/Size80.bmp"}},
            {"shapes", ":/pieces/ShapesLarge.png", {":/pieces/Shapes32.bmp"}},
            {"wooden", ":/pieces/WoodenLarge.png", {":/pieces/Wooden36.bmp"}},
        };
        std::vector<LoadedFamily> out;
        for (const Family& f : families) {
            LoadedFamily family{QString::fromLatin1(f.Name), QImage(QString::fromLatin1(f.Large)),
                                {}, {}};
            for (const char* name : f.Bitmaps) {
                const QImage bitmap(QString::fromLatin1(name));
                // A bitmap that failed to load is null and is skipped here as well.
                if (!PieceImageList::IsValidPieceSet(&bitmap)) continue;
                family.Bitmaps.push_back(bitmap.convertToFormat(QImage::Format_RGB32));
                PieceImageList list;
                int index[12];
                list.Build(bitmap, index);
                family.Cut.push_back(Cut(list));
            }
            out.push_back(std::move(family));
        }
        return out;
    }();
    return loaded;
}

const LoadedFamily* FamilyOf(const QImage& picture) {
    if (picture.isNull()) return nullptr;
    QImage rgb;
    for (const LoadedFamily& family : Families())
        for (const QImage& bitmap : family.Bitmaps) {
            if (bitmap.size() != picture.size()) continue;
            // Comparing images also compares their formats, so the picture is converted as the
            // bitmaps were, once and only when a size matches.
            if (rgb.isNull()) rgb = picture.convertToFormat(QImage::Format_RGB32);
            if (rgb == bitmap) return &family;
        }
    return nullptr;
}

// Renders shared by every board, by set and size; bounded in kibibytes.
QCache<QString, ShownPieces::Pieces>& Rendered() {
    static QCache<QString, ShownPieces::Pieces> cache(48 * 1024);
    return cache;
}

int g_renderCount = 0;

} // namespace

int ShownPieces::RenderCount() {
    return g_renderCount;
}

void ShownPieces::DropRendered() {
    Rendered().clear();
}

int ShownPieces::IndexOf(char piece) {
    // The same order in which PieceImageList::Build numbers its images: 'N' is 1 and 'n' is 7.
    static const char letters[] = "PNBRQKpnbrqk";
    for (int i = 0; i < 12; ++i)
        if (letters[i] == piece) return i;
    return -1;
}

void ShownPieces::setSource(const QImage& active, const PieceImageList& cut) {
    // Without this, forSquare would go on returning the old set's pieces for an unchanged square
    // size.
    m_square = -1;
    m_current = {};
    if (const LoadedFamily* family = FamilyOf(active)) {
        m_key = family->Name;
        m_native = family->Cut;
        m_large = family->Large;
    } else {
        // A picture of the host's own: its copy's key stays while the board holds it.
        m_key = QStringLiteral("picture-%1").arg(active.cacheKey());
        m_native.clear();
        if (cut.Count() == 12) m_native.push_back(Cut(cut));
        m_large = QImage();
    }
    // Ascending by size: forSquare searches from the back for the largest that fits, and render
    // takes the last as the largest.
    std::sort(m_native.begin(), m_native.end(),
              [](const Pieces& a, const Pieces& b) { return a.Size < b.Size; });
}

// The reference is to m_current, so its contents change with the next call for another size or
// ratio, and with setSource.
const ShownPieces::Pieces& ShownPieces::forSquare(int square, qreal ratio) {
    if (square == m_square && ratio == m_ratio) return m_current;
    m_square = square;
    m_ratio = ratio;
    m_current = {};
    if (square <= 0 || m_native.empty()) return m_current;
    // Only at ratio 1 does a bitmap pixel fall on one screen pixel. Of 32, 40, 64 and 80 a square
    // of 70 passes over 80 and takes 64 if the slack is at least 6.
    if (ratio == 1.0) {
        // The set's own bitmap, as it was drawn, where it nearly fills the square.
        for (auto it = m_native.rbegin(); it != m_native.rend(); ++it)
            if (it->Size <= square && it->Size >= square - NativeSlack(square)) {
                m_current = *it;
                return m_current;
            }
    }
    const int device = qRound(square * ratio);
    if (device <= 0) return m_current;
    // Both sizes are in the key: a square of 50 at ratio 1.5 and one of 75 at ratio 1 both need 75
    // device pixels, but differ in Size and ratio.
    const QString key = QStringLiteral("%1/%2/%3").arg(m_key).arg(square).arg(device);
    QCache<QString, Pieces>& cache = Rendered();
    if (const Pieces* done = cache.object(key)) {
        m_current = *done;
        return m_current;
    }
    m_current = render(square, device, ratio);
    // Twelve images at four bytes a pixel: 64 device pixels cost 192 KiB, so 256 such sets fill
    // the cache.
    const qsizetype kib = std::max<qsizetype>(1, 12LL * device * device * 4 / 1024);
    // The cache owns the new copy and may delete it at any insertion, which is why m_current holds
    // its own.
    cache.insert(key, new Pieces(m_current), kib);
    return m_current;
}

// Without a usable large picture this needs m_native to be non-empty, which forSquare has tested.
ShownPieces::Pieces ShownPieces::render(int square, int devicePixels, qreal ratio) const {
    ++g_renderCount;
    Pieces pieces;
    pieces.Size = square;
    // The large picture has six kinds across and two colours down, with no mask rows: at a height
    // of 512 the cells are 256 and image 7 is cut at (256, 256).
    const int large = m_large.height() / 2;
    for (int i = 0; i < 12; ++i) {
        // The large picture when there is one, else the largest bitmap of the set.
        const QImage source = large > 0 && m_large.width() >= 6 * large
                                  ? m_large.copy(i % 6 * large, i / 6 * large, large, large)
                                  : m_native.back().Images[std::size_t(i)];
        QImage image =
            source
                .scaled(devicePixels, devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Makes 75 device pixels at ratio 1.5 draw as 50 logical ones, the size of the square.
        image.setDevicePixelRatio(ratio);
        pieces.Images[std::size_t(i)] = image;
    }
    return pieces;
}

} // namespace skaki
