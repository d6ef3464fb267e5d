#pragma once
// The small window that asks which piece a pawn reaching the last rank
// becomes: the four pieces as buttons, drawn from the board's piece set in
// the colour of the side that promotes. Esc or closing it means the queen.
// On the keyboard: the arrow keys or Tab go from piece to piece, Enter or
// Space takes the one with the focus, a piece letter (English or Greek)
// takes its piece at once.

#include <QDialog>

class QKeyEvent;
class QToolButton;

namespace skaki {

class PieceImageList;

class PromotionChooser : public QDialog {
    Q_OBJECT
public:
    // index: the board's image number for a piece letter ("Q", "r" ...).
    PromotionChooser(const PieceImageList& images, const int (&index)[12], bool white,
                     QWidget* parent = nullptr);

    // The chosen piece as "q", "r", "b" or "n"; "q" until a button is pressed.
    char Piece() const { return m_piece; }

    QToolButton* queenButton;
    QToolButton* rookButton;
    QToolButton* bishopButton;
    QToolButton* knightButton;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QToolButton* addPieceButton(const PieceImageList& images, const int (&index)[12], bool white,
                                char piece, const QString& name);

    char m_piece = 'q';
};

} // namespace skaki
