#pragma once
// Where each game of a PGN text lies, with the tags a list of games shows.
// Building it reads each byte once and replays no move, so that a file of
// many thousands of games opens at once; a game is read only when chosen.

#include "rules/PgnError.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace skaki {

class PgnIndex {
public:
    struct Game {
        std::size_t Offset = 0; // where its text starts
        std::size_t Length = 0;
        std::string Event, Date, White, Black, Result;
        // A tag line that is no tag (BadTag, with the line): the game is
        // still one entry, and reading it reports the same fault.
        PgnError Fault;
    };

    explicit PgnIndex(std::string_view text);

    const std::vector<Game>& Games() const { return m_games; }
    std::size_t size() const { return m_games.size(); }
    // The text of game k (0-based) within the text the index was built on.
    static std::string_view TextOf(std::string_view text, const Game& game) {
        return text.substr(game.Offset, game.Length);
    }

private:
    std::vector<Game> m_games;
};

} // namespace skaki
