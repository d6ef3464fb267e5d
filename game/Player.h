#pragma once
// Who plays one side of a game: the user at the board, or the built-in
// engine searching to a depth. An outside engine would be a third kind with
// the command that starts it.

namespace skaki {

struct Player {
    enum class Kind { User, BuiltInEngine };

    Kind kind = Kind::User;
    // How deep the built-in engine searches (1..10); the user has none.
    int depth = 0;

    static Player user() { return {}; }
    static Player builtInEngine(int depth) { return {Kind::BuiltInEngine, depth}; }
    // True for every kind the board's computer plays rather than the user.
    bool isComputer() const { return kind != Kind::User; }

    friend bool operator==(const Player&, const Player&) = default;
};

} // namespace skaki
