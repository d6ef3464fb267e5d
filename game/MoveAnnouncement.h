#pragma once
// The sound files that announce a move: the letters of its move text, then
// the castling, check, mate or stalemate that came with it.

#include "rules/ChessTypes.h"

#include <string>
#include <vector>

namespace skaki {

class MoveAnnouncement {
public:
    // One file a character of the move list's text (BoardModel::MoveText):
    // "E.wav", "2.wav", "-.wav", ...
    static std::vector<std::string> lettersOf(Square from, Square to);
    // "Oo.wav" for the king's side, "Ooo.wav" for the queen's, told by the
    // king's board square, so the board's orientation plays no part.
    static std::string castling(Square kingTo);
    static constexpr const char* Check = "check.wav";
    static constexpr const char* Mate = "Mate.wav";
    static constexpr const char* StaleMate = "Stale.wav";
};

} // namespace skaki
