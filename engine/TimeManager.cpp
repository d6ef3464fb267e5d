#include "engine/TimeManager.h"

#include <algorithm>

namespace skaki {

TimeBudget TimeManager::ForMoveTime(std::int64_t moveTimeMs) {
    const std::int64_t ms = std::max<std::int64_t>(0, moveTimeMs);
    return {ms, ms};
}

TimeBudget TimeManager::ForClock(std::int64_t leftMs, std::int64_t incMs, int movesToGo,
                                 std::int64_t overheadMs) {
    const std::int64_t usable = std::max<std::int64_t>(0, leftMs - std::max<std::int64_t>(0, overheadMs));
    const std::int64_t inc = std::max<std::int64_t>(0, incMs);
    // Sudden death plans for 30 more moves; a period's moves share its time
    // with one spare move's worth kept back.
    const std::int64_t moves = movesToGo > 0 ? std::min(movesToGo, 50) + 1 : 30;
    const std::int64_t share = usable / moves + inc * 3 / 4;
    // A quarter of what is left stays on the clock whatever the share, so a
    // move that overruns its plan on a busy machine still leaves time for
    // the next.
    const std::int64_t hard = std::max<std::int64_t>(1, std::min(share * 3, usable * 3 / 4));
    return {std::min(share, hard) / 2, hard};
}

} // namespace skaki
