/*
 * Has the engine score the root moves, turns the scores into exponential weights and picks the
 * move where their running sum passes a random point.
 */
#include "engine/BeginnerLevel.h"

#include "engine/ChessEngine.h"

#include <algorithm>
#include <cmath>

namespace skaki {

int BeginnerLevel::PickIndex(const int* scores, int count, double random) {
    if (count <= 0) return -1;
    const auto capped = [](int score) { return std::clamp(score, -ScoreCap, ScoreCap); };
    // Measured from the capped best, the largest weight is exactly 1, so total cannot be zero.
    int best = capped(scores[0]);
    for (int i = 1; i < count; ++i)
        best = std::max(best, capped(scores[i]));
    double total = 0.0;
    for (int i = 0; i < count; ++i)
        total += std::exp(double(capped(scores[i]) - best) / Temperature);
    double target = std::clamp(random, 0.0, 1.0) * total;
    for (int i = 0; i < count; ++i) {
        // Scores 0 and -60 weigh 1 and 0.368: random 0.8 makes target 1.094, which only the second
        // subtraction brings below zero, giving index 1.
        target -= std::exp(double(capped(scores[i]) - best) / Temperature);
        if (target < 0.0) return i;
    }
    return count - 1; // rounding at the top end
}

std::uint32_t BeginnerLevel::Pick(ChessEngine& engine, double random) {
    std::uint32_t moves[ChessEngine::MoveStackSize];
    int scores[ChessEngine::MoveStackSize];
    const int count = engine.ScoreRootMoves(moves, scores);
    // Entry i of both arrays belongs to one move, so an index drawn from scores selects from
    // moves.
    const int pick = PickIndex(scores, count, random);
    return pick < 0 ? 0 : moves[pick];
}

} // namespace skaki
