// Keyboard input of the board: a cursor square moved by the arrow keys,
// Enter or Space to pick up the piece under it and to drop it on a target,
// Esc to let go, and the keys that start a typed move.

#include "board/TChessBoard.h"

#include "board/BoardAccessible.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>

namespace skaki {

namespace {

bool OnBoard(Square q) {
    return q >= A8 && q <= H1;
}

} // namespace

QRect TChessBoard::SquareRect(Square q) const {
    if (!OnBoard(q)) return {};
    const BoardGeometry::Rect r = m_geometry.CellRect(q);
    return {r.X, r.Y, r.Width, r.Height};
}

bool TChessBoard::CursorShown() const {
    return m_keyboardInUse && OnBoard(m_cursor) && hasFocus();
}

void TChessBoard::setCursorSquare(Square q) {
    if (!OnBoard(q)) return;
    const bool moved = q != m_cursor;
    m_cursor = q;
    SyncMarks();
    if (moved) NotifyCursorFocus();
}

void TChessBoard::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!plain) break;
        if (!OnBoard(m_cursor) || !m_keyboardInUse) {
            // The first key shows the cursor where it stands.
            m_keyboardInUse = true;
            if (!OnBoard(m_cursor)) m_cursor = WhiteOnTop() ? E7 : E2;
            SyncMarks();
            NotifyCursorFocus();
        } else {
            MoveCursor(e->key() == Qt::Key_Left    ? -1
                       : e->key() == Qt::Key_Right ? 1
                                                   : 0,
                       e->key() == Qt::Key_Up     ? -1
                       : e->key() == Qt::Key_Down ? 1
                                                  : 0);
        }
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!plain) break;
        ActivateCursorSquare();
        e->accept();
        return;
    case Qt::Key_Escape:
        if (m_selected != None || m_dragState == DragState::Aiming) {
            if (m_dragState == DragState::Aiming) m_dragState = DragState::Idle;
            DropSelection();
            SyncMarks();
            e->accept();
            return;
        }
        break;
    default:
        if (StartsTyping(e)) {
            emit typingStarted(e->key() == Qt::Key_Slash ? QString() : e->text());
            e->accept();
            return;
        }
        break;
    }
    QWidget::keyPressEvent(e);
}

bool TChessBoard::StartsTyping(const QKeyEvent* e) const {
    static const QMetaMethod signal = QMetaMethod::fromSignal(&TChessBoard::typingStarted);
    if (!isSignalConnected(signal)) return false;
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = e->text();
    if (text.size() != 1 || text == QLatin1String(" ")) return false;
    // Letters (Latin or Greek) and digits begin a move, "/" asks for the entry.
    return text.at(0).isLetterOrNumber() || text == QLatin1String("/");
}

void TChessBoard::MoveCursor(int columns, int rows) {
    const BoardGeometry::Rect r = m_geometry.CellRect(m_cursor);
    const int column = (r.X - m_geometry.SizeOfBorder) / std::max(1, m_geometry.SizeOfSquare);
    const int row = (r.Y - m_geometry.SizeOfBorder) / std::max(1, m_geometry.SizeOfSquare);
    const int c = std::clamp(column + columns, 0, 7);
    const int w = std::clamp(row + rows, 0, 7);
    setCursorSquare(m_geometry.SquareAt(c, w));
}

void TChessBoard::ActivateCursorSquare() {
    if (!OnBoard(m_cursor)) {
        m_keyboardInUse = true;
        m_cursor = WhiteOnTop() ? E7 : E2;
        SyncMarks();
        NotifyCursorFocus();
        return;
    }
    m_keyboardInUse = true;
    SyncMarks();                                // drops a selection the position has outrun
    if (m_dragState != DragState::Idle) return; // the mouse holds a piece
    const Square q = m_cursor;
    const Square before = m_selected;
    if (m_selected != None) {
        if (q == m_selected) {
            DropSelection();
        } else if (MoveIsLegal(m_selected, q)) {
            PlayMove(m_selected, q);
            return;
        } else if (HasLegalMove(q)) {
            Select(q);
        } else if (OnIllegalMove) {
            // As a refused drop: the piece stays where it is.
            OnIllegalMove(m_model, m_selected);
        }
    } else if (HasLegalMove(q)) {
        Select(q);
    } else if (PosBuf()[q] != ' ' && OnIllegalMove) {
        OnIllegalMove(m_model, q);
    }
    SyncMarks();
    if (m_selected != before) {
        NotifySelection(before);
        NotifySelection(m_selected);
    }
}

// The cursor shows only while the board has the focus; taking or losing it
// repaints no more than the cursor's square.
void TChessBoard::focusInEvent(QFocusEvent* e) {
    e->accept();
    const Qt::FocusReason why = e->reason();
    if (why == Qt::TabFocusReason || why == Qt::BacktabFocusReason ||
        why == Qt::ShortcutFocusReason) {
        m_keyboardInUse = true;
        if (!OnBoard(m_cursor)) m_cursor = WhiteOnTop() ? E7 : E2;
    }
    SyncMarks();
    if (CursorShown()) NotifyCursorFocus();
}

void TChessBoard::focusOutEvent(QFocusEvent* e) {
    e->accept();
    SyncMarks();
}

// --- What a screen reader hears ---------------------------------------------

void TChessBoard::NotifySquareChanged(Square q) {
    if (!OnBoard(q)) return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    event.setChild(BoardAccessible::IndexOf(*this, q));
    QAccessible::updateAccessibility(&event);
}

void TChessBoard::NotifySelection(Square q) {
    if (!OnBoard(q)) return;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    event.setChild(BoardAccessible::IndexOf(*this, q));
    QAccessible::updateAccessibility(&event);
}

void TChessBoard::NotifyCursorFocus() {
    if (!CursorShown()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(BoardAccessible::IndexOf(*this, m_cursor));
    QAccessible::updateAccessibility(&event);
}

} // namespace skaki
