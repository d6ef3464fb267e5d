#pragma once

#include "app/windows/ToolWindow.h"
#include "game/Notation.h"

class QPlainTextEdit;

namespace skaki {

class BoardModel;
class TChessBoard;
class Label3D;

// The hint window: a second board of its own takes the main game's position
// and lets its engine play the side to move once; that move is the hint,
// shown as text and as an arrow on the board. Where the side to move has no
// move, the text says why.
class HintWindow : public ToolWindow {
    Q_OBJECT
public:
    explicit HintWindow(QWidget* parent = nullptr);

    Label3D* adviceLabel;
    QPlainTextEdit* hintText; // the suggested move
    TChessBoard* hintBoard;   // the hint board

    // The game the hints are for; it is only read.
    void setMainBoard(const BoardModel* board) { m_mainBoard = board; }
    // The notation of the move shown, the move list's.
    void setNotation(Notation notation) { m_notation = notation; }

    // Gives the hint board the main game's position and side to move; its
    // engine then plays that side once.
    void askForHint();
    // Shows the move the hint board has just made.
    void showHintMove();

protected:
    void showEvent(QShowEvent* event) override;

private:
    const BoardModel* m_mainBoard = nullptr;
    Notation m_notation = Notation::Coordinates;
};

} // namespace skaki
