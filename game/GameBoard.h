#pragma once
// The board of a Game: a computer board whose events keep the game's state.
// Every handler calls the base first, so the host's OnX events still fire.

#include "engine/ComputerBoard.h"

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

protected:
    // The engine is told the clocks before it starts, and plays no more in
    // a game decided on time.
    void ThinkingRequested() override;

private:
    Game& m_game;
};

} // namespace skaki
