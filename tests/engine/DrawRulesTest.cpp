// The position key behind the draw rules of the command-line engine, and
// the rules themselves staying out of a search that was not given a game.

#include "tests/engine/EngineTestSupport.h"

using namespace skaki;

namespace {

std::uint64_t KeyAfter(const std::string& fen, const std::vector<std::string>& moves) {
    auto engine = EngineAt(fen);
    for (const std::string& m : moves)
        EXPECT_TRUE(engine->PlayMove(engine->FindMove(m))) << m;
    return engine->PositionKey();
}

TEST(PositionKey, EqualForEqualPositionsOnly) {
    // Two move orders into one position.
    EXPECT_EQ(KeyAfter(StartFen, {"g1f3", "g8f6", "b1c3"}),
              KeyAfter(StartFen, {"b1c3", "g8f6", "g1f3"}));
    // Back where it started; the other side to move, or other castling
    // rights, make another position.
    EXPECT_EQ(KeyAfter(StartFen, {"g1f3", "g8f6", "f3g1", "f6g8"}), KeyAfter(StartFen, {}));
    EXPECT_NE(KeyAfter("4k3/8/8/8/8/8/8/4K3 w - - 0 1", {}),
              KeyAfter("4k3/8/8/8/8/8/8/4K3 b - - 0 1", {}));
    EXPECT_NE(KeyAfter("r3k3/8/8/8/8/8/8/4K3 b q - 0 1", {}),
              KeyAfter("r3k3/8/8/8/8/8/8/4K3 b - - 0 1", {}));
    // An en-passant square counts only where a pawn can take on it.
    EXPECT_EQ(KeyAfter(StartFen, {"e2e4"}),
              KeyAfter("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", {}));
    EXPECT_NE(KeyAfter("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1", {}),
              KeyAfter("4k3/8/8/8/3pP3/8/8/4K3 b - - 0 1", {}));
}

// Without a game the shuffle back to the start is no draw for the search,
// and the node counts stay those of the game's own search.
TEST(DrawRules, OnlyASearchGivenTheGameKnowsIt) {
    auto plain = EngineAt(StartFen);
    const SearchOutcome before = SearchTo(*plain, 4);
    auto engine = EngineAt(StartFen);
    std::uint64_t none = 0;
    engine->SetGameHistory(&none, 0, 0);
    engine->ClearGameHistory();
    const SearchOutcome after = SearchTo(*engine, 4);
    EXPECT_EQ(after.Nodes, before.Nodes);
    EXPECT_EQ(after.Best, before.Best);
    // With the game set, a search from the start finds no repetition within
    // four plies that changes its root score.
    engine->SetGameHistory(&none, 0, 0);
    const SearchOutcome ruled = SearchTo(*engine, 4);
    EXPECT_EQ(ruled.Score, before.Score);
}

} // namespace
