#pragma once
// What the user is told, in Greek (UTF-8), of a fault that the rules report
// by its code: a PGN text that could not be read, a FEN text, a position no
// game reaches.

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

} // namespace skaki
