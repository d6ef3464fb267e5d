#pragma once
// How strong an outside engine plays: by a rating where it offers
// UCI_LimitStrength and UCI_Elo, else by its "Skill Level", else by the
// depth it is told to search; with the Greek words the players dialog shows.

#include "game/UciProtocol.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skaki {

struct EngineLevel {
    enum class Kind { Elo, Skill, Depth };
    Kind kind = Kind::Depth;
    int value = 1;

    // "elo 1500", "skill 3", "depth 2": how the settings keep it.
    std::string key() const;
    static std::optional<EngineLevel> fromKey(std::string_view key);

    friend bool operator==(const EngineLevel&, const EngineLevel&) = default;
};

// The levels an engine offers, weakest first; never empty.
std::vector<EngineLevel> EngineLevels(const UciIdentity& engine);
// "Elo 1350 (αρχάριος)", "Επίπεδο 0 (πολύ εύκολο)", "Βάθος 1 (πολύ εύκολο)".
std::string EngineLevelText(const EngineLevel& level, const UciIdentity& engine);
// The setoption lines that give the engine the level before a search; only
// options the engine reported, with values inside its range.
std::vector<std::string> EngineLevelOptions(const EngineLevel& level, const UciIdentity& engine);
// How long it searches when no clock limits it: a depth, or moveTimeMs for
// a level set by its options.
UciLimit EngineLevelLimit(const EngineLevel& level, int moveTimeMs);

} // namespace skaki
