#pragma once
// Whether a side could still mate by any series of legal moves: when a
// flag falls and the other side could not, the game is drawn instead of lost.

namespace skaki {

// squares: the 64 piece letters from A8 to H1 ("PNBRQK" white, "pnbrqk"
// black, anything else empty).
bool CanStillMate(const char* squares, bool white);

} // namespace skaki
