#pragma once
// How long one move may take: the share of a side's clock that the built-in
// engine and skaki-engine both plan with.

#include <cstdint>

namespace skaki {

// One side's clock as a player is told of it.
struct SideClock {
    std::int64_t LeftMs = -1; // -1: no limit
    std::int64_t IncMs = 0;
    int MovesToGo = 0; // 0: the rest of the game
    bool limited() const { return LeftMs >= 0; }
};

struct TimeBudget {
    std::int64_t SoftMs = -1; // start no further iteration after this; -1: no clock
    std::int64_t HardMs = -1; // give up here
    bool limited() const { return HardMs >= 0; }
};

class TimeManager {
public:
    // What the GUI's latency may cost a move by default, kept back from
    // every clock.
    static constexpr std::int64_t DefaultOverheadMs = 30;

    // A fixed time for the move: all of it, less nothing (the search looks
    // at its deadline itself).
    static TimeBudget ForMoveTime(std::int64_t moveTimeMs);
    // The side's clock: time left, its increment and the moves until the
    // next time control (0: the rest of the game). The hard limit never
    // goes past the time left less the overhead.
    static TimeBudget ForClock(std::int64_t leftMs, std::int64_t incMs, int movesToGo,
                               std::int64_t overheadMs = DefaultOverheadMs);
    // The same for a side's clock; no limit when it has none.
    static TimeBudget ForClock(const SideClock& clock,
                               std::int64_t overheadMs = DefaultOverheadMs) {
        return clock.limited()
                   ? ForClock(clock.LeftMs, clock.IncMs, clock.MovesToGo, overheadMs)
                   : TimeBudget{};
    }
};

} // namespace skaki
