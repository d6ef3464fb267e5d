#pragma once

#include <cstdint>

namespace skaki {

// What a player is told of the clocks when asked to move.
struct TimeLeft {
    bool limited = false; // false: the clocks only count up
    std::int64_t whiteMs = 0;
    std::int64_t blackMs = 0;
    std::int64_t whiteIncMs = 0;
    std::int64_t blackIncMs = 0;
    int movesToGo = 0; // 0: no move-count period
};

} // namespace skaki
