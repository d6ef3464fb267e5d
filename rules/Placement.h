#pragma once
// Reading a placement of the 64 squares from a text, the way the board takes
// one; below both the board and the position check, which use it.

#include <string>
#include <string_view>

namespace skaki {

// The placement the board takes from a text through set_PosStr: its first
// 64 characters, each outside " PNBRQKpnbrqk" a blank, padded with blanks;
// "init" or "newgame" in any case, alone or ending in a line break, gives
// the initial position.
std::string PlacementFromText(std::string_view text);

} // namespace skaki
