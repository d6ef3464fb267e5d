#pragma once
// The state of the position a game's board shows, as the status bar tells
// it: whose move it is, check, and whether and why the game is over there,
// with its result.

#include "game/GameEnd.h"

#include <string>

namespace skaki {

class BoardModel;

struct GameState {
    bool whiteToMove = true;
    bool check = false;
    // Reason::None while the game goes on from the position shown.
    GameEnd::Reason end = GameEnd::Reason::None;
    std::string result = "*";

    bool over() const { return end != GameEnd::Reason::None; }
};

// The state of the position the board shows. The position tells mate,
// stalemate, a threefold repetition, too few pieces to mate and fifty moves
// without a capture or a pawn move; `ended` adds what it cannot (a result
// recorded in a file, a fallen flag), which holds only at the record's end.
GameState StateOf(const BoardModel& board, const GameEnd& ended = {});

// The state in one Greek sentence: "Παίζουν τα άσπρα", "Σαχ! Παίζουν τα
// μαύρα", "Ματ! Κερδίζουν τα άσπρα (1-0)" …
std::string GameStateText(const GameState& state);

} // namespace skaki
