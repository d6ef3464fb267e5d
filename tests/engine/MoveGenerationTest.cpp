// Move generation, attack tests and DoMove/UndoMove, checked against
// published perft counts and the generators' exact order and scores.

#include "tests/engine/EngineTestSupport.h"

using namespace skaki;

namespace {

// PositionName looks positions up by their whole text, so this must stay equal to its entry there,
// counters included.
constexpr const char* Kiwipete =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";

// PositionAndDepth reads Fen and Depth by name to build the test name, so those two fields must
// keep their names.
struct PerftRow {
    const char* Fen;
    int Depth;
    // Positions reached after exactly Depth legal moves, not the sum over all depths: 20 replies
    // to each of 20 first moves give 400 at depth 2.
    std::uint64_t Nodes;
};

class Perft : public testing::TestWithParam<PerftRow> {};

TEST_P(Perft, CountsLeafNodesAndRestoresThePosition) {
    const PerftRow& row = GetParam();
    auto engine = EngineAt(row.Fen);
    const std::string before = engine->Fen();
    // Only moves that DoMove accepts count: at the start position the generator lists 22 moves,
    // yet depth 1 gives 20. The whole tree is played on this one engine, so the two checks after
    // this also show that each move was taken back.
    EXPECT_EQ(engine->Perft(row.Depth), row.Nodes);
    EXPECT_EQ(engine->Fen(), before);
    EXPECT_EQ(engine->CurrentPly(), 0);
}

// Published counts; the deeper ones are run by `skaki-engine perft`.
INSTANTIATE_TEST_SUITE_P(
    Published, Perft,
    testing::Values(
        PerftRow{StartFen, 1, 20}, PerftRow{StartFen, 2, 400}, PerftRow{StartFen, 3, 8902},
        PerftRow{StartFen, 4, 197281}, PerftRow{Kiwipete, 1, 48}, PerftRow{Kiwipete, 2, 2039},
        PerftRow{Kiwipete, 3, 97862}, PerftRow{"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 1, 14},
        PerftRow{"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 3, 2812},
        PerftRow{"8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 5, 674624},
        PerftRow{"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 1, 6},
        PerftRow{"r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3, 9467},
        PerftRow{"r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1", 3, 9467},
        PerftRow{"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 1, 44},
        PerftRow{"rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 3, 62379},
        PerftRow{"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 1, 46},
        PerftRow{"r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10", 3,
                 89890}),
    PositionAndDepth<PerftRow>);

TEST(MoveOrder, StartPositionPawnsFromAToHThenKnights) {
    auto engine = EngineAt(StartFen);
    // Castling comes from the rights alone; DoMove refuses both here.
    const std::vector<std::string> expected = {
        "a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3", "d2d4", "e2e3", "e2e4", "f2f3",
        "f2f4", "g2g3", "g2g4", "h2h3", "h2h4", "b1a3", "b1c3", "g1f3", "g1h3", "e1g1", "e1c1"};
    // Pawns come first, each with its single step before its double step, then the knights, and
    // castling last with the king's side leading.
    EXPECT_EQ(GeneratedMoves(*engine), expected);
    std::vector<std::string> legal;
    for (int i = 0; i < engine->MovesAtPly(); ++i) {
        EXPECT_EQ(engine->ScoreAtPly(i), 0) << i; // quiet moves score their empty history
        std::uint32_t m = engine->MoveAtPly(i);
        // The list of this ply has to survive a move and its undo, because the loop goes on
        // reading it. UndoMove belongs only to an accepted move; a refused one has already put the
        // position back.
        if (engine->DoMove(m)) {
            engine->UndoMove();
            legal.push_back(ChessEngine::MoveText(m));
        }
    }
    // The two castling moves are the last of the 22 entries, so dropping them leaves the first
    // twenty in their old order.
    EXPECT_EQ(legal, std::vector<std::string>(expected.begin(), expected.begin() + 20));
}

TEST(MoveOrder, PromotionsComeAsKnightBishopRookQueen) {
    auto engine = EngineAt("r3k3/1P6/8/8/8/8/8/4K3 w - - 0 1");
    engine->GenerateMoves();
    std::vector<std::string> promotions;
    for (int i = 0; i < engine->MovesAtPly(); ++i) {
        std::uint32_t m = engine->MoveAtPly(i);
        if (!(ChessEngine::MoveFlags(m) & ChessEngine::MovePromote)) continue;
        promotions.push_back(ChessEngine::MoveText(m));
        // The score depends on the promoted piece alone. Taking the rook on a8 adds nothing, so
        // b7a8q and b7b8q score the same and keep their generated order, the capture first.
        EXPECT_EQ(engine->ScoreAtPly(i), 1000000 + 10 * ChessEngine::MovePromotion(m));
        // Square 0 is a8, where the black rook stands. The other target, b8, is empty, so the
        // capture flag must be set for exactly one of the two.
        bool captures = ChessEngine::MoveTo(m) == 0;
        EXPECT_EQ((ChessEngine::MoveFlags(m) & ChessEngine::MoveCapture) != 0, captures);
    }
    const std::vector<std::string> expected = {"b7a8n", "b7a8b", "b7a8r", "b7a8q",
                                               "b7b8n", "b7b8b", "b7b8r", "b7b8q"};
    EXPECT_EQ(promotions, expected);

    // One rank short of the end a push is a single plain move.
    engine = EngineAt("4k3/8/1P6/8/8/8/8/4K3 w - - 0 1");
    EXPECT_EQ(GeneratedMoves(*engine)[0], "b6b7");
    // One pawn push and the five king moves from e1: d1, f1, d2, e2 and f2. The FEN gives no
    // castling rights, so no castling entry is added.
    EXPECT_EQ(GeneratedMoves(*engine).size(), 6u);
}

TEST(MoveOrder, CaptureScoresPutTheVictimFirstThenTheCheapAttacker) {
    struct Row {
        const char* Fen;
        const char* Move;
        // The ordinary captures fit 1000000 + 10 * victim - attacker, counting pawn 0, knight 1,
        // bishop 2, rook 3, queen 4 and king 5. Queen takes rook is 30 - 4 = 26, pawn takes queen
        // 40 - 0 = 40, and king takes pawn 0 - 5 = -5, which gives 999995. En passant stands apart
        // at 60, ahead of even a pawn taking a queen.
        int Score;
    } rows[] = {
        {"4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1", "d5e6", 1000060}, // en passant
        {"4k3/8/8/3q4/4P3/8/8/4K3 w - - 0 1", "e4d5", 1000040}, // pawn takes queen
        {"4k3/8/8/8/8/8/4p3/4K3 w - - 0 1", "e1e2", 999995},    // king takes pawn
        {"4k3/8/8/3r4/8/8/8/3QK3 w - - 0 1", "d1d5", 1000026},  // queen takes rook
        {"4k3/8/8/8/8/8/8/3QK2n w - - 0 1", "e1f1", 0},         // quiet: history
    };
    for (const Row& row : rows) {
        auto engine = EngineAt(row.Fen);
        engine->GenerateMoves();
        // Without this flag a row whose move was not generated at all would pass without comparing
        // any score.
        bool found = false;
        for (int i = 0; i < engine->MovesAtPly(); ++i)
            if (ChessEngine::MoveText(engine->MoveAtPly(i)) == row.Move) {
                EXPECT_EQ(engine->ScoreAtPly(i), row.Score) << row.Fen << " " << row.Move;
                found = true;
            }
        EXPECT_TRUE(found) << row.Fen << " " << row.Move;
    }
}

TEST(MoveOrder, CapturesAreTheCapturingSubsequenceOfAllMoves) {
    for (const char* fen :
         {StartFen, Kiwipete, "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
          "r2q1rk1/pP1p2pp/Q4n2/bbp1p3/Np6/1B3NBn/pPPP1PPP/R3K2R b KQ - 0 1",
          "4k3/8/8/3Pp3/8/8/8/4K3 w - e6 0 1"}) {
        auto engine = EngineAt(fen);
        engine->GenerateMoves();
        std::vector<std::uint32_t> expected;
        for (int i = 0; i < engine->MovesAtPly(); ++i) {
            std::uint32_t m = engine->MoveAtPly(i);
            // A promotion belongs to the captures list even when the pawn only steps forward, as
            // b7b8q does.
            if (ChessEngine::MoveFlags(m) & (ChessEngine::MoveCapture | ChessEngine::MovePromote))
                expected.push_back(m);
        }
        // This replaces the list just read at the same ply, so the expected moves had to be copied
        // first. Whole move values are compared, so flags and order must agree as well as squares.
        engine->GenerateCaptures();
        std::vector<std::uint32_t> captures;
        for (int i = 0; i < engine->MovesAtPly(); ++i)
            captures.push_back(engine->MoveAtPly(i));
        EXPECT_EQ(captures, expected) << fen;
    }
    auto start = EngineAt(StartFen);
    EXPECT_TRUE(GeneratedMoves(*start, true).empty());
}

// Deep in the stacks a generation may run out of room, so it watches the end
// of the move stack as it goes; short of that end, it must list what the same
// position lists at the root, entry by entry.
TEST(MoveOrder, DeepInTheStacksTheListsAreThoseOfTheRoot) {
    using Entries = std::vector<std::pair<std::uint32_t, int>>;
    // Pairs each move with its score, so comparing two lists checks the order, the flags and the
    // scores at once.
    const auto listed = [](ChessEngine& engine, bool capturesOnly) {
        capturesOnly ? engine.GenerateCaptures() : engine.GenerateMoves();
        Entries entries;
        for (int i = 0; i < engine.MovesAtPly(); ++i)
            entries.emplace_back(engine.MoveAtPly(i), engine.ScoreAtPly(i));
        return entries;
    };
    for (const char* fen :
         {Kiwipete, "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1"}) {
        auto engine = EngineAt(fen);
        int stacked = 0;
        for (int ply = 0; ply < 60; ++ply) {
            // A fresh engine loaded with the same position generates at ply 0, with nothing
            // beneath it on the move stack. No search has run on either engine, so the history
            // scores of quiet moves cannot differ.
            auto root = EngineAt(engine->Fen());
            EXPECT_EQ(listed(*engine, true), listed(*root, true)) << fen << " ply " << ply;
            // The full list is generated after the captures, so it is the one left on the stack
            // under the next ply, and the one that stacked has to count.
            const Entries all = listed(*engine, false);
            ASSERT_EQ(all, listed(*root, false)) << fen << " ply " << ply;
            stacked += int(all.size());
            // On with a quiet move, so that the lists stay long.
            bool moved = false;
            // A refused move leaves the engine where it was, so the loop simply tries the next
            // quiet one. It walks the copied list and does not depend on what the engine does to
            // its stack.
            for (const auto& [m, score] : all)
                if (!(ChessEngine::MoveFlags(m) &
                      (ChessEngine::MoveCapture | ChessEngine::MovePromote)) &&
                    (moved = engine->DoMove(m)))
                    break;
            ASSERT_TRUE(moved) << fen << " ply " << ply;
        }
        // Past the room a generation keeps for itself (27 moves a square and
        // four more), so the last plies were generated watching the end.
        EXPECT_GT(stacked, ChessEngine::MoveStackSize - (64 * 27 + 4)) << fen;
    }
}

// The king may not start on, cross or land on an attacked square, and all squares between king and
// rook must be empty. The two sets differ on the queen's side: b1 may be attacked, since only the
// rook passes it, but it may not be occupied. An attacked h1 does not matter either.
TEST(Castling, GeneratedFromTheRightsAloneAndRefusedByDoMove) {
    struct Row {
        const char* Fen;
        const char* Move;
        bool Accepted;
    } rows[] = {
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", true},
        {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1c1", true},
        {"r3k2r/8/8/8/8/8/8/RN2K1NR w KQkq - 0 1", "e1g1", false}, // g1 occupied
        {"r3k2r/8/8/8/8/8/8/RN2K2R w KQkq - 0 1", "e1c1", false},  // b1 occupied
        {"1r2k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", "e1c1", true},    // b1 attacked
        {"2r1k2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", "e1c1", false},   // c1 attacked
        {"3rk2r/8/8/8/8/8/8/R3K2R w KQk - 0 1", "e1c1", false},    // d1 attacked
        {"4r2k/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1c1", false},      // in check
        {"4r2k/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", false},      // in check
        {"5rk1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", false},      // f1 attacked
        {"6rk/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", false},       // g1 attacked
        {"b5k1/8/8/8/8/8/8/R3K2R w KQ - 0 1", "e1g1", true},       // only h1 attacked
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", true},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8c8", true},
        {"r3k2r/8/8/8/8/8/8/1R2K2R b Kkq - 0 1", "e8c8", true},   // b8 attacked
        {"r3k2r/8/8/8/8/8/8/2R1K2R b Kkq - 0 1", "e8c8", false},  // c8 attacked
        {"r3k1nr/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8g8", false}, // g8 occupied
    };
    for (const Row& row : rows) {
        auto engine = EngineAt(row.Fen);
        const std::string before = engine->Fen();
        std::uint32_t move = GeneratedMove(*engine, row.Move);
        // The move must be generated even in the rows that end in refusal; otherwise DoMove would
        // not be what is tested.
        ASSERT_NE(move, 0u) << row.Fen << " " << row.Move;
        EXPECT_TRUE(ChessEngine::MoveFlags(move) & ChessEngine::MoveCastle);
        EXPECT_EQ(engine->DoMove(move), row.Accepted) << row.Fen << " " << row.Move;
        // Undoing after a refusal would take back a move that was never made.
        if (row.Accepted) {
            engine->UndoMove();
        }
        EXPECT_EQ(engine->Fen(), before) << row.Fen << " " << row.Move;
    }
}

TEST(Castling, RookAndKingMoveAndRightsFollowTheCorners) {
    auto engine = EngineAt("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
    ASSERT_TRUE(engine->DoMove(GeneratedMove(*engine, "e1c1")));
    EXPECT_EQ(engine->Fen(), "r3k2r/8/8/8/8/8/8/2KR3R b kq - 0 1");
    ASSERT_TRUE(engine->DoMove(GeneratedMove(*engine, "e8g8")));
    // Each castling clears both rights of its own side and leaves the other side's alone: first kq
    // remains, then nothing.
    EXPECT_EQ(engine->Fen(), "r4rk1/8/8/8/8/8/8/2KR3R w - - 0 1");
    engine->UndoMove();
    engine->UndoMove();
    EXPECT_EQ(engine->Fen(), "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");

    // Taking a rook on its corner ends that side's right there.
    ASSERT_TRUE(engine->DoMove(GeneratedMove(*engine, "h1h8")));
    // The bits are 1 for K, 2 for Q, 4 for k and 8 for q. The rook left h1 and took on h8, so K
    // and k are both gone and Q and q remain. The a-file capture below is the reverse case.
    EXPECT_EQ(engine->Castling(), 2 | 8);
    engine->UndoMove();
    ASSERT_TRUE(engine->DoMove(GeneratedMove(*engine, "a1a8")));
    EXPECT_EQ(engine->Castling(), 1 | 4);
}

TEST(DoMove, RefusedMoveLeavesEverythingAsBefore) {
    // Each move is generated but leaves or puts its own king in check, or castles across an
    // attacked square. In the first row b5c6 takes both pawns off the fifth rank at once, which
    // opens the line from the rook on h5 to the king on a5. In the last row the pawn on g2 attacks
    // f1, which the king has to cross.
    struct Row {
        const char* Fen;
        const char* Move;
    } rows[] = {
        {"8/8/8/KPp4r/8/8/8/7k w - c6 0 1", "b5c6"},        // en passant unpins
        {"4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1", "e2d3"},      // pinned bishop
        {"4k3/8/8/8/8/8/3q4/4K3 w - - 0 1", "e1e2"},        // into the queen's reach
        {"4k3/1P6/8/8/8/8/8/r3K3 w - - 0 1", "b7b8q"},      // promotion while in check
        {"r3k2r/8/8/8/8/8/6p1/R3K2R w KQkq - 0 1", "e1g1"}, // castle into pawn attack
    };
    for (const Row& row : rows) {
        auto engine = EngineAt(row.Fen);
        const std::string before = engine->Fen();
        std::uint32_t move = GeneratedMove(*engine, row.Move);
        ASSERT_NE(move, 0u) << row.Fen << " " << row.Move;
        EXPECT_FALSE(engine->DoMove(move)) << row.Fen << " " << row.Move;
        EXPECT_EQ(engine->Fen(), before);
        // A refused move must also give back the ply it took; otherwise the next generation would
        // fill the list of the wrong ply.
        EXPECT_EQ(engine->CurrentPly(), 0);
    }
}

TEST(DoMove, EnPassantSquareAndCaptureRoundTrip) {
    auto engine = EngineAt("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
    ASSERT_TRUE(engine->DoMove(GeneratedMove(*engine, "d7d5")));
    // The double step leaves d6, the square it passed over, as the en-passant square.
    EXPECT_EQ(engine->Fen(), "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    std::uint32_t ep = GeneratedMove(*engine, "e5d6");
    // The flags are compared as a whole, so a stray promotion or castling bit would fail here too.
    EXPECT_EQ(ChessEngine::MoveFlags(ep),
              ChessEngine::MoveCapture | ChessEngine::MoveEnPassant | ChessEngine::MovePawn);
    ASSERT_TRUE(engine->DoMove(ep));
    // The captured pawn disappears from d5, not from d6 where the capturing pawn lands. Undoing
    // has to put it back on d5 and restore d6 as the en-passant square, or the capture could not
    // be generated again.
    EXPECT_EQ(engine->Fen(), "4k3/8/3P4/8/8/8/8/4K3 b - - 0 1");
    engine->UndoMove();
    EXPECT_EQ(engine->Fen(), "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
    engine->UndoMove();
    EXPECT_EQ(engine->Fen(), "4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
}

TEST(Attacks, InCheckLooksAtTheFirstKingAndNoKingIsNeverInCheck) {
    auto engine = EngineAt("4k3/8/8/8/8/8/8/4K2r w - - 0 1");
    // InCheck takes the colour of the king, while IsAttacked below takes the colour of the
    // attacker. The rook on h1 reaches e1, square 60, along the empty first rank, but not e2,
    // square 52.
    EXPECT_TRUE(engine->InCheck(ChessEngine::White));
    EXPECT_FALSE(engine->InCheck(ChessEngine::Black));
    EXPECT_TRUE(engine->IsAttacked(60, ChessEngine::Black));
    EXPECT_FALSE(engine->IsAttacked(52, ChessEngine::Black));
    // Pawns attack diagonally forward only, and never across the board edge.
    engine = EngineAt("4k3/8/8/8/8/8/P6P/4K3 w - - 0 1");
    // The pawns stand on 48 and 55, and a white pawn attacks the squares 7 and 9 lower: 48 - 7 =
    // 41 and 55 - 9 = 46, each one rank up and one file across. The wrapped results land
    // elsewhere: 48 - 9 = 39 is two ranks up, and 55 - 7 = 48 is on the pawn's own rank.
    EXPECT_TRUE(engine->IsAttacked(41, ChessEngine::White));  // b3
    EXPECT_TRUE(engine->IsAttacked(46, ChessEngine::White));  // g3
    EXPECT_FALSE(engine->IsAttacked(40, ChessEngine::White)); // a3 straight ahead
    EXPECT_FALSE(engine->IsAttacked(39, ChessEngine::White)); // h4: a2 - 9 wraps round
    EXPECT_FALSE(engine->IsAttacked(48, ChessEngine::White)); // a2: h2 - 7 wraps round
    engine = EngineAt("8/8/8/8/8/8/8/7r w - - 0 1");
    // The board holds no white king, so there is no square to test and the answer is false despite
    // the black rook.
    EXPECT_FALSE(engine->InCheck(ChessEngine::White));
}

} // namespace
