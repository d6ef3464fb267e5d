/*
 * Sets up engines from FEN text and turns their move lists and search results into strings and
 * plain values that a test can compare. A test gets its engine from EngineAt and hands it to the
 * generating or searching helpers, which run the engine and then read the result back from its
 * current state. Each generation replaces the list of the current ply, so the helpers copy out
 * what they return. The naming helpers need no engine and only turn a row's position and depth
 * into a test name.
 */
#pragma once
// Small helpers shared by the engine tests.

#include "engine/ChessEngine.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace skaki {}
using namespace skaki;

inline constexpr const char* StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// A refused FEN is recorded as a failure with the engine's own error text, but the engine is still
// returned, so the calling test runs on. ASSERT_TRUE could not be used here, because it returns
// without a value.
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
    // These moves are not yet tested for legality, so the result may be one that DoMove refuses,
    // such as castling through an attacked square. FindMove returns 0 for such a move.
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
    // Search takes its depth as an atomic, so the fixed depth needs a named one that lives until
    // the call returns.
    std::atomic<int> searchDepth{depth};
    engine.Search(searchDepth);
    return {ChessEngine::MoveText(engine.BestMove()), engine.Score(), engine.Nodes()};
}

// A word for each position the parameterised engine tests use, so their test
// names read as words ("Kiwipete_depth3"); an unnamed position fails the test.
inline std::string PositionName(const std::string& fen) {
    static const std::pair<const char*, const char*> names[] = {
        {StartFen, "Start"},
        {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", "Kiwipete"},
        {"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", "RookEnding"},
        {"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", "Promotions"},
        {"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", "PromotionsMirrored"},
        {"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", "PawnOnD7"},
        {"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", "Middlegame"},
        {"rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2", "AfterC5"},
        {"r1b1k2r/ppppqppp/2n5/4N3/2B1n3/8/PPPP1PPP/RNBQ1RK1 w kq - 0 1", "KnightsCentral"},
        {"8/pp3k2/2p5/8/8/2P5/PP3K2/8 w - - 0 1", "PawnEnding"},
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "BackRankMate"},
        {"7k/5q2/6PK/8/8/8/8/8 w - - 0 1", "Stalemate"},
        {"6k1/1q1P4/8/8/8/8/2r5/7K w - - 0 1", "InCheck"},
        {"k7/8/8/8/8/8/6q1/7K w - - 0 1", "OnlyCapture"},
        {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "BlackMates"},
        {"8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", "CheckTakenEnPassant"},
        {"3r2k1/2P2ppp/8/8/8/8/5PPP/6K1 w - - 0 1", "PromotionTakesTheChecker"},
        {"r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", "OpenKings"},
        {"4k3/8/8/8/8/8/4q3/R3K2R w KQ - 0 1", "CheckWithCastlingRights"},
        {"2kr3r/ppp2ppp/2n5/2b1q3/4P1n1/2N2N2/PPPQBPPP/R1B2RK1 b - - 0 1", "KingsideAttack"},
        {"6k1/5p1p/6p1/8/2Q5/8/5PPP/q5K1 w - - 0 1", "QueensChecking"},
    };
    for (const auto& [known, name] : names)
        if (fen == known) return name;
    // Two unnamed positions with the same depth would also share one test name, and GoogleTest
    // demands unique names within a suite.
    ADD_FAILURE() << "no name for " << fen;
    return "Unnamed";
}

// The test name of a row with a position and a depth.
template <class Row> std::string PositionAndDepth(const testing::TestParamInfo<Row>& info) {
    return PositionName(info.param.Fen) + "_depth" + std::to_string(info.param.Depth);
}
