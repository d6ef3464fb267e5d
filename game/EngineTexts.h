#pragma once
// What the user is told, in Greek, when an outside engine fails, and how an
// engine's own words (its name) are kept fit to show.

#include "game/OutsideEngine.h"

#include <string>

namespace skaki {

// One sentence naming the engine and what went wrong; detail: the move it
// sent (BadMove, IllegalMove) or the errno (StartFailed).
std::string EngineFaultText(OutsideEngine::Fault fault, const std::string& engineName,
                            const std::string& detail = {});
// Said after a fault of an engine that played a side.
std::string SideToUserText();
// An engine's name as the program shows it: no control characters, at most
// 60 characters (whole UTF-8 characters), never empty.
std::string ShownEngineName(const std::string& name);

} // namespace skaki
