#pragma once

#include "app/windows/ToolWindow.h"
#include "game/Notation.h"
#include "game/Player.h"

#include <functional>
#include <memory>

class QPlainTextEdit;

namespace skaki {

class BoardModel;
class OutsideEngine;
class TChessBoard;
class Label3D;

// The hint window: a second board of its own takes the main game's position
// and lets its engine play the side to move once; that move is the hint,
// shown as text and as an arrow on the board; where the side to move has no
// move, the text says why. The engine is the hint board's own, or an outside
// engine chosen for hints.
class HintWindow : public ToolWindow {
    Q_OBJECT
public:
    using MessageSink = std::function<void(const QString&)>;

    explicit HintWindow(QWidget* parent = nullptr);
    ~HintWindow() override;

    Label3D* adviceLabel;
    QPlainTextEdit* hintText; // the suggested move
    TChessBoard* hintBoard;   // the hint board

    // The game the hints are for; it is only read.
    void setMainBoard(const BoardModel* board) { m_mainBoard = board; }
    // Who gives the hints: the built-in engine (any depth: the hint board
    // keeps its own) or an outside engine at a level.
    void setHintPlayer(const Player& player);
    const Player& hintPlayer() const { return m_hintPlayer; }
    void setMessageSink(MessageSink sink) { m_message = std::move(sink); }
    // How long an outside engine whose level is set by its options thinks.
    void setOutsideMoveTime(int ms) { m_outsideMoveTimeMs = ms; }
    // The notation of the move shown, the move list's.
    void setNotation(Notation notation) { m_notation = notation; }

    // Gives the hint board the main game's position and side to move; its
    // engine then plays that side once.
    void askForHint();
    // Shows the move the hint board has just made.
    void showHintMove();

protected:
    void showEvent(QShowEvent* event) override;
    // An outside engine with nothing to answer is ended with the window.
    void hideEvent(QHideEvent* event) override;

private:
    void askOutsideEngine(bool white);
    // The built-in engine gives the hint the outside one could not.
    void outsideEngineFailed(const std::string& text);

    const BoardModel* m_mainBoard = nullptr;
    Player m_hintPlayer = Player::builtInEngine(4);
    std::unique_ptr<OutsideEngine> m_outside;
    std::unique_ptr<OutsideEngine> m_retired; // ended, deleted outside its handler
    std::string m_askedKey;                   // the position the outside engine was asked about
    int m_outsideMoveTimeMs = 1000;
    MessageSink m_message;
    Notation m_notation = Notation::Coordinates;
};

} // namespace skaki
