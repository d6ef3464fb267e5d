#pragma once
// Writes a game as PGN in the export form: the seven standard tags in their
// order, SetUp and FEN for a game from a set-up position, the other tags,
// then the moves in standard algebraic notation, lines of at most 80
// characters, and the result.

#include "rules/PgnGame.h"

#include <string>

namespace skaki {

class PgnWriter {
public:
    static constexpr std::size_t LineWidth = 80;

    // The game's text, ending in a blank line so that games can follow one
    // another. Moves are written as far as a board takes them.
    static std::string Write(const PgnGame& game);
    // "2026.12.22" for a date, the form of the Date tag.
    static std::string DateTag(int year, int month, int day);
};

} // namespace skaki
