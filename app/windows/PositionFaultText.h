#pragma once
// The Greek reason why a position from outside (a game file, the clipboard)
// was refused, for the message window.

#include "rules/PositionCheck.h"

#include <QString>

namespace skaki {

// One sentence naming the fault; empty for PositionFault::None.
QString positionFaultText(PositionFault fault);

} // namespace skaki
