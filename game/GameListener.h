#pragma once
// What a window that shows a game hears of it. Every function does nothing
// unless overridden; a quiet replay tells nothing until it is over.

#include "game/GameEnd.h"
#include "rules/ChessTypes.h"

#include <string>
#include <vector>

namespace skaki {

class GameListener {
public:
    virtual ~GameListener() = default;

    // A move was played on the board (the record and the position shown
    // changed with it, and the clocks changed hands first).
    virtual void moveMade(Square /*from*/, Square /*to*/) {}
    // Sound files to play, in order: a move's letters, then its castling,
    // check, mate or stalemate as the board raises them.
    virtual void announce(const std::vector<std::string>& /*soundFiles*/) {}
    // The record's moves changed: the move list is to be filled again.
    virtual void recordChanged() {}
    // The board shows another position: captured pieces and the selected
    // line follow it.
    virtual void positionShown() {}
    // A clock started or stopped.
    virtual void clocksChanged() {}
    // The game ended; its question is asked right after (see Game::setAsker).
    virtual void gameEnded(const GameEnd& /*end*/) {}
    // A message for the user (the record is full).
    virtual void message(const std::string& /*text*/) {}
};

} // namespace skaki
