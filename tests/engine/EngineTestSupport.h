#pragma once
// Small helpers shared by the engine tests.

#include "engine/ChessEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace skaki {}
using namespace skaki;

inline constexpr const char* StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

inline std::unique_ptr<ChessEngine> EngineAt(const std::string& fen,
                                             const std::atomic<bool>* stop = nullptr) {
    auto engine = std::make_unique<ChessEngine>(stop);
    std::string error;
    EXPECT_TRUE(engine->SetFen(fen, &error)) << fen << ": " << error;
    return engine;
}

// The generated moves of the current ply, as text, in generation order.
inline std::vector<std::string> GeneratedMoves(ChessEngine& engine, bool capturesOnly = false) {
    if (capturesOnly)
        engine.GenerateCaptures();
    else
        engine.GenerateMoves();
    std::vector<std::string> moves;
    for (int i = 0; i < engine.MovesAtPly(); ++i)
        moves.push_back(ChessEngine::MoveText(engine.MoveAtPly(i)));
    return moves;
}

// The generated move with this text, 0 if there is none.
inline std::uint32_t GeneratedMove(ChessEngine& engine, const std::string& text) {
    engine.GenerateMoves();
    for (int i = 0; i < engine.MovesAtPly(); ++i)
        if (ChessEngine::MoveText(engine.MoveAtPly(i)) == text) return engine.MoveAtPly(i);
    return 0;
}

struct SearchOutcome {
    std::string Best;
    int Score;
    std::uint64_t Nodes;
};

inline SearchOutcome SearchTo(ChessEngine& engine, int depth) {
    std::atomic<int> searchDepth{depth};
    engine.Search(searchDepth);
    return {ChessEngine::MoveText(engine.BestMove()), engine.Score(), engine.Nodes()};
}
