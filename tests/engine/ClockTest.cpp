// The search on a clock: the deadlines, the time share of a move, and the
// beginner's weighted pick.

#include "engine/BeginnerLevel.h"
#include "engine/TimeManager.h"

#include "tests/engine/EngineTestSupport.h"

#include <cmath>
#include <map>

using namespace skaki;
using namespace std::chrono_literals;

namespace {

constexpr const char* Middlegame =
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10";

TEST(Deadlines, FarOffDeadlinesChangeNoResult) {
    for (const char* fen : {StartFen, Middlegame}) {
        auto plain = EngineAt(fen);
        const SearchOutcome expected = SearchTo(*plain, 4);
        auto timed = EngineAt(fen);
        const auto now = ChessEngine::Clock::now();
        timed->SetDeadlines(now + 1h, now + 2h);
        const SearchOutcome got = SearchTo(*timed, 4);
        EXPECT_EQ(got.Best, expected.Best) << fen;
        EXPECT_EQ(got.Score, expected.Score) << fen;
        EXPECT_EQ(got.Nodes, expected.Nodes) << fen;
        EXPECT_FALSE(timed->TimedOut());
    }
}

TEST(Deadlines, APassedDeadlineEndsTheSearchAtItsFirstLook) {
    auto engine = EngineAt(Middlegame);
    const std::string root = engine->Fen();
    const auto past = ChessEngine::Clock::now() - 1ms;
    engine->SetDeadlines(past, past);
    SearchTo(*engine, 30);
    // The first look comes after a few hundred nodes; no second iteration
    // starts after the soft deadline either way.
    EXPECT_LE(engine->Nodes(), 256u);
    EXPECT_LE(engine->CompletedDepth(), 1);
    EXPECT_TRUE(engine->Stopped() || engine->CompletedDepth() == 1);
    EXPECT_EQ(engine->Fen(), root) << "the root is back in place";

    // Switched off, the next search runs to its depth again.
    engine->ClearDeadlines();
    SearchTo(*engine, 3);
    EXPECT_EQ(engine->CompletedDepth(), 3);
    EXPECT_FALSE(engine->TimedOut());
}

TEST(Deadlines, TheHardDeadlineStopsADeepSearchWithAMoveInHand) {
    auto engine = EngineAt(Middlegame);
    const auto now = ChessEngine::Clock::now();
    engine->SetDeadlines(now + 1h, now + 50ms);
    SearchTo(*engine, ChessEngine::MaxPly - 1);
    EXPECT_TRUE(engine->TimedOut());
    EXPECT_TRUE(engine->Stopped());
    EXPECT_GE(engine->CompletedDepth(), 1);
    EXPECT_NE(engine->FindMove(ChessEngine::MoveText(engine->BestMove())), 0u);
}

TEST(TimeShare, PlansWithinTheClockLessTheOverhead) {
    struct Row {
        std::int64_t left, inc;
        int movesToGo;
        std::int64_t overhead, soft, hard;
    } rows[] = {
        // The last move of a period keeps a quarter back.
        {1000, 0, 1, 30, 242, 727},
        // Sudden death: a thirtieth of what is left once 30 moves' latency
        // is kept back, three shares at most.
        {2000, 0, 0, 30, 18, 108},
        {60000, 0, 0, 30, 985, 5910},
        // The increments of the moves to come count.
        {10000, 2000, 0, 30, 1118, 6708},
        // 40 moves in the period.
        {41000, 0, 40, 0, 500, 3000},
        // Less than the latency of the moves to come: answer at once.
        {800, 0, 0, 30, 0, 1},
        {50, 0, 0, 30, 0, 1},
        {0, 0, 0, 30, 0, 1},
    };
    for (const Row& r : rows) {
        const TimeBudget b = TimeManager::ForClock(r.left, r.inc, r.movesToGo, r.overhead);
        EXPECT_EQ(b.SoftMs, r.soft) << r.left << "+" << r.inc << "/" << r.movesToGo;
        EXPECT_EQ(b.HardMs, r.hard) << r.left << "+" << r.inc << "/" << r.movesToGo;
    }
    // Never past the time left less the overhead, whatever the increment.
    for (std::int64_t left : {31, 100, 500, 1000, 2000, 10000, 300000})
        for (std::int64_t inc : {0, 100, 2000, 30000})
            for (int togo : {0, 1, 2, 40}) {
                const TimeBudget b = TimeManager::ForClock(left, inc, togo, 30);
                EXPECT_LE(b.HardMs, left - 30) << left << "+" << inc << "/" << togo;
                EXPECT_LE(b.SoftMs, b.HardMs);
            }
    EXPECT_EQ(TimeManager::ForMoveTime(4980).HardMs, 4980);
}

TEST(Beginner, PicksByScoreWeights) {
    // Weights e^(score / Temperature) against the best: 1, e^-1, e^-10.
    constexpr int T = BeginnerLevel::Temperature;
    const int scores[] = {0, -T, -10 * T};
    const double total = 1 + std::exp(-1.0) + std::exp(-10.0);
    struct Row {
        double random;
        int index;
    } rows[] = {{0.0, 0}, {0.99 / total, 0}, {1.01 / total, 1}, {0.9999, 1}, {1.0, 2}};
    for (const Row& r : rows)
        EXPECT_EQ(BeginnerLevel::PickIndex(scores, 3, r.random), r.index) << r.random;
    EXPECT_EQ(BeginnerLevel::PickIndex(scores, 0, 0.5), -1);
    // A mate counts as the cap: a mate in one among level moves is almost
    // certain, but a move at the cap ties with it.
    const int mates[] = {ChessEngine::Infinity - 1, BeginnerLevel::ScoreCap, 0};
    EXPECT_EQ(BeginnerLevel::PickIndex(mates, 3, 0.49), 0);
    EXPECT_EQ(BeginnerLevel::PickIndex(mates, 3, 0.51), 1);
}

// How often each move is picked over evenly spread chances.
std::map<std::string, int> Picks(ChessEngine& engine, int n) {
    std::map<std::string, int> picks;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t m = BeginnerLevel::Pick(engine, (i + 0.5) / n);
        EXPECT_NE(engine.FindMove(ChessEngine::MoveText(m)), 0u);
        ++picks[ChessEngine::MoveText(m)];
    }
    return picks;
}

TEST(Beginner, TakesAFreeQueenYetVariesAmongEvenMoves) {
    // White's rook takes the queen on d8 for nothing.
    auto engine = EngineAt("3qk3/8/8/8/8/8/8/3RK3 w - - 0 1");
    const std::string root = engine->Fen();
    std::uint32_t moves[ChessEngine::MoveStackSize];
    int scores[ChessEngine::MoveStackSize];
    EXPECT_EQ(engine->ScoreRootMoves(moves, scores), 13); // Ke2, Kf2, Kf1, ten rook moves
    EXPECT_GE(Picks(*engine, 1000)["d1d8"], 990);
    EXPECT_EQ(engine->Fen(), root);

    // From the start no move wins anything: many are played.
    engine = EngineAt(StartFen);
    EXPECT_GE(Picks(*engine, 1000).size(), 8u);
}

} // namespace
