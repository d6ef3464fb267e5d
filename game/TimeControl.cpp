/*
 * Builds time controls, writes them as tag text and as Greek labels, and reads tags back. Times
 * are held in milliseconds while tags count whole seconds, so tag() divides by 1000 and fromTag()
 * multiplies. Only fromTag() checks ranges; the factory functions take their arguments as given.
 */
#include "game/TimeControl.h"

#include <charconv>

namespace skaki {

namespace {

constexpr std::int64_t MaxBaseMs = 10LL * 3600 * 1000;
constexpr std::int64_t MaxIncMs = 600LL * 1000;
constexpr int MaxMoves = 200;

// A whole number of the text, all of it, or nothing.
std::optional<std::int64_t> Number(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "12x" is refused by the test
    // on `at`. A minus sign is accepted here; the callers' lower bound of 1 turns such values
    // away.
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

// Seconds as the labels write them: whole minutes, else seconds.
std::string Duration(std::int64_t ms) {
    // 60000 gives the singular "1 λεπτό", 5400000 gives "90 λεπτά" and 90000, no whole minute,
    // gives "90 δευτ.".
    if (ms % 60000 == 0) return std::to_string(ms / 60000) + (ms == 60000 ? " λεπτό" : " λεπτά");
    return std::to_string(ms / 1000) + " δευτ.";
}

std::string MinutesOrSeconds(std::int64_t ms) {
    // 180000 gives 3 and 90000 gives 90", where the mark tells seconds from minutes.
    return ms % 60000 == 0 ? std::to_string(ms / 60000) : std::to_string(ms / 1000) + "\"";
}

} // namespace

TimeControl TimeControl::suddenDeath(int minutes) {
    return {Kind::SuddenDeath, minutes * 60000LL, 0, 0};
}

TimeControl TimeControl::increment(int minutes, int seconds) {
    return {Kind::Increment, minutes * 60000LL, seconds * 1000LL, 0};
}

TimeControl TimeControl::movesInTime(int moves, int minutes) {
    return {Kind::MovesInTime, minutes * 60000LL, 0, moves};
}

std::string TimeControl::tag() const {
    const std::string base = std::to_string(baseMs / 1000);
    switch (kind) {
    case Kind::None:
        return "-";
    case Kind::SuddenDeath:
        return base;
    case Kind::Increment:
        return base + "+" + std::to_string(incMs / 1000);
    case Kind::MovesInTime:
        return std::to_string(moves) + "/" + base;
    }
    return "-";
}

std::optional<TimeControl> TimeControl::fromTag(const std::string& text) {
    if (text == "-") return none();
    TimeControl tc;
    std::string base = text;
    // The plus is looked for first, so a mixed text such as "40/5400+30" leaves "40/5400" as its
    // base and fails as a number below.
    if (const auto plus = text.find('+'); plus != std::string::npos) {
        const auto inc = Number(text.substr(plus + 1));
        if (!inc || *inc < 1 || *inc * 1000 > MaxIncMs) return std::nullopt;
        tc.kind = Kind::Increment;
        tc.incMs = *inc * 1000;
        base = text.substr(0, plus);
    } else if (const auto slash = text.find('/'); slash != std::string::npos) {
        const auto moves = Number(text.substr(0, slash));
        if (!moves || *moves < 1 || *moves > MaxMoves) return std::nullopt;
        tc.kind = Kind::MovesInTime;
        tc.moves = int(*moves);
        base = text.substr(slash + 1);
    } else {
        tc.kind = Kind::SuddenDeath;
    }
    // The base is checked alike for all three forms: "180+2" arrives here as "180" and becomes
    // 180000 ms, and a base of 0 is refused.
    const auto seconds = Number(base);
    if (!seconds || *seconds < 1 || *seconds * 1000 > MaxBaseMs) return std::nullopt;
    tc.baseMs = *seconds * 1000;
    return tc;
}

std::string TimeControl::label() const {
    switch (kind) {
    case Kind::None:
        return "Χωρίς όριο";
    case Kind::SuddenDeath:
        return Duration(baseMs);
    case Kind::Increment:
        return MinutesOrSeconds(baseMs) + "+" + std::to_string(incMs / 1000);
    case Kind::MovesInTime:
        return std::to_string(moves) + " κινήσεις σε " + Duration(baseMs);
    }
    return "";
}

// Each of these lies within the limits of fromTag(), so its tag reads back as the same value.
std::vector<TimeControl> TimeControl::presets() {
    return {none(),
            suddenDeath(5),
            suddenDeath(10),
            suddenDeath(15),
            suddenDeath(30),
            increment(3, 2),
            increment(5, 3),
            increment(10, 5),
            increment(15, 10),
            movesInTime(40, 90)};
}

} // namespace skaki
