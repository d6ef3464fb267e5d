#pragma once
// A board whose computer sides are played by its own engine thread.
// Everything but the search runs on the GUI thread; the search result comes
// back through `post`, a function that runs a task later on the GUI thread
// (the board widget passes a queued Qt call, tests a queue they pump), and so
// do the wake-ups that let a computer side start when it is to move.

#include "rules/BoardModel.h"

#include <functional>
#include <memory>
#include <string>

namespace skaki {

class ChessThread;

class ComputerBoard : public BoardModel {
public:
    using Task = std::function<void()>;
    // Callable from any thread; runs the task on the GUI thread, later. The
    // engine thread calls it only while the board is alive.
    using PostToGuiThread = std::function<void(Task)>;

    explicit ComputerBoard(PostToGuiThread post);
    // Tells the thread to end without joining it; a running search is told
    // to give up first and released within milliseconds.
    ~ComputerBoard() override;

    ChessThread* Thread() const { return m_thread.get(); }

    // Called when the board refuses the engine's move, after the computer has
    // been taken off the side to move; raises OnEngineMoveRefused, which the
    // widget fills with a message box ("Engine tried to perform Illegal Move").
    virtual void EngineMoveRefused();
    NotifyEvent OnEngineMoveRefused;

    // Move, with a pawn reaching the last rank becoming `promotion` ("n",
    // "b", "r", "q") instead of PromotionPiece; '\0' is a plain Move. Both
    // the engine's moves and the user's chosen promotions go this way.
    bool MovePromotingTo(Square oldSq, Square newSq, char promotion);
    // The squares, the side to move, castling rights and en-passant square:
    // what a move from the position depends on.
    std::string PositionKey() const;

protected:
    void StopSearch() override;
    void ThinkingRequested() override;
    void RequestWake() override;
    void ApplyThinkingPriority() override;

private:
    std::shared_ptr<ChessThread> m_thread;
    PostToGuiThread m_post;
    // Tasks posted by the board itself run only while this token lives.
    std::shared_ptr<ComputerBoard*> m_alive;
    // One wake-up waits in the queue at most; later requests ride on it.
    bool m_wakePending = false;
};

} // namespace skaki
