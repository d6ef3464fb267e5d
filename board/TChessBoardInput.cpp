// Mouse input of the board: the corner grip that resizes it, dragging a
// piece from its square to another one, clicking a piece and then its
// target, and asking which piece a promoting pawn becomes.

#include "board/TChessBoard.h"

#include "board/DragImage.h"
#include "board/PromotionChooser.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <cstdlib>

namespace skaki {

namespace {

// The pointer must travel this far before a press becomes a drag.
constexpr int DragThreshold = 5;

bool IsSizingCursor(Qt::CursorShape shape) {
    return shape == Qt::SizeFDiagCursor || shape == Qt::SizeVerCursor || shape == Qt::SizeHorCursor;
}

} // namespace

void TChessBoard::mousePressEvent(QMouseEvent* e) {
    e->accept();
    // A second button during a drag changes nothing; the drag goes on.
    if (m_dragState != DragState::Idle) return;
    if (m_keyboardInUse) { // the mouse takes over: the cursor goes
        m_keyboardInUse = false;
        SyncMarks();
    }
    const QPoint pos = e->position().toPoint();
    // The grip takes hold on the press: a quick hand leaves its few pixels
    // with the first move.
    if (m_resizable && BoardGeometry::InGrip(pos.x(), pos.y(), width(), height())) {
        m_resizing = true;
        return;
    }
    const Square q = WindowToSquare(pos.x(), pos.y());
    const bool onBoard = q >= A8 && q <= H1;
    SyncMarks(); // drops a selection the position has outrun
    if (onBoard && m_selected != None && q != m_selected && MoveIsLegal(m_selected, q)) {
        m_aimedSquare = q;
        m_dragState = DragState::Aiming;
        return;
    }
    // A click anywhere else drops the selection; a press on a piece may
    // still become a drag or a new selection.
    m_pressDeselects = onBoard && q == m_selected;
    DropSelection();
    if (onBoard && PosBuf()[q] != ' ') {
        m_dragFromSquare = q;
        m_pressPos = pos;
        m_dragState = DragState::Armed;
    }
    SyncMarks();
}

void TChessBoard::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    const QPoint pos = e->position().toPoint();
    switch (m_dragState) {
    case DragState::Idle:
        ResizeOnMouseMove(e);
        break;
    case DragState::Aiming:
        if (e->buttons() == Qt::NoButton) m_dragState = DragState::Idle; // release lost
        return;
    case DragState::Armed:
        if (std::abs(pos.x() - m_pressPos.x()) >= DragThreshold ||
            std::abs(pos.y() - m_pressPos.y()) >= DragThreshold) {
            m_dragState = DragState::Dragging;
            DragTo(pos);
        }
        break;
    case DragState::Dragging:
        DragTo(pos);
        break;
    }
    // The release went elsewhere (a grab taken away): end as a refused drop.
    if (m_dragState != DragState::Idle && e->buttons() == Qt::NoButton) DragCanceled();
}

void TChessBoard::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    m_resizing = false;
    const QPoint pos = e->position().toPoint();
    switch (m_dragState) {
    case DragState::Idle:
        break;
    case DragState::Aiming: {
        m_dragState = DragState::Idle;
        const Square from = m_selected;
        const Square to = m_aimedSquare;
        DropSelection();
        if (WindowToSquare(pos.x(), pos.y()) == to) PlayUserMove(from, to);
        SyncMarks();
        break;
    }
    case DragState::Armed: { // a plain click
        // Selected first, so that its marks stay on through the redraw.
        if (!m_pressDeselects && HasLegalMove(m_dragFromSquare)) Select(m_dragFromSquare);
        DragCanceled(); // its redraw shows the marks
        break;
    }
    case DragState::Dragging:
        DragTo(pos);
        if (m_accept && rect().contains(pos))
            DragDrop(pos.x(), pos.y());
        else
            DragCanceled();
        break;
    }
}

void TChessBoard::hideEvent(QHideEvent* e) {
    // A board that disappears mid-drag gets no release: put the piece back.
    if (m_dragState == DragState::Aiming)
        m_dragState = DragState::Idle;
    else if (m_dragState != DragState::Idle)
        DragCanceled();
    DropSelection();
    SyncMarks();
    QWidget::hideEvent(e);
}

void TChessBoard::ResizeOnMouseMove(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (!IsSizingCursor(cursor().shape())) SavedCursor() = cursor();
    if (m_resizable && BoardGeometry::InGrip(pos.x(), pos.y(), width(), height())) {
        setCursor(Qt::SizeFDiagCursor);
        if (e->buttons() & Qt::LeftButton) m_resizing = true;
    } else if (m_resizable && !m_resizing) {
        setCursor(SavedCursor());
    }
    if (m_resizable && m_resizing) {
        const int v =
            BoardGeometry::ResizeTarget(pos.x(), pos.y(), m_resizeMinSize, m_resizeMaxSize);
        // Only the width: the next Paint averages it with the height, so the
        // board follows the pointer over a few moves.
        if (v != width()) resize(v, height());
    }
}

QPoint TChessBoard::DragImagePos(QPoint pos) const {
    const int h = m_geometry.SizeOfSquare / 2;
    return mapTo(window(), pos) - QPoint(h, h);
}

void TChessBoard::DragTo(QPoint pos) {
    if (rect().contains(pos)) {
        DragOver(pos.x(), pos.y());
    } else {
        m_accept = false;
        // Off the board the lifted piece still follows the pointer over the window.
        if (m_lifted && m_dragImage) m_dragImage->MoveTo(DragImagePos(pos));
    }
    ShowDragCursor(m_accept);
}

void TChessBoard::DragOver(int X, int Y) {
    const Square t = WindowToSquare(X, Y);
    const QPoint at = DragImagePos(QPoint(X, Y));
    if (!m_lifted) {
        m_lifted = true;
        ClearSquare(m_dragFromSquare);
        // The board may have moved to another window since the last drag.
        if (m_dragImage && m_dragImage->parentWidget() != window()) delete m_dragImage.data();
        if (!m_dragImage) m_dragImage = new DragImage(window());
        m_dragImage->ShowAt(ShownPieceImage(PosBuf()[m_dragFromSquare]), at);
    }
    m_dragImage->MoveTo(at);
    m_accept = MoveIsLegal(m_dragFromSquare, t) || t == m_dragFromSquare;
}

void TChessBoard::DragDrop(int X, int Y) {
    const Square from = m_dragFromSquare;
    EndImageDrag();
    const Square t = WindowToSquare(X, Y);
    if (t == from)
        DrawPiece(from, PosBuf()[from]);
    else
        PlayUserMove(from, t);
}

void TChessBoard::DragCanceled() {
    const Square from = m_dragFromSquare;
    EndImageDrag();
    DrawPiece(from, PosBuf()[from]);
    if (OnIllegalMove) OnIllegalMove(m_model, from);
}

void TChessBoard::EndImageDrag() {
    // Back to idle before any redraw or event, which may start another drag.
    m_dragState = DragState::Idle;
    m_lifted = false;
    m_accept = false;
    if (m_dragImage) m_dragImage->hide();
    if (m_cursorOverridden) {
        m_cursorOverridden = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

void TChessBoard::ShowDragCursor(bool accept) {
    const QCursor cursor = accept ? m_dragCursor : QCursor(Qt::ForbiddenCursor);
    if (m_cursorOverridden) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        m_cursorOverridden = true;
        QGuiApplication::setOverrideCursor(cursor);
    }
}

// --- Click to move and promotion ------------------------------------------

void TChessBoard::PlayMove(Square from, Square to, char promotion) {
    DropSelection();
    if (promotion)
        MovePromotingTo(from, to, promotion);
    else
        PlayUserMove(from, to);
    SyncMarks();
}

void TChessBoard::PlayUserMove(Square from, Square to) {
    const char piece = PosBuf()[from];
    const bool promotes = (piece == 'P' && YPos(to) == 8) || (piece == 'p' && YPos(to) == 1);
    if (promotes && MoveIsLegal(from, to))
        AskPromotion(from, to);
    else
        Move(from, to);
}

void TChessBoard::AskPromotion(Square from, Square to) {
    // A drop left the square of the lifted pawn bare: the pawn waits there.
    DrawPiece(from, PosBuf()[from]);
    DiscardChooser();
    auto* chooser =
        new PromotionChooser(m_pieceImages, PieceImageIndex, PosBuf()[from] == 'P', this);
    // Nothing else may move meanwhile; the clocks and the engine carry on.
    chooser->setWindowModality(Qt::ApplicationModal);
    m_chooser = chooser;
    const std::string key = PositionKey();
    connect(chooser, &QDialog::finished, this, [this, chooser, from, to, key] {
        if (m_chooser == chooser) m_chooser = nullptr;
        chooser->deleteLater();
        // A game opened or a move taken back meanwhile leaves it unplayed.
        if (PositionKey() == key) MovePromotingTo(from, to, chooser->Piece());
        SyncMarks();
    });
    // Beside the promotion square, inside the screen.
    const BoardGeometry::Rect cell = m_geometry.CellRect(to);
    QPoint at = mapToGlobal(QPoint(cell.X + cell.Width, cell.Y));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        at.setX(std::clamp(at.x(), area.left(),
                           std::max(area.left(), area.right() - chooser->width())));
        at.setY(std::clamp(at.y(), area.top(),
                           std::max(area.top(), area.bottom() - chooser->height())));
    }
    chooser->move(at);
    chooser->open();
}

void TChessBoard::DiscardChooser() {
    if (!m_chooser) return;
    // Without its answer: a dialog may report "finished" while it is destroyed.
    disconnect(m_chooser, nullptr, this, nullptr);
    delete m_chooser.data();
}

PromotionChooser* TChessBoard::PendingPromotion() const {
    return m_chooser.data();
}

void TChessBoard::Select(Square q) {
    m_selected = q;
    m_selectedAt = PositionKey();
}

void TChessBoard::DropSelection() {
    m_selected = None;
    m_selectedAt.clear();
}

bool TChessBoard::HasLegalMove(Square q) const {
    if (q < A8 || q > H1) return false;
    for (int t = A8; t <= H1; ++t)
        if (MoveIsLegal(q, static_cast<Square>(t))) return true;
    return false;
}

} // namespace skaki
