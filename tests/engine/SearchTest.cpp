// The search: scores of mates and stalemates, its tie rule, the check
// extension, giving up on request, and node counts pinned for repeatability.

#include "tests/engine/EngineTestSupport.h"

#include <chrono>
#include <thread>

using namespace skaki;

namespace {

struct SearchRow {
    const char* Fen;
    int Depth;
    const char* Best;
    int Score;
    std::uint64_t Nodes;
};

class PinnedSearch : public testing::TestWithParam<SearchRow> {};

// Same position and depth, same move, score and node count: a change to any
// of these means the search or its move order no longer does what it did.
TEST_P(PinnedSearch, GivesTheSameMoveScoreAndNodes) {
    const SearchRow& row = GetParam();
    auto engine = EngineAt(row.Fen);
    const SearchOutcome outcome = SearchTo(*engine, row.Depth);
    EXPECT_EQ(outcome.Best, row.Best);
    EXPECT_EQ(outcome.Score, row.Score);
    EXPECT_EQ(outcome.Nodes, row.Nodes);
    EXPECT_FALSE(engine->Stopped());
    EXPECT_EQ(engine->CompletedDepth(), row.Depth);
    EXPECT_EQ(engine->Fen(), EngineAt(row.Fen)->Fen()); // back at the root
}

INSTANTIATE_TEST_SUITE_P(
    Positions, PinnedSearch,
    testing::Values(
        SearchRow{StartFen, 4, "e2e4", 2, 6475},
        SearchRow{"rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 2", 3, "b1c3", 44,
                  2232},
        SearchRow{"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 4, "e2a6",
                  8, 307282},
        SearchRow{"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 4,
                  "c3d5", 47, 108184},
        SearchRow{"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, "c4c5",
                  -439, 23115},
        SearchRow{"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 4, "d7c8q", 392,
                  18960},
        SearchRow{"r1b1k2r/ppppqppp/2n5/4N3/2B1n3/8/PPPP1PPP/RNBQ1RK1 w kq - 0 1", 4, "c4f7", 452,
                  22864},
        SearchRow{"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, "b4f4", 164, 3010},
        SearchRow{"8/pp3k2/2p5/8/8/2P5/PP3K2/8 w - - 0 1", 4, "f2e3", 1, 1186},
        // Full of checks, so that the capture search answers them often: by
        // en passant, by promotions, with castling rights kept, with many
        // answers of equal score.
        SearchRow{"8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", 6, "e4d3", 333, 11522},
        SearchRow{"3r2k1/2P2ppp/8/8/8/8/5PPP/6K1 w - - 0 1", 5, "c7d8q", 9999, 1932},
        SearchRow{"r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq - 0 1", 4, "a1a8", -1520, 7164},
        SearchRow{"4k3/8/8/8/8/8/4q3/R3K2R w KQ - 0 1", 5, "e1e2", 1035, 26611},
        SearchRow{"2kr3r/ppp2ppp/2n5/2b1q3/4P1n1/2N2N2/PPPQBPPP/R1B2RK1 b - - 0 1", 4, "c5f2", -303,
                  117747},
        SearchRow{"6k1/5p1p/6p1/8/2Q5/8/5PPP/q5K1 w - - 0 1", 5, "c4f1", -6, 34863}),
    PositionAndDepth<SearchRow>);

class SearchScores : public testing::TestWithParam<SearchRow> {};

TEST_P(SearchScores, MatesStalematesAndForcedMoves) {
    const SearchRow& row = GetParam();
    auto engine = EngineAt(row.Fen);
    const SearchOutcome outcome = SearchTo(*engine, row.Depth);
    EXPECT_EQ(outcome.Best, row.Best);
    EXPECT_EQ(outcome.Score, row.Score);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SearchScores,
    testing::Values(
        // Mate in one at every depth: the mated side at ply 1 returns 1 - 10000.
        SearchRow{"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 1, "a1a8", 9999, 0},
        SearchRow{"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 2, "a1a8", 9999, 0},
        SearchRow{"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 3, "a1a8", 9999, 0},
        SearchRow{"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 4, "a1a8", 9999, 0},
        // gxf7 stalemates. At depth 1 the quiescence search has no stalemate
        // test and returns its stand-pat score; from depth 2 on it is 0.
        SearchRow{"7k/5q2/6PK/8/8/8/8/8 w - - 0 1", 1, "g6f7", 315, 0},
        SearchRow{"7k/5q2/6PK/8/8/8/8/8 w - - 0 1", 2, "g6f7", 0, 0},
        SearchRow{"7k/5q2/6PK/8/8/8/8/8 w - - 0 1", 3, "g6f7", 0, 0},
        // In check at depth 1: searched with depth 2, so the quiet mate that
        // follows the only evasion is seen (mated at ply 2).
        SearchRow{"6k1/1q1P4/8/8/8/8/2r5/7K w - - 0 1", 1, "h1g1", -9998, 0},
        // The only legal move is a capture, found at every depth.
        SearchRow{"k7/8/8/8/8/8/6q1/7K w - - 0 1", 1, "h1g2", 0, 0},
        SearchRow{"k7/8/8/8/8/8/6q1/7K w - - 0 1", 3, "h1g2", 0, 0},
        // Black to move mates in one too.
        SearchRow{"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", 3, "a8a1", 9999, 0}),
    PositionAndDepth<SearchRow>);

TEST(Search, DoesNotLeaveAPieceEnPriseAtDepthOne) {
    // Qxd5 would be answered by exd5 in the quiescence search.
    auto engine = EngineAt("4k3/8/4p3/3p4/8/8/8/3QK3 w - - 0 1");
    EXPECT_NE(SearchTo(*engine, 1).Best, "d1d5");
}

TEST(Search, EqualScoresKeepTheMoveSearchedFirst) {
    // Both knights can take on d2 with the same capture score and reach
    // positions that evaluate alike; b1 comes first in the move list.
    const char* fen = "4k3/8/8/8/8/8/3p4/1N3N1K w - - 0 1";
    auto left = EngineAt(fen), right = EngineAt(fen);
    left->PrepareEvaluation();
    right->PrepareEvaluation();
    ASSERT_TRUE(left->DoMove(left->FindMove("b1d2")));
    ASSERT_TRUE(right->DoMove(right->FindMove("f1d2")));
    ASSERT_EQ(left->Evaluate(), right->Evaluate());
    for (int depth = 1; depth <= 3; ++depth)
        EXPECT_EQ(SearchTo(*EngineAt(fen), depth).Best, "b1d2") << depth;
}

TEST(Search, PrincipalLineCarriesOverToTheNextSearch) {
    // The second search of the same position starts along the first one's
    // line, so it visits fewer nodes; the counts repeat exactly.
    const char* fen = "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";
    for (int run = 0; run < 2; ++run) {
        auto engine = EngineAt(fen);
        EXPECT_EQ(SearchTo(*engine, 4).Nodes, 108184u);
        engine->SetFen(fen);
        const SearchOutcome again = SearchTo(*engine, 4);
        EXPECT_EQ(again.Nodes, 107732u);
        EXPECT_EQ(again.Best, "c3d5");
    }
}

TEST(Search, HistoryStartsEmptyInEverySearch) {
    auto engine = EngineAt(StartFen);
    SearchTo(*engine, 3);
    int total = 0;
    for (int from = 0; from < 64; ++from)
        for (int to = 0; to < 64; ++to)
            total += engine->History(from, to);
    EXPECT_GT(total, 0);
    // Only the king on e1 moves in the second search; nothing of the first
    // search's rewards is left.
    engine->SetFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    SearchTo(*engine, 1);
    for (int from = 0; from < 64; ++from)
        for (int to = 0; to < 64; ++to)
            if (from != 60) {
                EXPECT_EQ(engine->History(from, to), 0) << from << "-" << to;
            }
}

void StopAfterDepth(void* context, const ChessEngine& engine) {
    auto* stop = static_cast<std::pair<std::atomic<bool>*, int>*>(context);
    if (engine.CompletedDepth() == stop->second) stop->first->store(true);
}

TEST(Search, StopDuringAnIterationEndsTheSearchWithNothingNew) {
    const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    std::atomic<bool> stop{false};
    auto engine = EngineAt(fen, &stop);
    // Raised as iteration 2 of 5 ends: iteration 3 gives up at its first move.
    std::pair<std::atomic<bool>*, int> when{&stop, 2};
    engine->SetIterationHook(&StopAfterDepth, &when);
    const SearchOutcome outcome = SearchTo(*engine, 5);
    EXPECT_TRUE(engine->Stopped());
    EXPECT_EQ(engine->CompletedDepth(), 2);
    EXPECT_EQ(outcome.Nodes, 26622u); // depth 2 took 26621, then the root of iteration 3
    EXPECT_EQ(engine->Fen(), EngineAt(fen)->Fen());
    EXPECT_EQ(engine->CurrentPly(), 0);

    // The next search runs normally once the request is down.
    stop = false;
    engine->SetIterationHook(nullptr, nullptr);
    engine->SetFen(StartFen);
    SearchTo(*engine, 2);
    EXPECT_FALSE(engine->Stopped());
    EXPECT_EQ(engine->CompletedDepth(), 2);
}

void LowerDepthTo2(void* context, const ChessEngine&) {
    static_cast<std::atomic<int>*>(context)->store(2);
}

TEST(Search, DepthIsReadAgainBeforeEveryIteration) {
    auto engine = EngineAt(StartFen);
    std::atomic<int> depth{6};
    engine->SetIterationHook(&LowerDepthTo2, &depth);
    engine->Search(depth);
    EXPECT_EQ(engine->CompletedDepth(), 2);
    EXPECT_FALSE(engine->Stopped());
}

TEST(Search, StopFromAnotherThreadEndsADeepSearch) {
    const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    std::atomic<bool> stop{false};
    auto engine = EngineAt(fen, &stop);
    std::thread searcher([&] { SearchTo(*engine, 30); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stop = true;
    searcher.join();
    EXPECT_TRUE(engine->Stopped());
    EXPECT_LT(engine->CompletedDepth(), 30);
    EXPECT_EQ(engine->Fen(), EngineAt(fen)->Fen());
}

// Nine queens a side: the capture search of a single root move runs for
// minutes, so only a stop seen inside it ends the search in time.
TEST(Search, StopReachesTheCaptureSearchOfACrowdedPosition) {
    const std::string squares = "rnbqkbnrqqqqqqqq" + std::string(32, ' ') + "QQQQQQQQRNBQKBNR";
    std::atomic<bool> stop{false};
    ChessEngine engine(&stop);
    engine.LoadPosition(squares.c_str(), true, 0, -1);
    const std::string fen = engine.Fen();
    std::thread searcher([&] { SearchTo(engine, 3); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto raised = std::chrono::steady_clock::now();
    stop = true;
    searcher.join();
    // A bound that only a hang exceeds.
    EXPECT_LT(std::chrono::steady_clock::now() - raised, std::chrono::seconds(1));
    EXPECT_TRUE(engine.Stopped());
    EXPECT_EQ(engine.CompletedDepth(), 0);
    EXPECT_EQ(engine.Fen(), fen);
    EXPECT_EQ(engine.CurrentPly(), 0);
}

} // namespace
