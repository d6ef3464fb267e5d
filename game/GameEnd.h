#pragma once
// How a game ended, if it has: the result, the reason and the question the
// user is asked about a new game.

#include <string>

namespace skaki {

struct GameEnd {
    // FiftyMoves and InsufficientMaterial are what a position shows
    // (GameState); the board plays on through them. Time is a fallen flag.
    enum class Reason {
        None,
        Mate,
        StaleMate,
        Threefold,
        BareKings,
        Recorded,
        FiftyMoves,
        InsufficientMaterial,
        Time,
    };

    Reason reason = Reason::None;
    std::string result = "*"; // "1-0", "0-1", "1/2-1/2", "*"
    std::string question;     // empty when none was asked

    bool over() const { return reason != Reason::None; }
};

} // namespace skaki
