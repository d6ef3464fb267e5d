#pragma once
// One game of a PGN file: its tags, the position it starts from, its moves
// and its result; taken from a board's record, or played out onto a board.

#include "rules/FenPosition.h"
#include "rules/PgnEval.h"
#include "rules/PgnMove.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace skaki {

class BoardModel;

struct PgnGame {
    std::vector<std::pair<std::string, std::string>> Tags; // in the order read
    FenPosition Start;
    std::vector<PgnMove> Moves;
    // The evaluation of the position after each move, as far as known:
    // read from the comments, written as comments; play never reads it.
    std::vector<std::optional<PgnEval>> Evals;
    std::string Result = "*";
    // Written as a comment after the move of the same index ("[%clk
    // 0:04:58]"); fewer than the moves, or empty ones, write none.
    std::vector<std::string> MoveComments;

    // The value of a tag, or "" when the game has none of that name.
    std::string Tag(std::string_view name) const;
    void SetTag(std::string_view name, std::string_view value);

    // The start and the moves of the board's whole record, from its first
    // slot to its end, whichever move the board shows (a record without a
    // move starts from the position shown); the result is the one the last
    // position decides (mate, stalemate, two bare kings) or "*".
    static PgnGame FromRecord(const BoardModel& board);
    // The result that the position alone decides, or "*".
    static std::string DecidedResult(const BoardModel& board);

    // Sets the start up on the board and plays every move through its Move.
    // Returns how many moves the board took; it stops at the first it
    // refuses.
    std::size_t PlayOn(BoardModel& board) const;
};

} // namespace skaki
