#pragma once
// Whether a placement from outside (a game file, the clipboard) can stand on
// the board of a real game: the engine relies on one king a side, and a
// position no game reaches can send its search far beyond any real one.

#include "rules/Placement.h"

#include <string_view>

namespace skaki {

enum class PositionFault {
    None,
    KingCount,          // not exactly one king of each colour
    PawnOnEdgeRank,     // a pawn on the first or the last rank
    TooManyPieces,      // more than 16 of one colour
    TooManyPawns,       // more than 8 pawns of one colour
    TooManyPromoted,    // more extra pieces than missing pawns of one colour
    WaitingSideInCheck, // the side that is not to move stands in check
    ImpossibleCheck,    // the side to move is checked by more than two pieces
    BothKingsInCheck,   // a placement with no side to move: both kings in check
};

// The first fault of a placement (A8 to H1, as BoardModel's Position; read
// as set_PosStr reads it), with the given side to move; None when it can
// stand.
PositionFault CheckPosition(std::string_view placement, bool whiteToMove);

// How many pieces give check to the king of the given colour in a placement
// of 64 squares (A8 to H1); 0 without that king.
int CheckingPieces(std::string_view squares, bool whiteKing);

} // namespace skaki
