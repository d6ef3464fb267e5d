#pragma once
// The beginner's level ("πρώτα βήματα"): the engine one ply deep, playing a
// move picked at random, weighted by its score, so that good moves are
// likely, weak ones happen and a beginner can win.

#include <cstdint>

namespace skaki {

class ChessEngine;

class BeginnerLevel {
public:
    // A move worse than the best by this many centipawns is e times less
    // likely.
    static constexpr int Temperature = 60;
    // Scores beyond this (mates) count as this much: a mate in one is very
    // likely, not certain.
    static constexpr int ScoreCap = 1000;

    // The index of the pick among `count` scores; random: uniform in [0, 1).
    // -1 when count is 0.
    static int PickIndex(const int* scores, int count, double random);
    // The move the level plays in the engine's working position, or 0 when
    // it has none.
    static std::uint32_t Pick(ChessEngine& engine, double random);
};

} // namespace skaki
