#pragma once
// What the user is told, in Greek (UTF-8), of a fault that the rules report
// by its code (a PGN text that could not be read, a FEN text, a position no
// game reaches), and what the game itself says: its end-of-game questions,
// the full record, the names of pieces and of the computer.

#include "game/GameEnd.h"
#include "game/TypedMove.h"
#include "rules/FenPosition.h"
#include "rules/PgnError.h"
#include "rules/PositionCheck.h"

#include <string>

namespace skaki {

// One sentence naming the fault; empty for PositionFault::None.
std::string PositionFaultText(PositionFault fault);
// One sentence naming why a FEN text was refused; empty for FenFault::None.
std::string FenFaultText(const FenError& error);
// The whole message: the game, the move and the text that failed, and why;
// empty for PgnError::None.
std::string PgnErrorMessage(const PgnError& error);

// The question asked at a game's end, whether to start a new one; empty for
// an end that asks nothing (Reason::None, Reason::Recorded).
std::string EndOfGameQuestion(GameEnd::Reason reason);
// The question when a side's flag has fallen: lost, or drawn when the other
// side could not mate.
std::string TimeOutQuestion(bool whiteFlagged, bool drawn);
// Said after the last move the record holds.
std::string RecordFullText();
// The Greek name of a piece letter; any other letter is its own name.
std::string PieceName(char piece);
// Said when a game file's placement could only be opened with Black to move.
std::string BlackToMoveInFileText();
// Said when a PGN game's Result tag and the result after its moves differ;
// the one after the moves is kept.
std::string ResultTagDisagreesText(const std::string& tag, const std::string& moves);
// How a PGN game names a side the computer plays.
std::string ComputerPlayerName();

// Why a typed move was not made, naming the text; empty for Outcome::Ok.
std::string TypedMoveFaultText(TypedMove::Outcome outcome, const std::string& text);
// A square as a screen reader says it: "e4, λευκός στρατιώτης", "d5, κενό".
std::string SquareSpokenName(Square sq, char piece);
// The whole position, side by side, pieces by rank of kind: "Λευκά: Ρ e1,
// Β d1, ..., a2, b2, ... Μαύρα: ... Παίζουν τα λευκά."
std::string PositionSpokenText(const char* posBuf, bool whiteToMove);

} // namespace skaki
