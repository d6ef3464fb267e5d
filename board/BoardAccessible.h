#pragma once
// What a screen reader finds of the board: a table of 64 cells in the order
// the screen shows them, each named by its square and what stands on it
// ("e4, λευκός στρατιώτης"), the keyboard cursor as the focused cell and
// the selected piece as the selected one.

#include "rules/ChessTypes.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>

namespace skaki {

class TChessBoard;

class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(TChessBoard* board);
    ~BoardAccessible() override;

    // Installed once by the first board; makes the interface of every board.
    static QAccessibleInterface* Factory(const QString& className, QObject* object);
    // The child index of a square's cell: its screen row times 8 plus column.
    static int IndexOf(const TChessBoard& board, Square q);

    QAccessible::Role role() const override { return QAccessible::Table; }
    QString text(QAccessible::Text t) const override;
    int childCount() const override { return 64; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return 8; }
    int rowCount() const override { return 8; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    TChessBoard* board() const;

private:
    // Made when first asked for and kept, so that a reader's references stay
    // good; registered with Qt, which gives them their ids.
    mutable std::array<QAccessible::Id, 64> m_cells{};
};

// One square of the board as a table cell.
class SquareAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    SquareAccessible(TChessBoard* board, int index);

    Square square() const;

    bool isValid() const override { return !m_board.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTableCellInterface
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_index % 8; }
    int rowIndex() const override { return m_index / 8; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    QPointer<TChessBoard> m_board;
    int m_index;
};

} // namespace skaki
