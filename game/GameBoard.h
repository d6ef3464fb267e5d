#pragma once
// The board of a Game: a computer board whose events keep the game's state.
// Every handler calls the base first, so the host's OnX events still fire.

#include "engine/ComputerBoard.h"
#include "rules/PgnMove.h"

namespace skaki {

class Game;

class GameBoard : public ComputerBoard {
public:
    GameBoard(Game& game, PostToGuiThread post);

    void LegalMove(BoardModel* sender, Square oldSq, Square newSq) override;
    void Castle(BoardModel* sender, Square oldSq, Square newSq) override;
    void Check(BoardModel* sender, Square oldSq, Square newSq) override;
    void Mate(BoardModel* sender, Square oldSq, Square newSq) override;
    void StaleMate(BoardModel* sender, Square oldSq, Square newSq) override;
    void OnlyTwoKingsLeft(BoardModel* sender) override;
    void ThreefoldPosition(BoardModel* sender) override;
    bool HearsEndEvents() const override { return true; }

    // An outside engine's move, delivered as the engine thread delivers its
    // own: Thinking is cleared, then the move goes through Move. A pawn move
    // to the last rank must name its piece, and no other move may.
    bool DeliverOutsideMove(const PgnMove& move);

protected:
    // An outside engine's side searches through the game, not the thread.
    void StopSearch() override;
    // The engine is told the clocks before it starts, and plays no more in
    // a game decided on time.
    void ThinkingRequested() override;

private:
    Game& m_game;
};

} // namespace skaki
