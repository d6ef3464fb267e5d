#include "engine/TimeManager.h"

#include <algorithm>

namespace skaki {

TimeBudget TimeManager::ForMoveTime(std::int64_t moveTimeMs) {
    const std::int64_t ms = std::max<std::int64_t>(0, moveTimeMs);
    return {ms, ms};
}

TimeBudget TimeManager::ForClock(std::int64_t leftMs, std::int64_t incMs, int movesToGo,
                                 std::int64_t overheadMs) {
    const std::int64_t overhead = std::max<std::int64_t>(0, overheadMs);
    const std::int64_t inc = std::max<std::int64_t>(0, incMs);
    // The moves planned for: the rest of the period, or 30 in sudden death.
    const std::int64_t horizon = movesToGo > 0 ? std::min(movesToGo, 50) : 30;
    // Every one of them costs the GUI's latency besides its thinking, and
    // all but this one bring their increment. Without that reserve a long
    // game spends its clock down to where the latency alone lets it fall.
    const std::int64_t total = leftMs + inc * (horizon - 1) - overhead * horizon;
    // A period's moves share its time with one spare move's worth kept back.
    const std::int64_t share =
        std::max<std::int64_t>(0, total) / (movesToGo > 0 ? horizon + 1 : horizon);
    // A quarter of what is left stays on the clock whatever the share, so a
    // move that overruns its plan on a busy machine still leaves time for
    // the next.
    const std::int64_t usable = std::max<std::int64_t>(0, leftMs - overhead);
    const std::int64_t hard = std::max<std::int64_t>(1, std::min(share * 3, usable * 3 / 4));
    return {std::min(share, hard) / 2, hard};
}

} // namespace skaki
