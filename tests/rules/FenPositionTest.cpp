// FEN in and out: known positions, what a board makes of them, and texts
// that are refused with a reason.
#include "rules/FenPosition.h"
#include "rules/PgnGame.h"
#include "tests/rules/ModelFixture.h"

#include <gtest/gtest.h>

using namespace skaki;

namespace {

TEST(Fen, InitialPositionBothWays) {
    const std::string start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    BoardModel board;
    EXPECT_EQ(FenPosition::Of(board).Text(), start);
    FenPosition fen;
    ASSERT_TRUE(FenPosition::Read(start, fen));
    EXPECT_TRUE(fen.IsInitial());
}

TEST(Fen, BoardPositionsAfterMovesReadBackTheSame) {
    // Side, rights, en passant, half-move clock and move number each change.
    const struct {
        const char* moves;
        const char* fen;
    } rows[] = {
        {"E2-E4", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1"},
        {"E2-E4 C7-C5 G1-F3", "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2"},
        {"G1-F3 G8-F6 H1-G1 H8-G8", "rnbqkbr1/pppppppp/5n2/8/8/5N2/PPPPPPPP/RNBQKBR1 w Qq - 4 3"},
        {"E2-E4 E7-E5 G1-F3 B8-C6 F1-C4 G8-F6 E1-G1",
         "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4"},
    };
    for (const auto& row : rows) {
        BoardModel board;
        const std::string moves = row.moves;
        ASSERT_EQ(Play(board, moves), int((moves.size() + 1) / 6)) << moves;
        EXPECT_EQ(FenPosition::Of(board).Text(), row.fen);

        FenPosition fen;
        ASSERT_TRUE(FenPosition::Read(row.fen, fen)) << row.fen;
        BoardModel copy;
        ASSERT_TRUE(fen.SetUp(copy));
        EXPECT_EQ(copy.Position(), board.Position());
        EXPECT_EQ(copy.WhiteToMove(), board.WhiteToMove());
        EXPECT_EQ(copy.CastlingAllowed(), board.CastlingAllowed());
        EXPECT_EQ(copy.EnPassant(), board.EnPassant());
        EXPECT_EQ(copy.CurrentMove(), board.CurrentMove());
    }
}

TEST(Fen, ShortFormsTakeTheUsualDefaults) {
    FenPosition fen;
    ASSERT_TRUE(FenPosition::Read("  4k3/8/8/8/8/8/8/4K3 b \n", fen));
    EXPECT_EQ(fen.Text(), "4k3/8/8/8/8/8/8/4K3 b - - 0 1");
    ASSERT_TRUE(FenPosition::Read("4k3/8/8/8/8/8/8/4K3", fen));
    EXPECT_TRUE(fen.WhiteToMove);
    ASSERT_TRUE(FenPosition::Read("4k3/8/8/8/8/8/8/4K3 w - - 3 0", fen));
    EXPECT_EQ(fen.MoveNumber, 1);
}

TEST(Fen, RightsAndEnPassantThatCouldNeverBeUsedAreDropped) {
    FenPosition fen;
    // No rook on h1 or a8; no black pawn on d5 behind d6.
    ASSERT_TRUE(FenPosition::Read("4k2r/8/8/8/8/8/8/R3K3 w KQkq d6 0 1", fen));
    EXPECT_EQ(fen.Text(), "4k2r/8/8/8/8/8/8/R3K3 w Qk - 0 1");
    ASSERT_TRUE(FenPosition::Read("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", fen));
    EXPECT_EQ(fen.Info.EnPassant, D6);
}

TEST(Fen, MalformedTextsAreRefusedWithAReason) {
    const char* bad[] = {
        "",
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",          // seven ranks
        "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", // nine files
        "rnbqkbnr/ppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // seven files
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNRR w - - 0 1",
        "rnbxkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "4k3/8/8/8/8/8/8/4K3 x - - 0 1",
        "4k3/8/8/8/8/8/8/4K3 w KX - 0 1",
        "4k3/8/8/8/8/8/8/4K3 w - e3 0 1", // white to move, but a black square
        "4k3/8/8/8/8/8/8/4K3 w - z9 0 1", "4k3/8/8/8/8/8/8/4K3 w - - -1 1",
        "4k3/8/8/8/8/8/8/4K3 w - - 0 x", "4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra",
        "4k3/8/8/8/8/8/8/4K3 w - - 0 99999999999999999999",
        // Placements no game reaches: the engine must never be given them.
        "8/8/8/8/8/8/8/4K3 w - - 0 1",               // no black king
        "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",            // two white kings
        "4k2P/8/8/8/8/8/8/4K3 w - - 0 1",            // a pawn on the last rank
        "4k3/4Q3/8/8/8/8/8/4K3 w - - 0 1",           // Black in check with White to move
        "qqqqkqqq/qqqqqqqq/8/8/8/8/8/4K3 w - - 0 1", // more than 16 black pieces
    };
    for (const char* text : bad) {
        FenPosition fen;
        FenError why;
        EXPECT_FALSE(FenPosition::Read(text, fen, &why)) << text;
        EXPECT_NE(why.What, FenFault::None) << text;
    }
}

// A game set up from a FEN counts its half-move clock on from the FEN's, in
// the FEN copied from the board and in the one a PGN of the record starts
// from; a capture or a pawn move still starts it again.
TEST(Fen, TheStartFensHalfMoveClockCountsOn) {
    const struct {
        const char* moves;
        const char* fen;
    } rows[] = {
        {"", "k7/2K5/8/1B1N4/8/8/8/8 w - - 68 35"},
        {"B5-A6 A8-A7 A6-C8", "2B5/k1K5/8/3N4/8/8/8/8 b - - 71 36"},
        {"D5-B6 A8-A7 B6-C8", "2N5/k1K5/8/1B6/8/8/8/8 b - - 71 36"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.moves);
        FenPosition start;
        ASSERT_TRUE(FenPosition::Read("k7/2K5/8/1B1N4/8/8/8/8 w - - 68 35", start));
        BoardModel board;
        ASSERT_TRUE(start.SetUp(board));
        const std::string moves = row.moves;
        ASSERT_EQ(Play(board, moves), int((moves.size() + 1) / 6));
        EXPECT_EQ(FenPosition::Of(board).Text(), row.fen);
        EXPECT_EQ(PgnGame::FromRecord(board).Start.HalfMoveClock, 68);
    }

    // Back at the start the clock is the FEN's again; after a capture it is 0.
    FenPosition start;
    ASSERT_TRUE(FenPosition::Read("k7/2K5/8/1B1N4/1p6/8/8/8 w - - 68 35", start));
    BoardModel board;
    ASSERT_TRUE(start.SetUp(board));
    ASSERT_EQ(Play(board, "B5-A6 B4-B3 A6-C8"), 3);
    EXPECT_EQ(FenPosition::Of(board).HalfMoveClock, 1);
    ASSERT_TRUE(board.GotoMove(35, true));
    EXPECT_EQ(FenPosition::Of(board).HalfMoveClock, 68);
    // A new game forgets it.
    board.NewGame();
    EXPECT_EQ(FenPosition::Of(board).HalfMoveClock, 0);
}

TEST(Fen, AMoveNumberBeyondTheRecordIsNotSetUp) {
    FenPosition fen;
    ASSERT_TRUE(FenPosition::Read("4k3/8/8/8/8/8/8/4K3 w - - 0 5000", fen));
    BoardModel board;
    ASSERT_EQ(Play(board, "E2-E4"), 1);
    EXPECT_FALSE(fen.SetUp(board));
    EXPECT_EQ(board.CurrentMove(), 1); // the board's game stays
    EXPECT_FALSE(board.WhiteToMove());
}

} // namespace
