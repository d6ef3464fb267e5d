#pragma once
// Standard algebraic notation ("Nbd7", "exd6", "O-O", "e8=Q+") for the
// moves of a board's position: written with the least disambiguation and
// the check or mate sign, read leniently ("0-0", "e8Q", "e2e4", "Ng1-f3",
// signs and annotations missing or extra), always against the legal moves.

#include "rules/PgnMove.h"

#include <string>
#include <string_view>

namespace skaki {

class BoardModel;

class SanNotation {
public:
    enum class ReadResult {
        Ok,
        NotAMove,   // the text is no move in any notation
        NoSuchMove, // no legal move of the position fits it
        Ambiguous,  // more than one legal move fits it
    };

    // The move of the board's current position without its check or mate
    // sign; the move must be legal there.
    static std::string MoveText(const BoardModel& board, const PgnMove& move);
    // "+" when the side to move is in check, "#" when it is mated, else "".
    static std::string CheckSign(const BoardModel& board);
    // MoveText, Move through the board itself, then CheckSign; an empty
    // text when the board refuses the move.
    static std::string Play(BoardModel& board, const PgnMove& move);

    // The legal move of the board's current position that the text names.
    static ReadResult Read(const BoardModel& board, std::string_view text, PgnMove& move);
};

} // namespace skaki
