// Mouse input of the board: the corner grip that resizes it, and dragging
// a piece from its square to another one.

#include "TChessBoard.h"

#include "DragImage.h"

#include <QGuiApplication>
#include <QMouseEvent>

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
    if (q >= A8 && q <= H1 && PosBuf()[q] != ' ') {
        FDragFromSquare = q;
        FPressPos = pos;
        FDragState = DragState::Armed;
    }
}

void TChessBoard::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    const QPoint pos = e->position().toPoint();
    switch (FDragState) {
    case DragState::Idle:
        ResizeOnMouseMove(e);
        break;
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
    case DragState::Armed: // a plain click
        DragCanceled();
        break;
    case DragState::Dragging:
        DragTo(pos);
        if (FAccept && rect().contains(pos))
            DragDrop(pos.x(), pos.y());
        else
            DragCanceled();
        break;
    }
}

void TChessBoard::hideEvent(QHideEvent* e) {
    // A board that disappears mid-drag gets no release: put the piece back.
    if (FDragState != DragState::Idle) DragCanceled();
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
        Move(from, t);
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
