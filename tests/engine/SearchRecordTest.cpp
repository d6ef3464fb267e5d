// The search's whole record over random games stays as it is: a faster
// search must find exactly what the search before it found, in the same
// order, and a change meant to alter the search has to renew the figure.

#include "tests/engine/EngineTestSupport.h"

#include <random>

namespace {

// The search's own record over random games: every full and capture list in
// generation order with its scores, and at every third ply what a search to
// depth 3 finds (move, score, nodes, principal line), folded into one digest.
std::uint64_t SearchRecordDigest(int games, int* searches) {
    const char* starts[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
        "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
        "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8",
        "4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w - - 0 1",
    };
    std::uint64_t digest = 14695981039346656037ull; // FNV-1a
    const auto fold = [&digest](std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            digest ^= (value >> (8 * i)) & 0xff;
            digest *= 1099511628211ull;
        }
    };
    std::mt19937 random(20261231);
    *searches = 0;
    for (int g = 0; g < games; ++g) {
        ChessEngine engine;
        if (!engine.SetFen(starts[g % 6])) return 0;
        for (int ply = 0; ply < 60; ++ply) {
            for (int captures = 0; captures < 2; ++captures) {
                if (captures)
                    engine.GenerateCaptures();
                else
                    engine.GenerateMoves();
                fold(std::uint64_t(engine.MovesAtPly()));
                for (int i = 0; i < engine.MovesAtPly(); ++i)
                    fold(std::uint64_t(engine.MoveAtPly(i)) << 32 |
                         std::uint32_t(engine.ScoreAtPly(i)));
            }
            if (ply % 3 == 0) {
                std::atomic<int> depth{3};
                engine.Search(depth);
                ++*searches;
                fold(engine.BestMove());
                fold(std::uint64_t(std::int64_t(engine.Score())));
                fold(engine.Nodes());
                for (int i = 0; i < engine.PrincipalLength(); ++i)
                    fold(engine.PrincipalMoves()[i]);
            }
            // A legal move at random, a capture more often than chance, so
            // that the capture search and the answers to check get their share.
            engine.GenerateMoves();
            std::uint32_t legal[256];
            int count = 0;
            for (int i = 0; i < engine.MovesAtPly() && count < 256; ++i) {
                const std::uint32_t m = engine.MoveAtPly(i);
                if (engine.DoMove(m)) {
                    engine.UndoMove();
                    legal[count++] = m;
                }
            }
            if (!count) break;
            std::uint32_t move = legal[random() % count];
            for (int t = 0; t < 2; ++t) {
                const std::uint32_t m = legal[random() % count];
                if (ChessEngine::MoveFlags(m) & ChessEngine::MoveCapture) move = m;
            }
            if (!engine.PlayMove(move)) return 0;
        }
    }
    return digest;
}

// Beyond the bench's fixed positions: lists and searches of 30 random games
// from six starts (1,800 lists each way and 600 searches to depth 3, many in
// check, with promotions, castling and en passant), the tie order of equal
// scores included. The figure is the one the engine gave before its speed
// work, and a wrong order among tied answers to a check changes it.
TEST(SearchRecord, ListsAndSearchesOfRandomGamesAreAsBefore) {
    int searches = 0;
    EXPECT_EQ(SearchRecordDigest(30, &searches), 0xb85a45fa9dc71802ull);
    EXPECT_EQ(searches, 600);
}

} // namespace
