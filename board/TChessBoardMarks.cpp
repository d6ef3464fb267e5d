// Marks over the squares: the last move's two squares, the selected piece,
// the legal targets of a held piece, a king in check, and an arrow. They are
// drawn over the canvas in the paint event, so changing them repaints only
// their squares and the canvas keeps the plain board.

#include "board/TChessBoard.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>

#include <cmath>
#include <cstring>

namespace skaki {

namespace {

QRect ToQRect(const BoardGeometry::Rect& r) {
    return {r.X, r.Y, r.Width, r.Height};
}

bool OnBoard(Square q) {
    return q >= A8 && q <= H1;
}

// A frame of width w along the inside of rect.
void Frame(QPainter& p, const QRect& rect, int w, const QColor& color) {
    p.fillRect(QRect(rect.left(), rect.top(), rect.width(), w), color);
    p.fillRect(QRect(rect.left(), rect.bottom() - w + 1, rect.width(), w), color);
    p.fillRect(QRect(rect.left(), rect.top() + w, w, rect.height() - 2 * w), color);
    p.fillRect(QRect(rect.right() - w + 1, rect.top() + w, w, rect.height() - 2 * w), color);
}

const QColor LastMoveColor{222, 184, 40};
const QColor SelectedColor{30, 110, 220};
const QColor TargetColor{30, 150, 60, 190};
// The keyboard cursor: magenta with a black edge, unlike every other mark and
// seen on light and dark squares alike.
const QColor CursorColor{230, 0, 230};
const QColor CheckColor{220, 20, 20};
const QColor ArrowColor{20, 120, 230, 200};

} // namespace

std::uint8_t TChessBoard::Marks(Square q) const {
    return OnBoard(q) ? m_marks[q] : 0;
}

void TChessBoard::setShowLastMove(bool value) {
    m_showLastMove = value;
    SyncMarks();
}

void TChessBoard::setShowLegalTargets(bool value) {
    m_showLegalTargets = value;
    SyncMarks();
}

void TChessBoard::setShowCheck(bool value) {
    m_showCheck = value;
    SyncMarks();
}

Square TChessBoard::KingInCheck() const {
    const char king = WhiteToMove() ? 'K' : 'k';
    const void* found = std::memchr(PosBuf() + 1, king, 64);
    if (!found) return None;
    const auto sq = static_cast<Square>(static_cast<const char*>(found) - PosBuf());
    const bool check = WhiteToMove() ? WhiteInCheckAfter(sq, sq) : BlackInCheckAfter(sq, sq);
    return check ? sq : None;
}

void TChessBoard::SyncMarks() {
    // A selection lasts only as long as the position it was made in.
    if (m_selected != None && m_selectedAt != PositionKey()) DropSelection();

    std::array<std::uint8_t, PosBufSize> want{};
    if (m_showLastMove) {
        // The slot before the current one holds the move that led here.
        const bool white = WhiteToMove();
        const MoveInfo last = GetMove(white ? CurrentMove() - 1 : CurrentMove(), !white);
        if (OnBoard(last.OldSq) && OnBoard(last.NewSq)) {
            want[last.OldSq] |= MarkLastMove;
            want[last.NewSq] |= MarkLastMove;
        }
    }
    if (m_showCheck)
        if (const Square king = KingInCheck(); king != None) want[king] |= MarkCheck;
    if (m_selected != None) want[m_selected] |= MarkSelected;
    Square held = m_selected;
    if (held == None && (m_dragState == DragState::Armed || m_dragState == DragState::Dragging))
        held = m_dragFromSquare;
    if (m_showLegalTargets && OnBoard(held))
        for (int t = A8; t <= H1; ++t)
            if (MoveIsLegal(held, static_cast<Square>(t))) want[t] |= MarkTarget;
    if (CursorShown()) want[m_cursor] |= MarkCursor;

    for (int q = A8; q <= H1; ++q)
        if (want[q] != m_marks[q]) update(ToQRect(m_geometry.CellRect(static_cast<Square>(q))));
    m_marks = want;
}

void TChessBoard::DrawMarks(QPainter& p, const QRegion& region) const {
    const int s = m_geometry.SizeOfSquare;
    const int w = std::max(2, s / 14);
    for (int q = A8; q <= H1; ++q) {
        const std::uint8_t marks = m_marks[q];
        if (!marks) continue;
        const QRect cell = ToQRect(m_geometry.CellRect(static_cast<Square>(q)));
        if (!region.intersects(cell)) continue;
        if (marks & MarkCheck) {
            // A red glow from the edges, the king left to show in the middle,
            // and a ring where the last move's would be (never on a king in check).
            QRadialGradient glow(QPointF(cell.center()) + QPointF(0.5, 0.5), cell.width() * 0.75);
            glow.setColorAt(0.0, QColor(255, 0, 0, 0));
            glow.setColorAt(0.35, QColor(255, 0, 0, 0));
            glow.setColorAt(0.55, QColor(255, 0, 0, 50));
            glow.setColorAt(1.0, QColor(255, 0, 0, 220));
            p.fillRect(cell, glow);
            Frame(p, cell, w, CheckColor);
        }
        // Outer ring: the last move; inside it the selection or a target.
        if (marks & MarkLastMove) Frame(p, cell, w, LastMoveColor);
        const QRect inner = cell.adjusted(w, w, -w, -w);
        if (marks & MarkSelected) Frame(p, inner, w + 1, SelectedColor);
        if (marks & MarkTarget) {
            if (PosBuf()[q] == ' ') {
                const int d = std::max(4, s / 4);
                p.save();
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(TargetColor);
                p.drawEllipse(
                    QRect(cell.center().x() - d / 2 + 1, cell.center().y() - d / 2 + 1, d, d));
                p.restore();
            } else {
                Frame(p, inner, w, TargetColor); // a capture
            }
        }
        // Over the others at the cell's edge, the ring a user looks for.
        if (marks & MarkCursor) {
            Frame(p, cell, w + 1, CursorColor);
            Frame(p, cell.adjusted(w + 1, w + 1, -w - 1, -w - 1), 1, Qt::black);
        }
    }
}

void TChessBoard::setArrow(Square from, Square to) {
    if (!OnBoard(from) || !OnBoard(to) || from == to) from = to = None;
    if (from == m_arrowFrom && to == m_arrowTo) return;
    update(ArrowRect());
    m_arrowFrom = from;
    m_arrowTo = to;
    update(ArrowRect());
}

QRect TChessBoard::ArrowRect() const {
    if (m_arrowFrom == None) return {};
    return ToQRect(m_geometry.CellRect(m_arrowFrom))
        .united(ToQRect(m_geometry.CellRect(m_arrowTo)));
}

void TChessBoard::DrawArrow(QPainter& p) const {
    if (m_arrowFrom == None) return;
    const QPointF from = ToQRect(m_geometry.CellRect(m_arrowFrom)).center();
    const QPointF to = ToQRect(m_geometry.CellRect(m_arrowTo)).center();
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length < 1) return;
    const QPointF along = d / length, across(-along.y(), along.x());
    const double s = m_geometry.SizeOfSquare;
    const double shaft = std::max(2.0, s / 8), head = std::max(6.0, s / 2.6);
    // From the middle of the piece's square to the head's point in the
    // middle of its target, as one shape, so its overlap never doubles.
    const QPointF base = to - along * head;
    QPainterPath arrow;
    arrow.moveTo(from + across * (shaft / 2));
    arrow.lineTo(base + across * (shaft / 2));
    arrow.lineTo(base + across * (head / 2));
    arrow.lineTo(to);
    arrow.lineTo(base - across * (head / 2));
    arrow.lineTo(base - across * (shaft / 2));
    arrow.lineTo(from - across * (shaft / 2));
    arrow.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ArrowColor);
    p.drawPath(arrow);
    p.restore();
}

} // namespace skaki
