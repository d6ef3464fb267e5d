#pragma once
// A game's time limit: none (the clocks count up), sudden death, a Fischer
// increment after every move, or N moves in T (T again for every N moves).
// Its text is the PGN TimeControl tag's, which the settings keep too.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skaki {

struct TimeControl {
    enum class Kind { None, SuddenDeath, Increment, MovesInTime };

    Kind kind = Kind::None;
    std::int64_t baseMs = 0; // the time of the game, or of each period
    std::int64_t incMs = 0;  // Increment only
    int moves = 0;           // MovesInTime only: the moves of a period

    bool limited() const { return kind != Kind::None; }

    static TimeControl none() { return {}; }
    static TimeControl suddenDeath(int minutes);
    static TimeControl increment(int minutes, int seconds);
    static TimeControl movesInTime(int moves, int minutes);

    // The PGN tag's text: "-", "300", "180+2", "40/5400".
    std::string tag() const;
    // A tag's text back, or nothing when it is none of those forms or out of
    // range (up to 10 hours, an increment up to 10 minutes, 1 to 200 moves).
    static std::optional<TimeControl> fromTag(const std::string& text);
    // How the players dialog names it: "Χωρίς όριο", "5 λεπτά", "3+2",
    // "40 κινήσεις σε 90 λεπτά".
    std::string label() const;

    // The usual choices, none first.
    static std::vector<TimeControl> presets();

    friend bool operator==(const TimeControl&, const TimeControl&) = default;
};

} // namespace skaki
