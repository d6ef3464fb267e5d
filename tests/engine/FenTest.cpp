// Positions in and out: FEN, the board's letters, and moves as text.

#include "tests/engine/EngineTestSupport.h"

using namespace skaki;

namespace {

TEST(Fen, RoundTrips) {
    // The rows end in "0 1" because the engine's text does not carry real move counters: the test
    // of played moves below expects the same ending after three moves. The c6 row keeps its
    // en-passant square although no white pawn stands where it could capture there. The last two
    // rows show that neither kings nor a normal number of pieces are required.
    for (const char* fen :
         {StartFen, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
          "rnbqkbnr/pp1ppppp/8/2p5/4P3/8/PPPP1PPP/RNBQKBNR w KQkq c6 0 1",
          "8/8/8/8/8/8/8/8 b - - 0 1", "QQQQQQQQ/QQQQQQQQ/8/8/8/8/8/K6k w - - 0 1"}) {
        auto engine = EngineAt(fen);
        EXPECT_EQ(engine->Fen(), fen);
    }
}

TEST(Fen, MalformedTextIsRefusedAndChangesNothing) {
    const char* bad[] = {
        "",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",            // seven ranks
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w KQkq - 0 1", // nine ranks
        "rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // nine squares
        "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",    // seven squares
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",   // 9 empties
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1",   // unknown piece
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",   // side
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkx - 0 1",   // castling letter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KKq - 0 1",    // repeated letter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1",  // ep rank
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq i6 0 1",  // ep file
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - x 1",   // counter
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 7", // extra field
        "rnbqkbnr",
    };
    // This position differs from the start position in its pieces and its rights, so a refused
    // text that had already changed part of the board, the side or the castling rights would show
    // in the comparison.
    const std::string kept = "4k3/8/8/8/8/8/8/4K2R w K - 0 1";
    for (const char* fen : bad) {
        auto engine = EngineAt(kept);
        std::string error;
        EXPECT_FALSE(engine->SetFen(fen, &error)) << fen;
        EXPECT_FALSE(error.empty()) << fen;
        EXPECT_EQ(engine->Fen(), kept) << fen;
    }
}

TEST(Fen, RightsAndEnPassantWithoutTheirPiecesAreDropped) {
    // A right survives only with its king and its rook both at home: in the second row the white
    // king on d1 costs K and Q, and the empty h8 costs k, which leaves q. An en-passant square
    // needs the pawn that has just passed it, so e3 stays with a white pawn on e4 and goes with a
    // black one on e5.
    struct Row {
        const char* In;
        const char* Out;
    } rows[] = {
        {"4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        {"r3k3/8/8/8/8/8/8/3K3R w KQkq - 0 1", "r3k3/8/8/8/8/8/8/3K3R w q - 0 1"},
        {"4k3/8/8/8/8/8/8/4K3 w - e6 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
        {"4k3/8/8/4p3/8/8/8/4K3 b - e3 0 1", "4k3/8/8/4p3/8/8/8/4K3 b - - 0 1"},
        {"4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1", "4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(EngineAt(row.In)->Fen(), row.Out) << row.In;
}

TEST(Fen, BoardLettersLoadLikeTheBoardsBuffer) {
    ChessEngine engine;
    // Anything but a piece letter is an empty square.
    std::string squares = "rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR";
    squares[20] = 'C';
    squares[21] = '_';
    // The letters run from a8 to h1, so index 20 is e6. After them come the side to move, where
    // false is black, the castling rights as bits, where 15 is all four, and the en-passant
    // square, with -1 for none.
    engine.LoadPosition(squares.c_str(), false, 15, -1);
    EXPECT_EQ(engine.Fen(), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1");
    EXPECT_EQ(engine.ColourAt(20), ChessEngine::Empty);
    EXPECT_EQ(engine.PieceAt(20), ChessEngine::Empty);
    // An en-passant square out of range is ignored.
    engine.LoadPosition(squares.c_str(), true, 0, 99);
    EXPECT_EQ(engine.EnPassantSquare(), -1);
}

TEST(MoveText, FindsLegalMovesOnly) {
    auto engine = EngineAt("r3k3/1P6/8/8/8/8/8/4K2R w K - 0 1");
    struct Row {
        const char* Text;
        bool Found;
    } rows[] = {{"e1g1", true},   {"b7b8q", true},  {"b7a8n", true}, {"b7b8", false},
                {"b7b8k", false}, {"b7b8p", false}, {"e1e3", false}, {"e9e1", false},
                {"", false},      {"e1g1q", false}, {"h1h9", false}};
    for (const Row& row : rows) {
        std::uint32_t m = engine->FindMove(row.Text);
        EXPECT_EQ(m != 0, row.Found) << row.Text;
        // A move that was found must also give back exactly the text it was looked up by,
        // promotion letter included.
        if (m) {
            EXPECT_EQ(ChessEngine::MoveText(m), row.Text);
        }
    }
    // Into check is no move either.
    engine = EngineAt("4k3/8/8/8/8/8/3q4/4K3 w - - 0 1");
    // The queen on d2 covers e2, but nothing defends the queen, so taking it is legal.
    EXPECT_EQ(engine->FindMove("e1e2"), 0u);
    EXPECT_NE(engine->FindMove("e1d2"), 0u);
}

TEST(MoveText, PlayedMovesBecomeTheNewRoot) {
    auto engine = EngineAt(StartFen);
    for (const char* text : {"e2e4", "c7c5", "g1f3"})
        ASSERT_TRUE(engine->PlayMove(engine->FindMove(text))) << text;
    // PlayMove starts again at ply 0 after each move, where DoMove would go one ply deeper. That
    // is why the 400 moves below fit, although the last ply of the stacks is 63. Their four-move
    // cycle brings both knights back, so each round starts from the same position.
    EXPECT_EQ(engine->CurrentPly(), 0);
    EXPECT_EQ(engine->Fen(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 0 1");
    // A long game never runs out of plies.
    for (int i = 0; i < 100; ++i)
        for (const char* text : {"b8c6", "f3g1", "c6b8", "g1f3"})
            ASSERT_TRUE(engine->PlayMove(engine->FindMove(text))) << i << " " << text;
    EXPECT_EQ(engine->CurrentPly(), 0);
}

} // namespace
