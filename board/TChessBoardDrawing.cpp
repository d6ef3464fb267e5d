// Drawing of the board onto its canvas: border, labels, frames, squares and
// pieces, and the small repaints that moves and drags use.

#include "board/TChessBoard.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

namespace skaki {

namespace {

QRect ToQRect(const BoardGeometry::Rect& r) {
    return {r.X, r.Y, r.Width, r.Height};
}

} // namespace

// Holds border, squares and pieces only. Marks and the arrow are laid over it in paintEvent, so
// they can change without redrawing the canvas.
const QPixmap& TChessBoard::Canvas() const {
    return m_canvas;
}

void TChessBoard::Paint() {
    // Paint resizes the control, and the resize would ask for Paint again.
    if (m_inPaint) return;
    // While set, the flag also keeps resizeEvent from painting. NormaliseSize must come before
    // Render, which draws with the square size it settles.
    m_inPaint = true;
    NormaliseSize();
    Render();
    m_inPaint = false;
}

// Fits the square to the widget's present size, then shrinks or grows the widget to the exact side
// that square gives, so no strip is left over beside the border.
void TChessBoard::NormaliseSize() {
    m_geometry.SizeOfSquare =
        BoardGeometry::NormalisedSquare(width(), height(), m_geometry.SizeOfBorder);
    const int side = std::max(0, m_geometry.Side());
    if (width() != side || height() != side) resize(side, side);
}

// Returns false, with a null canvas, when the widget has no area. The pixmap is measured in device
// pixels: 360 wide at a ratio of 1.5 needs 540. A newly made pixmap has undefined contents, so
// after a change of size or ratio the caller must draw border, board and pieces again.
bool TChessBoard::PrepareCanvas() {
    const QSize want = size();
    const qreal dpr = devicePixelRatioF();
    if (want.isEmpty()) {
        m_canvas = QPixmap();
        return false;
    }
    if (m_canvas.deviceIndependentSize().toSize() != want || m_canvas.devicePixelRatio() != dpr) {
        m_canvas = QPixmap(want * dpr);
        m_canvas.setDevicePixelRatio(dpr);
    }
    return true;
}

// Each layer covers the one before, so pieces come last. The painter is closed at the end of the
// block, before SyncMarks runs, since a pixmap takes only one active painter at a time.
void TChessBoard::Render() {
    if (PrepareCanvas()) {
        QPainter p(&m_canvas);
        DrawBorder(p);
        DrawBoard(p);
        DrawPieces(p);
    }
    update();
    SyncMarks();
}

// This and the two methods below open their own painter on the canvas. Code that already has one
// open must use the overload taking a painter.
void TChessBoard::DrawBorder() {
    if (m_canvas.isNull()) return;
    QPainter p(&m_canvas);
    DrawBorder(p);
    update();
}

void TChessBoard::DrawBoard() {
    if (m_canvas.isNull()) return;
    QPainter p(&m_canvas);
    DrawBoard(p);
    update();
}

// Draws over what is there without clearing, so a piece that has left its square stays visible
// until the square is painted again.
void TChessBoard::DrawPieces() {
    if (m_canvas.isNull()) return;
    QPainter p(&m_canvas);
    DrawPieces(p);
    update();
}

void TChessBoard::Tile(QPainter& p, const QImage& picture) {
    // Tiles start at the control's corner, so a texture runs on from square
    // to square; the clip region picks what shows.
    const int w = m_canvas.deviceIndependentSize().toSize().width();
    const int h = m_canvas.deviceIndependentSize().toSize().height();
    const int pw = picture.width();
    const int ph = picture.height();
    // Rounds up to whole tiles: a width of 360 with a 100-pixel picture gives 3 + 1 tiles, 400
    // pixels. The division needs a picture that is not empty, hence the BitmapExists test before
    // the calls here.
    p.drawTiledPixmap(QRect(0, 0, (w / pw + 1) * pw, (h / ph + 1) * ph),
                      QPixmap::fromImage(picture));
}

int TChessBoard::CoordFontPoints() const {
    if (m_coordFont.pointSize() > 0) return m_coordFont.pointSize();
    // A font given in pixels: its size in points at the canvas's resolution.
    const int dpi = m_canvas.isNull() ? 96 : m_canvas.logicalDpiY();
    // Adding half the divisor rounds to the nearest point: 10 pixels at 96 dpi is 7.5 points, and
    // (720 + 48) / 96 gives 8.
    return (m_coordFont.pixelSize() * 72 + dpi / 2) / dpi;
}

void TChessBoard::DrawBorder(QPainter& p) {
    const QSize size = m_canvas.deviceIndependentSize().toSize();
    const int W = size.width();
    const int H = size.height();
    const int B = m_geometry.SizeOfBorder;
    const int s = m_geometry.SizeOfSquare;

    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // The ring is the widget less the playing area, so the border can be redrawn alone without
    // wiping squares or pieces.
    const QRegion ring = QRegion(0, 0, W, H) - QRegion(B, B, W - 2 * B, H - 2 * B);
    p.setClipRegion(ring);
    if (BitmapExists(&m_borderBitmap))
        Tile(p, m_borderBitmap);
    else
        p.fillRect(QRect(0, 0, W, H), m_borderColor);

    // Text needs blending again: in Source mode the soft edges of the glyphs would replace the
    // background instead of mixing with it.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setFont(m_coordFont);
    p.setPen(m_coordColor);
    const QFontMetrics metrics(m_coordFont, &m_canvas);
    const char* letters = m_geometry.WhiteOnTop ? "HGFEDCBA" : "ABCDEFGH";
    const int z = CoordFontPoints();
    // With a border of 20, squares of 40 and a 7-point font, d is (13 >> 1) + 1 = 7 and c is 33 >>
    // 1 = 16. The top rank label then starts at x 7, y 0 + 20 + 16 = 36, and its twin on the east
    // side at x 360 - 20 + 7 = 347.
    const int d = ((B - z) >> 1) + 1;
    const int c = (s - z) >> 1;
    const int e = metrics.height() / 4;
    // Labels are placed by their top-left corner; Qt draws text on its baseline.
    const auto text = [&](int x, int y, const QString& t) {
        p.drawText(x, y + metrics.ascent(), t);
    };
    for (int i = 0; i < 8; ++i) {
        // Rows count from the top of the screen: row 0 is rank 8 with White at the bottom and rank
        // 1 with White on top, where the file letters run backwards too.
        const QString rank = QString::number(m_geometry.WhiteOnTop ? i + 1 : 8 - i);
        const QString file = QString(QLatin1Char(letters[i]));
        if (m_displayCoords & West) text(d, i * s + B + c, rank);
        if (m_displayCoords & East) text(W - B + d, i * s + B + c, rank);
        if (m_displayCoords & North) text(i * s + B + c, d - e, file);
        if (m_displayCoords & South) text(i * s + B + c, H - B + d - e, file);
    }

    p.setPen(m_lineStyle);
    p.setBrush(Qt::NoBrush);
    // Both frames take W for their height too: the board is square.
    const QPoint outer[] = {{0, 0}, {W - 1, 0}, {W - 1, W - 1}, {0, W - 1}, {0, 0}};
    // Runs one pixel outside the squares: with W 360 and B 20 they cover 20 to 339 and the frame
    // lies on 19 and 340. It thus stays inside the ring clip, and repainting a square does not
    // touch it.
    const QPoint inner[] = {
        {B - 1, B - 1}, {W - B, B - 1}, {W - B, W - B}, {B - 1, W - B}, {B - 1, B - 1}};
    p.drawPolyline(outer, 5);
    p.drawPolyline(inner, 5);
    p.restore();
}

void TChessBoard::DrawBoard(QPainter& p) {
    const QSize size = m_canvas.deviceIndependentSize().toSize();
    const int W = size.width();
    const int H = size.height();
    const int B = m_geometry.SizeOfBorder;
    const int s = m_geometry.SizeOfSquare;

    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRegion inner(B, B, W - 2 * B, H - 2 * B);
    // One fill per colour: the clip leaves only that colour's 32 cells
    // (screen cells with column + row odd are dark in either orientation).
    for (int pass = 0; pass < 2; ++pass) {
        QRegion cells = inner;
        for (int r = 0; r < 8; ++r)
            for (int j = 0; j < 4; ++j) {
                // Names the cells to take away. In row 0, pass 0 removes columns 0, 2, 4, 6 and
                // leaves the dark ones; pass 1 removes 1, 3, 5, 7 and leaves the light ones. Odd
                // rows swap the two.
                const int c = 2 * j + ((r % 2) ^ pass);
                cells -= QRegion(B + c * s, B + r * s, s, s);
            }
        p.setClipRegion(cells);
        const QImage& picture = pass == 0 ? m_squareDark : m_squareLight;
        if (BitmapExists(&picture))
            Tile(p, picture);
        else
            p.fillRect(QRect(0, 0, W, H), pass == 0 ? m_squareColorDark : m_squareColorLight);
    }
    // The clip still holds only the light cells here; widening it to the playing area lets the
    // lines cross both colours.
    p.setClipRegion(inner);
    DrawGridLines(p);
    p.restore();
}

// Draws all fourteen inner lines in full and relies on the caller's clip to cut them, to the
// playing area in DrawBoard or to one cell in PaintSquare. The outer edges are left to the inner
// frame.
void TChessBoard::DrawGridLines(QPainter& p) {
    if (!m_boardLines) return;
    const QSize size = m_canvas.deviceIndependentSize().toSize();
    const int W = size.width();
    const int H = size.height();
    const int o = m_geometry.SizeOfBorder;
    const int s = m_geometry.SizeOfSquare;
    // Black in the width and style of the frame lines.
    QPen pen = m_lineStyle;
    pen.setColor(Qt::black);
    p.setPen(pen);
    for (int i = 1; i <= 7; ++i) {
        p.drawLine(o + i * s, o, o + i * s, H - o);
        p.drawLine(o, o + i * s, W - o, o + i * s);
    }
}

void TChessBoard::DrawPieces(QPainter& p) {
    const char* pos = PosBuf();
    // The position buffer is indexed from 1 to 64, with a space for an empty square.
    for (int q = 1; q <= 64; ++q)
        if (pos[q] != ' ') DrawPiece(p, static_cast<Square>(q), pos[q]);
}

// The canvas's own ratio counts, not the widget's, because the pieces are painted there. The two
// can differ after a move to another screen, until the next paint event rebuilds the canvas.
const ShownPieces::Pieces& TChessBoard::Shown() {
    const qreal ratio = m_canvas.isNull() ? devicePixelRatioF() : m_canvas.devicePixelRatio();
    return m_shownPieces.forSquare(m_geometry.SizeOfSquare, ratio);
}

int TChessBoard::ShownPieceSize() {
    return Shown().Size;
}

QImage TChessBoard::ShownPieceImage(char piece) {
    const int i = ShownPieces::IndexOf(piece);
    return i < 0 ? QImage() : Shown().Images[std::size_t(i)];
}

void TChessBoard::DrawPiece(QPainter& p, Square q, char piece) {
    const int i = ShownPieces::IndexOf(piece);
    const ShownPieces::Pieces& shown = Shown();
    // IndexOf gives -1 for a character that is no piece, so this test must come before the index
    // is used.
    if (i < 0 || shown.Images[std::size_t(i)].isNull()) return;
    const BoardGeometry::Rect cell = m_geometry.CellRect(q);
    const int offset = m_geometry.PieceOffset(shown.Size);
    p.drawImage(QPoint(cell.X + offset, cell.Y + offset), shown.Images[std::size_t(i)]);
}

// Adds the piece over the present square without clearing it; a caller replacing a piece calls
// ClearSquare first. Only the piece's own rectangle is sent for repaint.
void TChessBoard::DrawPiece(Square q, char piece) {
    if (q < A8 || q > H1 || m_canvas.isNull()) return;
    {
        QPainter p(&m_canvas);
        DrawPiece(p, q, piece);
    }
    const BoardGeometry::Rect cell = m_geometry.CellRect(q);
    const int size = Shown().Size;
    const int offset = m_geometry.PieceOffset(size);
    update(QRect(cell.X + offset, cell.Y + offset, size, size));
    SyncMarks();
}

// Repaints one empty cell to match what DrawBoard painted there. Tile starts from the widget's
// corner, not the cell's, so the texture joins its neighbours, and the grid lines are restored
// because the fill has covered them.
void TChessBoard::PaintSquare(QPainter& p, Square q) {
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const QRect cell = ToQRect(m_geometry.CellRect(q));
    p.setClipRect(cell);
    const bool light = ColorOfSquare(q) == 1;
    const QImage& picture = light ? m_squareLight : m_squareDark;
    if (BitmapExists(&picture))
        Tile(p, picture);
    else
        p.fillRect(cell, light ? m_squareColorLight : m_squareColorDark);
    DrawGridLines(p);
    p.restore();
}

void TChessBoard::ClearSquare(Square q) {
    if (q < A8 || q > H1 || m_canvas.isNull()) return;
    {
        QPainter p(&m_canvas);
        PaintSquare(p, q);
    }
    update(ToQRect(m_geometry.CellRect(q)));
    SyncMarks();
}

// Expects the model to hold the new position already and compares it with the old buffer. An
// ordinary move redraws two squares, castling four. The square is cleared even when another piece
// arrives, as in a capture, or the old one would show around it.
void TChessBoard::UpdateChessBoard(const char* previous) {
    if (!previous) return;
    const char* pos = PosBuf();
    for (int q = 1; q <= 64; ++q) {
        if (previous[q] == pos[q]) continue;
        ClearSquare(static_cast<Square>(q));
        if (pos[q] != ' ') DrawPiece(static_cast<Square>(q), pos[q]);
    }
    SyncMarks(); // the last move changes even where no square does
}

void TChessBoard::SquareChanged(Square q) {
    ClearSquare(q);
    const char piece = PosBuf()[q];
    if (piece != ' ') DrawPiece(q, piece);
    NotifySquareChanged(q);
}

// A null previous means there is nothing to compare with: the whole board is painted and all 64
// squares are reported to the screen reader. Reports follow the drawing, so the canvas is current
// when they go out.
void TChessBoard::PositionChanged(const char* previous) {
    if (previous)
        UpdateChessBoard(previous);
    else
        Paint();
    for (int q = A8; q <= H1; ++q)
        if (!previous || previous[q] != PosBuf()[q]) NotifySquareChanged(static_cast<Square>(q));
}

void TChessBoard::paintEvent(QPaintEvent* e) {
    if (m_canvas.isNull()) return;
    // Draws directly instead of calling Paint, which could resize the widget and would ask for
    // another update in the middle of a paint event.
    if (m_canvas.devicePixelRatio() != devicePixelRatioF()) {
        // The window moved to a screen of another density: draw anew, same size.
        if (PrepareCanvas()) {
            QPainter canvas(&m_canvas);
            DrawBorder(canvas);
            DrawBoard(canvas);
            DrawPieces(canvas);
        }
    }
    QPainter p(this);
    // Only the exposed region is refreshed. Marks go over the canvas, pieces included, and the
    // arrow goes over both.
    p.setClipRegion(e->region());
    p.drawPixmap(QPoint(0, 0), m_canvas);
    DrawMarks(p, e->region());
    DrawArrow(p);
}

void TChessBoard::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // During Paint the resize comes from NormaliseSize, and the Render that follows already draws
    // at the new size.
    if (!m_inPaint) Paint();
}

} // namespace skaki
