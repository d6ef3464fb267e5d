#pragma once
// A position in Forsyth-Edwards notation: read into the board's own terms,
// written from a board, and set up on a board as the start of its record.

#include "rules/ChessTypes.h"
#include "rules/PositionCheck.h"

#include <string>
#include <string_view>

namespace skaki {

class BoardModel;

// Why a FEN text was refused; what the user is told is the game layer's.
enum class FenFault : std::uint8_t {
    None,
    FieldCount,    // not one to six fields
    Placement,     // the first field is not eight ranks of eight squares
    SideToMove,    // neither "w" nor "b"
    Castling,      // neither "-" nor letters of "KQkq"
    EnPassant,     // a square that does not fit the side to move
    HalfMoveClock, // not a number
    MoveNumber,    // not a number
    Position,      // a placement no game reaches, see FenError::Position
    BeyondRecord,  // a move number beyond the board's record (SetUp refused it)
};

struct FenError {
    FenFault What = FenFault::None;
    PositionFault Position = PositionFault::None; // with FenFault::Position
};

struct FenPosition {
    MoveInfo Info; // placement, castling rights and en-passant square
    bool WhiteToMove = true;
    int HalfMoveClock = 0;
    int MoveNumber = 1;

    // The standard starting position.
    static FenPosition Initial();
    // The position the board shows, with the half-move clock counted over
    // its record.
    static FenPosition Of(const BoardModel& board);

    // Reads a FEN text. On failure returns false and, when error is given,
    // puts the reason there. The last four fields may be
    // left out ("w - - 0 1"); rights to castle with a king or rook that is
    // not at home and an en-passant square no pawn has just passed are
    // dropped, since they could never be used.
    static bool Read(std::string_view text, FenPosition& out, FenError* error = nullptr);
    std::string Text() const;

    bool IsInitial() const;
    // Starts the board's record at this position; false when the board
    // cannot hold it (a move number beyond its record).
    bool SetUp(BoardModel& board) const;
};

} // namespace skaki
