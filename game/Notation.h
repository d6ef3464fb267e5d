#pragma once
// The notations the user reads moves in: the board's own coordinates
// ("E2-E4"), standard algebraic notation ("Nf3", "exd6", "e8=Q+") and the
// same with the Greek piece letters ("Ιf3", "e8=Β+"). Files keep English
// SAN whatever the user reads: PgnWriter writes it.

#include "rules/ChessTypes.h"
#include "rules/PgnMove.h"

#include <string>
#include <string_view>
#include <vector>

namespace skaki {

class BoardModel;

enum class Notation { Coordinates, San, GreekSan };

// A legal move of the board's current position in the notation, with the
// check or mate sign in the algebraic ones; an empty text for a move the
// rules refuse there. The board is only read: the move is tried on a board
// of its own, so neither a thinking engine, a repetition nor a full record
// stands in the way.
std::string WriteMove(const BoardModel& board, const PgnMove& move, Notation notation);

// An English SAN text with its piece letters (K Q R B N) made Greek.
std::string WithGreekPieceLetters(std::string_view san);

// The board's move list (GetMoveList: one line a half-move, White's led by
// its number and ". ", Black's by 14 blanks) with every move in the
// notation. Like GetMoveList it may be asked for while a move is made: the
// last line is then that move, promoting to the board's PromotionPiece.
std::vector<std::string> MoveListLines(const BoardModel& board, Notation notation);

} // namespace skaki
