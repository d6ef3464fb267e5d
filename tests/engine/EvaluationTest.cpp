// The prepared tables and the static evaluation, with hand-worked values.

#include "tests/engine/EngineTestSupport.h"

using namespace skaki;

namespace {

int TableSum(const ChessEngine& engine, int colour) {
    int sum = 0;
    for (int s = 0; s < 64; ++s)
        if (engine.ColourAt(s) == colour) sum += engine.PreparedEntry(colour, engine.PieceAt(s), s);
    return sum;
}

int EvaluateFen(const std::string& fen) {
    auto engine = EngineAt(fen);
    engine->PrepareEvaluation();
    return engine->Evaluate();
}

TEST(Evaluation, StartPositionIsLevelAt3780ASide) {
    for (const char* fen : {StartFen, "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"}) {
        auto engine = EngineAt(fen);
        engine->PrepareEvaluation();
        EXPECT_EQ(engine->Evaluate(), 0);
        EXPECT_EQ(TableSum(*engine, ChessEngine::White), 3780);
        EXPECT_EQ(TableSum(*engine, ChessEngine::Black), 3780);
    }
}

TEST(Evaluation, PawnShelterFollowsTheKingsWing) {
    struct Row {
        const char* Fen;
        int Colour;
        int Square; // of a pawn
        int Entry;
    } rows[] = {
        // White king g1, black keeps all its pieces: f2, g2, h2 are worth 120.
        {"rnbqkbnr/pppppppp/8/8/8/8/5PPP/6K1 w - - 0 1", ChessEngine::White, 53, 120},
        {"rnbqkbnr/pppppppp/8/8/8/8/5PPP/6K1 w - - 0 1", ChessEngine::White, 54, 120},
        {"rnbqkbnr/pppppppp/8/8/8/8/5PPP/6K1 w - - 0 1", ChessEngine::White, 55, 120},
        {"rnbqkbnr/pppppppp/8/8/8/8/5PPP/6K1 w - - 0 1", ChessEngine::White, 46, 112}, // g3
        {"rnbqkbnr/pppppppp/8/8/8/8/5PPP/4K3 w - - 0 1", ChessEngine::White, 54, 100},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPP5/1K6 w - - 0 1", ChessEngine::White, 48, 120},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPP5/1K6 w - - 0 1", ChessEngine::White, 54, 100},
        {"rnbqkbnr/pppppppp/8/8/8/8/PPP5/3K4 w - - 0 1", ChessEngine::White, 48, 100},
        // Black mirrored: king c8, white keeps its pieces: a7 is worth 120.
        {"2k5/ppp5/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1", ChessEngine::Black, 8, 120},
        {"2k5/ppp5/8/8/8/8/PPPPPPPP/RNBQKBNR b - - 0 1", ChessEngine::Black, 15, 100},
        // Queen and rook (1400) are not enough to keep the shelter.
        {"3qk2r/8/8/8/8/8/5PPP/6K1 w - - 0 1", ChessEngine::White, 54, 100},
        {"3qk1nr/8/8/8/8/8/5PPP/6K1 w - - 0 1", ChessEngine::White, 54, 120},
    };
    for (const Row& row : rows) {
        auto engine = EngineAt(row.Fen);
        engine->PrepareEvaluation();
        EXPECT_EQ(engine->PreparedEntry(row.Colour, ChessEngine::Pawn, row.Square), row.Entry)
            << row.Fen << " square " << row.Square;
    }
}

TEST(Evaluation, KingTableSwitchesAbove1400OfEnemyPieces) {
    // Queen and rook: 1400, the end table (e1 -5, d4 +10).
    auto engine = EngineAt("3qk2r/8/8/8/8/8/8/4K3 w - - 0 1");
    engine->PrepareEvaluation();
    EXPECT_EQ(engine->PreparedEntry(ChessEngine::White, ChessEngine::King, 60), -5);
    EXPECT_EQ(engine->PreparedEntry(ChessEngine::White, ChessEngine::King, 35), 10);
    // White has nothing but its king, so black is in the end table too, mirrored.
    EXPECT_EQ(engine->PreparedEntry(ChessEngine::Black, ChessEngine::King, 4), -5);
    // A knight more: 1700, the middle-game table (g1 +10, d4 -40).
    engine = EngineAt("3qk1nr/8/8/8/8/8/8/4K3 w - - 0 1");
    engine->PrepareEvaluation();
    EXPECT_EQ(engine->PreparedEntry(ChessEngine::White, ChessEngine::King, 62), 10);
    EXPECT_EQ(engine->PreparedEntry(ChessEngine::White, ChessEngine::King, 35), -40);
    EXPECT_EQ(engine->PreparedEntry(ChessEngine::White, ChessEngine::King, 51), -20);
    // Pawns count nothing towards the 1400.
    engine = EngineAt("3qk2r/pppppppp/8/8/8/8/8/4K3 w - - 0 1");
    engine->PrepareEvaluation();
    EXPECT_EQ(engine->PreparedEntry(ChessEngine::White, ChessEngine::King, 62), -5);
}

TEST(Evaluation, PawnStructureAndRookFiles) {
    struct Row {
        const char* Fen;
        int Score; // for white to move; worked out by hand
    } rows[] = {
        // Two isolated c-pawns (103 + 100), doubled -10, isolated -40, no black c-pawn -20;
        // black d6 (104) isolated -30; kings -5 each.
        {"4k3/8/3p4/8/8/2P5/2P5/4K3 w - - 0 1", (103 + 100 - 5 - 10 - 40 - 20) - (104 - 5 - 30)},
        // The same with a black c-pawn (c7, 100, isolated -20 only; it blocks
        // nothing): the white c-pawns lose only the 20 each for isolation.
        {"4k3/2p5/3p4/8/8/2P5/2P5/4K3 w - - 0 1", (103 + 100 - 5 - 10 - 40) - (100 + 104 - 5 - 0)},
        // A lone passed pawn on e5: 112, isolated -30, passed +224.
        {"4k3/8/8/4P3/8/8/8/4K3 w - - 0 1", (112 - 5 - 30 + 224) - (-5)},
        // A rook on a file without pawns: +15; with a black pawn there: +10
        // (that pawn: 100, isolated -30, passed +200).
        {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", (500 - 5 + 15) - (-5)},
        {"4k3/p7/8/8/8/8/8/R3K3 w - - 0 1", (500 - 5 + 10) - (100 - 5 - 30 + 200)},
        // A rook behind its own pawn gets nothing for the file.
        {"4k3/8/8/8/8/8/P7/R3K3 w - - 0 1", (500 - 5 + 100 - 30 + 200) - (-5)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(EvaluateFen(row.Fen), row.Score) << row.Fen;
}

TEST(Evaluation, ChangesSignWithTheSideToMoveAndNothingElse) {
    for (const char* fen :
         {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
          "4k3/8/3p4/8/8/2P5/2P5/4K3 w - - 0 1",
          "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -"}) {
        std::string black = fen;
        black[black.find(" w ") + 1] = 'b';
        int white = EvaluateFen(fen);
        EXPECT_EQ(EvaluateFen(black), -white) << fen;
    }
}

} // namespace
