// The engine and the board's own rules must agree on which moves are legal:
// over positions from seeded random play, the from-to pairs that the engine
// generates and DoMove accepts are exactly those that MoveIsLegal accepts.

#include "rules/BoardModel.h"
#include "tests/engine/EngineTestSupport.h"

#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <utility>

using namespace skaki;

namespace {

using Pairs = std::set<std::pair<int, int>>; // engine squares

Pairs EngineLegal(ChessEngine& engine) {
    engine.GenerateMoves();
    Pairs legal;
    for (int i = 0; i < engine.MovesAtPly(); ++i) {
        const std::uint32_t m = engine.MoveAtPly(i);
        if (engine.DoMove(m)) {
            engine.UndoMove();
            legal.insert({ChessEngine::MoveFrom(m), ChessEngine::MoveTo(m)});
        }
    }
    return legal;
}

Pairs BoardLegal(const ChessEngine& engine) {
    // A fresh board each time: no record, so no repetition refuses a move.
    auto board = std::make_unique<BoardModel>();
    std::string squares(64, ' ');
    for (int s = 0; s < 64; ++s)
        if (engine.ColourAt(s) != ChessEngine::Empty) {
            const char c = "pnbrqk"[engine.PieceAt(s)];
            squares[s] = engine.ColourAt(s) == ChessEngine::White ? char(c - 'a' + 'A') : c;
        }
    board->set_PosStr(squares);
    board->set_WhiteToMove(engine.ColourToMove() == ChessEngine::White);
    board->set_CastlingAllowed(CanStillCastle(engine.Castling()));
    if (engine.EnPassantSquare() >= 0) board->set_EnPassant(Square(engine.EnPassantSquare() + 1));
    Pairs legal;
    for (int from = 0; from < 64; ++from) {
        if (engine.ColourAt(from) != engine.ColourToMove()) continue;
        for (int to = 0; to < 64; ++to)
            if (board->MoveIsLegal(Square(from + 1), Square(to + 1))) legal.insert({from, to});
    }
    return legal;
}

std::string Describe(const Pairs& pairs) {
    std::ostringstream text;
    for (const auto& [from, to] : pairs)
        text << ChessEngine::SquareName(from) << ChessEngine::SquareName(to) << " ";
    return text.str();
}

TEST(BoardAgreement, LegalMovesOfEngineAndBoardAreTheSame) {
    std::mt19937 random(1253);
    int positions = 0, mismatches = 0;
    for (const char* fen :
         {StartFen, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
          "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
          "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8"}) {
        for (int game = 0; game < 12; ++game) {
            auto engine = EngineAt(fen);
            for (int ply = 0; ply < 80; ++ply) {
                const Pairs mine = EngineLegal(*engine);
                const Pairs theirs = BoardLegal(*engine);
                ++positions;
                if (mine != theirs && ++mismatches <= 10) {
                    Pairs onlyEngine, onlyBoard;
                    for (const auto& p : mine)
                        if (!theirs.count(p)) onlyEngine.insert(p);
                    for (const auto& p : theirs)
                        if (!mine.count(p)) onlyBoard.insert(p);
                    ADD_FAILURE() << engine->Fen() << "\n  engine only: " << Describe(onlyEngine)
                                  << "\n  board only: " << Describe(onlyBoard);
                }
                if (mine.empty()) break;
                // Play one of the legal moves, promotions included, as the new root.
                engine->GenerateMoves();
                std::vector<std::uint32_t> legal;
                for (int i = 0; i < engine->MovesAtPly(); ++i)
                    if (engine->DoMove(engine->MoveAtPly(i))) {
                        engine->UndoMove();
                        legal.push_back(engine->MoveAtPly(i));
                    }
                ASSERT_TRUE(engine->PlayMove(legal[random() % legal.size()]));
            }
        }
    }
    EXPECT_GT(positions, 2000);
    EXPECT_EQ(mismatches, 0) << "of " << positions << " positions";
}

// A pawn standing on its own first rank comes from no game but can be set
// up; it steps one square, never two, for white and black alike.
TEST(BoardAgreement, APawnOnItsOwnFirstRankStepsOneSquareOnly) {
    const struct {
        const char* Fen;
        const char* Single;
        const char* Double;
    } rows[] = {
        {"k7/8/8/8/8/8/8/4P2K w - - 0 1", "e1e2", "e1e3"},
        {"k2p4/8/8/8/8/8/8/7K b - - 0 1", "d8d7", "d8d6"},
    };
    for (const auto& row : rows) {
        auto engine = EngineAt(row.Fen);
        const Pairs mine = EngineLegal(*engine);
        EXPECT_EQ(mine, BoardLegal(*engine)) << row.Fen;
        const std::string single = row.Single, twice = row.Double;
        const auto pair = [](const std::string& text) {
            return std::pair{8 * ('8' - text[1]) + (text[0] - 'a'),
                             8 * ('8' - text[3]) + (text[2] - 'a')};
        };
        EXPECT_TRUE(mine.count(pair(single))) << row.Fen;
        EXPECT_FALSE(mine.count(pair(twice))) << row.Fen << ": " << Describe(mine);
        EXPECT_EQ(engine->FindMove(twice), 0u) << row.Fen;
    }
}

} // namespace
