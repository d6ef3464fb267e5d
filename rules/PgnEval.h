#pragma once
// An evaluation of a position as game files carry it in a comment after a
// move ("{[%eval 0.35]}", "{[%eval #-3]}"): pawns from White's side, or a
// forced mate in so many moves.

#include <optional>
#include <string>
#include <string_view>

namespace skaki {

struct PgnEval {
    int Centipawns = 0; // from White's side; not used when MateIn is set
    int MateIn = 0;     // moves to mate: above 0 White mates, below 0 Black; 0: no mate

    bool operator==(const PgnEval&) const = default;

    // "0.35", "-1.20", "#3", "#-2".
    std::string Text() const;
    // The value of the first "[%eval ...]" in a comment's text; nullopt
    // without one or when its value is no number.
    static std::optional<PgnEval> FromComment(std::string_view comment);
};

} // namespace skaki
