/*
 * Answers a screen reader's questions about the board by reading the board widget afresh on each
 * call, so the text of a cell needs no update when a piece moves. Factory hands Qt the table for a
 * board; the table makes a cell when it is first asked for, and the cell asks the board which
 * square lies at its index. Index, row and column are those of the screen, so a cell keeps its
 * place and stands for another square when the board is turned round.
 */
#include "board/BoardAccessible.h"

#include "board/TChessBoard.h"
#include "game/GameTexts.h"

namespace skaki {

BoardAccessible::BoardAccessible(TChessBoard* board)
    : QAccessibleWidget(board, QAccessible::Table) {}

BoardAccessible::~BoardAccessible() {
    // The cells belong to Qt under their ids and are deleted through it; an id of 0 is a cell
    // nobody asked for.
    for (const QAccessible::Id id : m_cells)
        if (id) QAccessible::deleteAccessibleInterface(id);
}

// Qt tries an object's class name and then those of its base classes, so the cast rests on the
// name matching. Null leaves the object to other factories.
QAccessibleInterface* BoardAccessible::Factory(const QString& className, QObject* object) {
    if (className == QLatin1String("skaki::TChessBoard") && object && object->isWidgetType())
        return new BoardAccessible(static_cast<TChessBoard*>(object));
    return nullptr;
}

int BoardAccessible::IndexOf(const TChessBoard& board, Square q) {
    const QRect r = board.SquareRect(q);
    // At least 1, so that a board squeezed to a square size of 0 does not divide by zero. With
    // squares of 40 and a border of 24, a cell at (184, 184) gives 160 / 40 * 8 + 160 / 40 = 36.
    const int s = std::max(1, board.SizeOfSquare());
    return (r.y() - board.SizeOfBorder()) / s * 8 + (r.x() - board.SizeOfBorder()) / s;
}

TChessBoard* BoardAccessible::board() const {
    return static_cast<TChessBoard*>(widget());
}

QString BoardAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name: {
        const QString own = widget()->accessibleName();
        return own.isEmpty() ? QStringLiteral("Σκακιέρα") : own;
    }
    case QAccessible::Description:
        // Whose move it is, and the keys that play it.
        return (board()->WhiteToMove() ? QStringLiteral("Παίζουν τα λευκά. ")
                                       : QStringLiteral("Παίζουν τα μαύρα. ")) +
               QStringLiteral("Τα βέλη μετακινούν τον δρομέα, το Enter ή το διάστημα σηκώνει "
                              "και αφήνει ένα κομμάτι, το Esc το αφήνει.");
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    if (index < 0 || index >= 64) return nullptr;
    QAccessible::Id& id = m_cells[static_cast<std::size_t>(index)];
    // Registered once; later calls find the same cell by its id.
    if (!id) id = QAccessible::registerAccessibleInterface(new SquareAccessible(board(), index));
    return QAccessible::accessibleInterface(id);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Looks only at cells already made, so asking for an index never creates one.
    for (int i = 0; i < 64; ++i)
        if (m_cells[static_cast<std::size_t>(i)] &&
            QAccessible::accessibleInterface(m_cells[static_cast<std::size_t>(i)]) == child)
            return i;
    return -1;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    if (!board()->CursorShown()) return nullptr;
    return child(IndexOf(*board(), board()->CursorSquare()));
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    // The point comes in screen coordinates; on the border there is no square and so no cell.
    const QPoint local = board()->mapFromGlobal(QPoint(x, y));
    const Square q = board()->WindowToSquare(local.x(), local.y());
    return q == None ? nullptr : child(IndexOf(*board(), q));
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The cast to the table base must come before the one to void*: that base lies at another
    // address than the object's first base, and Qt casts the pointer straight back to it.
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
    // Both are tested here because column 8 of row 0 would otherwise pass for index 8, the first
    // cell of the next row.
    if (row < 0 || row > 7 || column < 0 || column > 7) return nullptr;
    return child(row * 8 + column);
}

int BoardAccessible::selectedCellCount() const {
    return board()->SelectedSquare() == None ? 0 : 1;
}

QList<QAccessibleInterface*> BoardAccessible::selectedCells() const {
    const Square q = board()->SelectedSquare();
    if (q == None) return {};
    return {child(IndexOf(*board(), q))};
}

QString BoardAccessible::columnDescription(int column) const {
    // Read from the square shown there, so the letter follows the orientation: square 1 in the
    // corner gives 'a', square 64 gives 'h'.
    const Square q = board()->SquareAt(column, 0);
    return QString(QChar(u'a' + (q - 1) % 8));
}

QString BoardAccessible::rowDescription(int row) const {
    // Likewise square 1 gives '8', and square 64 gives '8' - 7 = '1'.
    const Square q = board()->SquareAt(0, row);
    return QString(QChar(u'8' - (q - 1) / 8));
}

// --- One square ---------------------------------------------------------------

SquareAccessible::SquareAccessible(TChessBoard* board, int index)
    : m_board(board), m_index(index) {}

Square SquareAccessible::square() const {
    // The pointer turns null when the board is destroyed, while a reader may still hold the cell.
    return m_board ? m_board->SquareAt(m_index % 8, m_index / 8) : None;
}

QWindow* SquareAccessible::window() const {
    return m_board && m_board->window() ? m_board->window()->windowHandle() : nullptr;
}

QAccessibleInterface* SquareAccessible::parent() const {
    return m_board ? QAccessible::queryAccessibleInterface(m_board.data()) : nullptr;
}

QAccessibleInterface* SquareAccessible::table() const {
    return parent();
}

QString SquareAccessible::text(QAccessible::Text t) const {
    if (!m_board || t != QAccessible::Name) return {};
    const Square q = square();
    return QString::fromStdString(SquareSpokenName(q, m_board->PosBuf()[q]));
}

QRect SquareAccessible::rect() const {
    if (!m_board) return {};
    const QRect cell = m_board->SquareRect(square());
    // Only the corner is mapped; the size is the same in both coordinate systems.
    return QRect(m_board->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::State SquareAccessible::state() const {
    QAccessible::State state;
    if (!m_board) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.focused = m_board->CursorShown() && m_board->CursorSquare() == square();
    state.selected = isSelected();
    if (!m_board->isVisible()) state.invisible = true;
    return state;
}

bool SquareAccessible::isSelected() const {
    return m_board && m_board->SelectedSquare() != None && m_board->SelectedSquare() == square();
}

void* SquareAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

} // namespace skaki
