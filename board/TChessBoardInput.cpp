// Mouse input of the board: the corner grip that resizes it, dragging a
// piece from its square to another one, clicking a piece and then its
// target, and asking which piece a promoting pawn becomes.

#include "TChessBoard.h"

#include "DragImage.h"
#include "PromotionChooser.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>

#include <cstdlib>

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
    if (FDragState != DragState::Idle) return;
    const QPoint pos = e->position().toPoint();
    // The grip takes hold on the press: a quick hand leaves its few pixels
    // with the first move.
    if (FResizable && BoardGeometry::InGrip(pos.x(), pos.y(), width(), height())) {
        FResizing = true;
        return;
    }
    const Square q = WindowToSquare(pos.x(), pos.y());
    const bool onBoard = q >= A8 && q <= H1;
    SyncMarks(); // drops a selection the position has outrun
    if (onBoard && FSelected != None && q != FSelected && MoveIsLegal(FSelected, q)) {
        FAimedSquare = q;
        FDragState = DragState::Aiming;
        return;
    }
    // A click anywhere else drops the selection; a press on a piece may
    // still become a drag or a new selection.
    FPressDeselects = onBoard && q == FSelected;
    DropSelection();
    if (onBoard && PosBuf()[q] != ' ') {
        FDragFromSquare = q;
        FPressPos = pos;
        FDragState = DragState::Armed;
    }
    SyncMarks();
}

void TChessBoard::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    const QPoint pos = e->position().toPoint();
    switch (FDragState) {
    case DragState::Idle:
        ResizeOnMouseMove(e);
        break;
    case DragState::Aiming:
        if (e->buttons() == Qt::NoButton) FDragState = DragState::Idle; // release lost
        return;
    case DragState::Armed:
        if (std::abs(pos.x() - FPressPos.x()) >= DragThreshold ||
            std::abs(pos.y() - FPressPos.y()) >= DragThreshold) {
            FDragState = DragState::Dragging;
            DragTo(pos);
        }
        break;
    case DragState::Dragging:
        DragTo(pos);
        break;
    }
    // The release went elsewhere (a grab taken away): end as a refused drop.
    if (FDragState != DragState::Idle && e->buttons() == Qt::NoButton) DragCanceled();
}

void TChessBoard::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    FResizing = false;
    const QPoint pos = e->position().toPoint();
    switch (FDragState) {
    case DragState::Idle:
        break;
    case DragState::Aiming: {
        FDragState = DragState::Idle;
        const Square from = FSelected;
        const Square to = FAimedSquare;
        DropSelection();
        if (WindowToSquare(pos.x(), pos.y()) == to) PlayUserMove(from, to);
        SyncMarks();
        break;
    }
    case DragState::Armed: { // a plain click
        // Selected first, so that its marks stay on through the redraw.
        if (!FPressDeselects && HasLegalMove(FDragFromSquare)) Select(FDragFromSquare);
        DragCanceled(); // its redraw shows the marks
        break;
    }
    case DragState::Dragging:
        DragTo(pos);
        if (FAccept && rect().contains(pos))
            DragDrop(pos.x(), pos.y());
        else
            DragCanceled();
        break;
    }
}

void TChessBoard::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && (FSelected != None || FDragState == DragState::Aiming)) {
        if (FDragState == DragState::Aiming) FDragState = DragState::Idle;
        DropSelection();
        SyncMarks();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The board shows no focus, so taking or losing it repaints nothing (the
// base class would repaint the whole board).
void TChessBoard::focusInEvent(QFocusEvent* e) {
    e->accept();
}

void TChessBoard::focusOutEvent(QFocusEvent* e) {
    e->accept();
}

void TChessBoard::hideEvent(QHideEvent* e) {
    // A board that disappears mid-drag gets no release: put the piece back.
    if (FDragState == DragState::Aiming)
        FDragState = DragState::Idle;
    else if (FDragState != DragState::Idle)
        DragCanceled();
    DropSelection();
    SyncMarks();
    QWidget::hideEvent(e);
}

void TChessBoard::ResizeOnMouseMove(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (!IsSizingCursor(cursor().shape())) SavedCursor() = cursor();
    if (FResizable && BoardGeometry::InGrip(pos.x(), pos.y(), width(), height())) {
        setCursor(Qt::SizeFDiagCursor);
        if (e->buttons() & Qt::LeftButton) FResizing = true;
    } else if (FResizable && !FResizing) {
        setCursor(SavedCursor());
    }
    if (FResizable && FResizing) {
        const int v = BoardGeometry::ResizeTarget(pos.x(), pos.y(), FResizeMinSize, FResizeMaxSize);
        // Only the width: the next Paint averages it with the height, so the
        // board follows the pointer over a few moves.
        if (v != width()) resize(v, height());
    }
}

QPoint TChessBoard::DragImagePos(QPoint pos) const {
    const int h = FGeometry.SizeOfSquare / 2;
    return mapTo(window(), pos) - QPoint(h, h);
}

void TChessBoard::DragTo(QPoint pos) {
    if (rect().contains(pos)) {
        DragOver(pos.x(), pos.y());
    } else {
        FAccept = false;
        // Off the board the lifted piece still follows the pointer over the window.
        if (FLifted && FDragImage) FDragImage->MoveTo(DragImagePos(pos));
    }
    ShowDragCursor(FAccept);
}

void TChessBoard::DragOver(int X, int Y) {
    const Square t = WindowToSquare(X, Y);
    const QPoint at = DragImagePos(QPoint(X, Y));
    if (!FLifted) {
        FLifted = true;
        ClearSquare(FDragFromSquare);
        // The board may have moved to another window since the last drag.
        if (FDragImage && FDragImage->parentWidget() != window()) delete FDragImage.data();
        if (!FDragImage) FDragImage = new DragImage(window());
        FDragImage->ShowAt(FPieceImages.Image(PieceToInt(PosBuf()[FDragFromSquare])), at);
    }
    FDragImage->MoveTo(at);
    FAccept = MoveIsLegal(FDragFromSquare, t) || t == FDragFromSquare;
}

void TChessBoard::DragDrop(int X, int Y) {
    const Square from = FDragFromSquare;
    EndImageDrag();
    const Square t = WindowToSquare(X, Y);
    if (t == from)
        DrawPiece(from, PosBuf()[from]);
    else
        PlayUserMove(from, t);
}

void TChessBoard::DragCanceled() {
    const Square from = FDragFromSquare;
    EndImageDrag();
    DrawPiece(from, PosBuf()[from]);
    if (OnIllegalMove) OnIllegalMove(this, from);
}

void TChessBoard::EndImageDrag() {
    // Back to idle before any redraw or event, which may start another drag.
    FDragState = DragState::Idle;
    FLifted = false;
    FAccept = false;
    if (FDragImage) FDragImage->hide();
    if (FCursorOverridden) {
        FCursorOverridden = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

void TChessBoard::ShowDragCursor(bool accept) {
    const QCursor cursor = accept ? FDragCursor : QCursor(Qt::ForbiddenCursor);
    if (FCursorOverridden) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        FCursorOverridden = true;
        QGuiApplication::setOverrideCursor(cursor);
    }
}

// --- Click to move and promotion ------------------------------------------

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
        new PromotionChooser(FPieceImages, PieceImageIndex, PosBuf()[from] == 'P', this);
    // Nothing else may move meanwhile; the clocks and the engine carry on.
    chooser->setWindowModality(Qt::ApplicationModal);
    FChooser = chooser;
    const std::string key = PositionKey();
    connect(chooser, &QDialog::finished, this, [this, chooser, from, to, key] {
        if (FChooser == chooser) FChooser = nullptr;
        chooser->deleteLater();
        // A game opened or a move taken back meanwhile leaves it unplayed.
        if (PositionKey() == key) MovePromotingTo(from, to, chooser->Piece());
        SyncMarks();
    });
    // Beside the promotion square, inside the screen.
    const BoardGeometry::Rect cell = FGeometry.CellRect(to);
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
    if (!FChooser) return;
    // Without its answer: a dialog may report "finished" while it is destroyed.
    disconnect(FChooser, nullptr, this, nullptr);
    delete FChooser.data();
}

PromotionChooser* TChessBoard::PendingPromotion() const {
    return FChooser.data();
}

void TChessBoard::Select(Square q) {
    FSelected = q;
    FSelectedAt = PositionKey();
}

void TChessBoard::DropSelection() {
    FSelected = None;
    FSelectedAt.clear();
}

bool TChessBoard::HasLegalMove(Square q) const {
    if (q < A8 || q > H1) return false;
    for (int t = A8; t <= H1; ++t)
        if (MoveIsLegal(q, static_cast<Square>(t))) return true;
    return false;
}
