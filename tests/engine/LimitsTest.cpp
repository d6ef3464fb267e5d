// The fixed stacks and odd positions from outside: nothing runs off the
// board or the stacks, and every search ends normally.

#include "tests/engine/EngineTestSupport.h"

using namespace skaki;

namespace {

// Plays `plies` moves without making them the root, so that the next search
// starts that many plies into the stacks. Each ply's moves are generated, as
// in a search, so the move stack fills up too.
void WalkInto(ChessEngine& engine, int plies) {
    for (int i = 0; i < plies; ++i) {
        engine.GenerateMoves();
        bool moved = false;
        for (int k = 0; k < engine.MovesAtPly() && !moved; ++k) {
            std::uint32_t m = engine.MoveAtPly(k);
            // Quiet moves only, so that the material stays as it is.
            if (!(ChessEngine::MoveFlags(m) &
                  (ChessEngine::MoveCapture | ChessEngine::MovePromote)))
                moved = engine.DoMove(m);
        }
        ASSERT_TRUE(moved) << "no quiet legal move at ply " << engine.CurrentPly();
    }
}

TEST(Limits, SearchNearTheLastPlyStaysInsideTheStacks) {
    auto engine = EngineAt("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    WalkInto(*engine, 58);
    ASSERT_EQ(engine->CurrentPly(), 58);
    const std::string root = engine->Fen();
    SearchTo(*engine, 6);
    EXPECT_FALSE(engine->Stopped());
    EXPECT_EQ(engine->CompletedDepth(), 6);
    EXPECT_EQ(engine->SelectiveDepth(), ChessEngine::MaxPly - 1);
    EXPECT_GT(engine->LimitHits(), 0u);
    EXPECT_EQ(engine->CurrentPly(), 58);
    EXPECT_EQ(engine->Fen(), root);

    // At the last ply nothing is generated and no move is made.
    WalkInto(*engine, 5);
    ASSERT_EQ(engine->CurrentPly(), 63);
    engine->GenerateMoves();
    EXPECT_EQ(engine->MovesAtPly(), 0);
    const std::string last = engine->Fen();
    EXPECT_EQ(engine->Perft(4), 1u); // capped at depth 0
    engine->UndoMove();
    EXPECT_EQ(engine->Perft(4), engine->Perft(1));
    EXPECT_NE(engine->Fen(), last);
}

TEST(Limits, AFullMoveStackEndsTheNodeInsteadOfOverrunning) {
    // Sixteen knights a side give some 70 moves a ply; shuffling a knight and
    // a king fills the 4096 entries after 56 plies.
    auto engine = EngineAt("k7/8/nnnnnnnn/nnnnnnnn/8/NNNNNNNN/NNNNNNNN/7K w - - 0 1");
    const char* shuffle[] = {"a3b1", "a8b8", "b1a3", "b8a8"};
    for (int i = 0; i < 56; ++i) {
        std::uint32_t m = engine->FindMove(shuffle[i % 4]);
        ASSERT_TRUE(m && engine->DoMove(m)) << i;
    }
    const std::string root = engine->Fen();
    engine->GenerateMoves();
    EXPECT_EQ(engine->MovesAtPly(), 8); // what was left of the stack, of 65
    EXPECT_EQ(engine->Fen(), root);

    // A node that cannot hold all its moves is scored statically.
    SearchTo(*engine, 2);
    EXPECT_FALSE(engine->Stopped());
    EXPECT_EQ(engine->CompletedDepth(), 2);
    EXPECT_EQ(engine->LimitHits(), 2u); // the root, once per iteration
    EXPECT_EQ(engine->Nodes(), 2u);
    EXPECT_EQ(engine->CurrentPly(), 56);
    EXPECT_EQ(engine->Fen(), root);
}

TEST(Limits, PositionsThatPlayCannotReachAreSearchedToTheEnd) {
    struct Row {
        const char* Fen;
        const char* Why;
    } rows[] = {
        {"P3k3/8/8/8/8/8/8/4K2p w - - 0 1", "pawns on their last ranks"},
        {"P3k3/8/8/8/8/8/8/4K2p b - - 0 1", "pawns on their last ranks, black"},
        {"8/8/8/3q4/8/8/3Q4/8 w - - 0 1", "no kings"},
        {"8/8/8/3q4/8/8/3Q4/4K3 b - - 0 1", "no black king"},
        {"QQQQQQQQ/Q7/8/8/2k5/8/8/4K3 w - - 0 1", "nine queens"},
        {"4k3/8/8/8/8/8/8/4K2r b - - 0 1", "the king can be taken"},
        {"K1k5/8/8/8/8/8/8/8 w - - 0 1", "kings side by side"},
        {"kkkk4/8/8/8/8/8/8/KKKK4 w - - 0 1", "four kings each"},
        {"8/8/8/8/8/8/8/8 w - - 0 1", "empty board"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Why);
        auto engine = EngineAt(row.Fen);
        const std::string root = engine->Fen();
        SearchTo(*engine, 3);
        EXPECT_FALSE(engine->Stopped());
        EXPECT_EQ(engine->CompletedDepth(), 3);
        EXPECT_EQ(engine->Fen(), root);
        engine->Perft(3);
        EXPECT_EQ(engine->Fen(), root);
    }
}

TEST(Limits, PawnsOnTheirLastRankHaveNoMoves) {
    auto engine = EngineAt("P3k3/8/8/8/8/8/8/4K2p w - - 0 1");
    for (const std::string& move : GeneratedMoves(*engine))
        EXPECT_NE(move.substr(0, 2), "a8");
    engine = EngineAt("P3k3/8/8/8/8/8/8/4K2p b - - 0 1");
    for (const std::string& move : GeneratedMoves(*engine))
        EXPECT_NE(move.substr(0, 2), "h1");
}

} // namespace
