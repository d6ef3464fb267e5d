#pragma once
// Reads one game of PGN text (as PgnIndex cuts it out) by playing each move
// of its main line through a board's own Move, so that no illegal move gets
// into the game. Comments, variations, numeric annotations and move numbers
// are passed over.

#include "rules/PgnError.h"
#include "rules/PgnGame.h"

#include <string_view>

namespace skaki {

class PgnReader {
public:
    // gameNumber (from 1) goes into the error. On failure the game is left
    // as it was and false is returned.
    static bool Read(std::string_view text, int gameNumber, PgnGame& game, PgnError& error);
};

} // namespace skaki
