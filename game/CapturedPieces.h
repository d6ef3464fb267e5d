#pragma once
// The pieces taken in a game up to the position a board shows, read from its
// record.

#include <string>
#include <vector>

namespace skaki {

class BoardModel;

class CapturedPieces {
public:
    // The pieces taken by the record's half-moves from its start up to the
    // position shown, in the order they fell (en passant included; a pawn
    // that promoted and is taken later counts as its new piece). The record,
    // not the capture events, decides: a move taken back and played again
    // counts once.
    static std::vector<char> upTo(const BoardModel& board);
};

} // namespace skaki
