#pragma once
// One move of a game as the notation readers and writers pass it on: the
// board's squares and, for a pawn reaching the last rank, the new piece.

#include "rules/ChessTypes.h"

namespace skaki {

struct PgnMove {
    Square From = None;
    Square To = None;
    char Promotion = 0; // 'q', 'r', 'b' or 'n' for a promotion, otherwise 0

    bool operator==(const PgnMove&) const = default;
};

} // namespace skaki
