#pragma once
// Who plays one side of a game: the user at the board, the built-in engine
// searching to a depth, or an outside UCI engine at a level.

#include "game/EngineCommand.h"
#include "game/EngineLevel.h"

namespace skaki {

struct Player {
    enum class Kind { User, BuiltInEngine, OutsideEngine };

    Kind kind = Kind::User;
    // How deep the built-in engine searches (1..10); the user has none.
    int depth = 0;
    // An outside engine: what starts it and how strong it plays.
    EngineCommand engine;
    EngineLevel level;

    static Player user() { return {}; }
    static Player builtInEngine(int depth) { return {Kind::BuiltInEngine, depth, {}, {}}; }
    static Player outsideEngine(EngineCommand engine, EngineLevel level) {
        return {Kind::OutsideEngine, 0, std::move(engine), level};
    }
    // True for every kind the board's computer plays rather than the user.
    bool isComputer() const { return kind != Kind::User; }

    friend bool operator==(const Player&, const Player&) = default;
};

} // namespace skaki
