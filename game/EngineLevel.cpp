/*
 * Turns the options an engine reports into a short list of levels, and a chosen level into what
 * the engine is told. EngineLevels settles on one kind for an engine and spreads at most six
 * values over the option's range. A level is only a kind and a number, so it can pass through key
 * and fromKey and meet an engine whose options no longer match it. For that reason the text and
 * the setoption lines look the option up again instead of relying on the list.
 */
#include "game/EngineLevel.h"

#include <algorithm>
#include <charconv>

namespace skaki {

namespace {

constexpr int LevelCount = 6;
constexpr int LargestDepth = 6;

const UciOption* SpinOption(const UciIdentity& engine, std::string_view name) {
    const UciOption* o = engine.option(name);
    return o && o->type == "spin" ? o : nullptr;
}

// Both options must be there with the right types; with only one of them EngineLevels goes on to
// the skill.
bool OffersElo(const UciIdentity& engine) {
    const UciOption* limit = engine.option("UCI_LimitStrength");
    return limit && limit->type == "check" && SpinOption(engine, "UCI_Elo");
}

// n values from low to high, evenly apart; a rating rounded to fifty.
std::vector<int> Steps(int low, int high, int round) {
    std::vector<int> values;
    // Up to six whole values are listed in full: 0 to 5 gives all six. With low above high nothing
    // is added, and EngineLevels falls back to depths.
    if (high - low < LevelCount) {
        for (int v = low; v <= high; ++v)
            values.push_back(v);
        return values;
    }
    for (int i = 0; i < LevelCount; ++i) {
        // The product is taken in long long because a wide range times i can pass an int. For 1320
        // to 3190 and i = 1 this is 1320 + 1870 / 5 = 1694, rounded below to 1700; the list
        // becomes 1320, 1700, 2050, 2450, 2800, 3190.
        int v = low + static_cast<int>(static_cast<long long>(high - low) * i / (LevelCount - 1));
        if (round > 1 && i > 0 && i < LevelCount - 1) v = (v + round / 2) / round * round;
        values.push_back(std::clamp(v, low, high));
    }
    // Rounding can make neighbours equal: 1000 to 1010 gives 1000 five times, then 1010. The
    // values never fall, so dropping adjacent repeats is enough.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The word for a place between the weakest (0) and the strongest (1).
const char* Difficulty(double place) {
    if (place < 0.1) return "πολύ εύκολο";
    if (place < 0.35) return "εύκολο";
    if (place < 0.6) return "μέτριο";
    if (place < 0.85) return "δύσκολο";
    if (place < 0.999) return "πολύ δύσκολο";
    return "το δυνατότερο";
}

const char* Rating(int elo) {
    if (elo < 1400) return "αρχάριος";
    if (elo < 1800) return "ερασιτέχνης";
    if (elo < 2200) return "παίκτης συλλόγου";
    if (elo < 2500) return "μετρ";
    return "γκραν μετρ";
}

// A range of a single value counts as the strongest, which also avoids a division by zero.
double Place(int value, int low, int high) {
    return high > low ? double(value - low) / double(high - low) : 1.0;
}

} // namespace

std::string EngineLevel::key() const {
    // Indexed by Kind, so the order must follow the enum; fromKey matches the same words.
    const char* kinds[] = {"elo", "skill", "depth"};
    return std::string(kinds[static_cast<int>(kind)]) + ' ' + std::to_string(value);
}

std::optional<EngineLevel> EngineLevel::fromKey(std::string_view key) {
    const size_t space = key.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const std::string_view kind = key.substr(0, space), number = key.substr(space + 1);
    EngineLevel level;
    if (kind == "elo")
        level.kind = Kind::Elo;
    else if (kind == "skill")
        level.kind = Kind::Skill;
    else if (kind == "depth")
        level.kind = Kind::Depth;
    else
        return std::nullopt;
    const auto [end, ec] =
        std::from_chars(number.data(), number.data() + number.size(), level.value);
    // The number must fill the rest of the key: "elo 15x" stops early, and a second space fails
    // because from_chars skips none.
    if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
    const bool sane = level.kind == Kind::Depth ? level.value >= 1 && level.value <= 99
                                                : level.value >= 0 && level.value <= 10000;
    if (!sane) return std::nullopt;
    return level;
}

std::vector<EngineLevel> EngineLevels(const UciIdentity& engine) {
    std::vector<EngineLevel> levels;
    if (OffersElo(engine)) {
        const UciOption* elo = SpinOption(engine, "UCI_Elo");
        for (int v : Steps(elo->min, elo->max, 50))
            levels.push_back({EngineLevel::Kind::Elo, v});
    } else if (const UciOption* skill = SpinOption(engine, "Skill Level")) {
        for (int v : Steps(skill->min, skill->max, 1))
            levels.push_back({EngineLevel::Kind::Skill, v});
    }
    if (levels.empty())
        for (int d = 1; d <= LargestDepth; ++d)
            levels.push_back({EngineLevel::Kind::Depth, d});
    return levels;
}

std::string EngineLevelText(const EngineLevel& level, const UciIdentity& engine) {
    const std::string number = std::to_string(level.value);
    switch (level.kind) {
    case EngineLevel::Kind::Elo:
        return "Elo " + number + " (" + Rating(level.value) + ")";
    case EngineLevel::Kind::Skill: {
        const UciOption* skill = SpinOption(engine, "Skill Level");
        const double place = skill ? Place(level.value, skill->min, skill->max) : 0.5;
        return "Επίπεδο " + number + " (" + Difficulty(place) + ")";
    }
    case EngineLevel::Kind::Depth:
        // Depth 3 is at (3 - 1) / 5 = 0.4, "μέτριο"; a kept depth above 6 passes 1 and reads as
        // the strongest.
        return "Βάθος " + number + " (" + Difficulty(Place(level.value, 1, LargestDepth)) + ")";
    }
    return number;
}

std::vector<std::string> EngineLevelOptions(const EngineLevel& level, const UciIdentity& engine) {
    std::vector<std::string> lines;
    if (level.kind == EngineLevel::Kind::Elo && OffersElo(engine)) {
        const UciOption* elo = SpinOption(engine, "UCI_Elo");
        lines.push_back(UciSetOptionLine(engine.option("UCI_LimitStrength")->name, "true"));
        // A kept level may lie outside this engine's range: 1200 against a minimum of 1320 is sent
        // as 1320.
        lines.push_back(UciSetOptionLine(
            elo->name, std::to_string(std::clamp(level.value, elo->min, elo->max))));
    } else if (level.kind == EngineLevel::Kind::Skill) {
        if (const UciOption* skill = SpinOption(engine, "Skill Level"))
            lines.push_back(UciSetOptionLine(
                skill->name, std::to_string(std::clamp(level.value, skill->min, skill->max))));
    }
    return lines;
}

UciLimit EngineLevelLimit(const EngineLevel& level, int moveTimeMs) {
    UciLimit limit;
    if (level.kind == EngineLevel::Kind::Depth)
        limit.depth = level.value;
    else
        limit.moveTimeMs = moveTimeMs;
    return limit;
}

} // namespace skaki
