// The moves of the SAN table and of whole games in each notation the user
// can choose, and the move list's lines in them.
#include "game/Notation.h"
#include "rules/BoardModel.h"
#include "tests/rules/ModelFixture.h"
#include "tests/rules/SanCases.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace skaki;

namespace {

class NotationTable : public testing::TestWithParam<SanCase> {};

TEST_P(NotationTable, WritesTheMoveInEachNotationLeavingTheBoardAsItWas) {
    const SanCase& c = GetParam();
    BoardModel board;
    ASSERT_TRUE(Arrange(board, c.pieces, c.white, c.castling, c.ep));
    const std::string before = board.Position();
    EXPECT_EQ(WriteMove(board, c.move, Notation::Coordinates), c.coordinates);
    EXPECT_EQ(WriteMove(board, c.move, Notation::San), c.san);
    EXPECT_EQ(WriteMove(board, c.move, Notation::GreekSan), c.greekSan);
    EXPECT_EQ(board.Position(), before);
    EXPECT_EQ(board.WhiteToMove(), c.white);
}

INSTANTIATE_TEST_SUITE_P(Cases, NotationTable, testing::ValuesIn(SanCases),
                         [](const testing::TestParamInfo<SanCase>& info) {
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(Notation, AMoveTheRulesRefuseHasNoText) {
    BoardModel board;
    for (const Notation n : {Notation::Coordinates, Notation::San, Notation::GreekSan}) {
        EXPECT_EQ(WriteMove(board, {E2, E5, 0}, n), "");
        EXPECT_EQ(WriteMove(board, {E7, E5, 0}, n), ""); // Black's piece, White to move
        EXPECT_EQ(WriteMove(board, {None, E4, 0}, n), "");
    }
}

TEST(Notation, AThinkingOrRepeatedBoardStillHasItsMovesWritten) {
    // The analysis writes lines of positions where the board itself would
    // refuse every move.
    TestBoard board;
    ASSERT_EQ(Play(board, "G1-F3 G8-F6 F3-G1 F6-G8 G1-F3 G8-F6 F3-G1 F6-G8"), 8);
    ASSERT_TRUE(board.CheckForThreefoldPosition());
    EXPECT_EQ(WriteMove(board, {G1, F3, 0}, Notation::GreekSan), "Ιf3");
    board.SetThinking(true);
    EXPECT_EQ(WriteMove(board, {E2, E4, 0}, Notation::San), "e4");
}

TEST(Notation, TheMoveListKeepsItsLayoutInEveryNotation) {
    BoardModel board;
    // Captures, en passant, check, a capturing promotion to a knight that
    // checks, and castling.
    ASSERT_EQ(Play(board, "E2-E4 D7-D5 E4-D5 E7-E5 D5-E6 F8-B4 C2-C3 B4-A5 E6-F7 E8-E7"), 10);
    board.PromotionPiece = 'n';
    ASSERT_TRUE(board.Move(F7, G8));
    board.PromotionPiece = 'q';
    ASSERT_EQ(Play(board, "H8-G8 G1-F3 A5-C3 F1-E2 C3-B2 E1-G1"), 6);

    const std::vector<std::string> coordinates = board.GetMoveList();
    EXPECT_EQ(MoveListLines(board, Notation::Coordinates), coordinates);
    const std::string black(14, ' ');
    // clang-format off
    const std::vector<std::string> san = {
        "1. e4",      black + "d5",
        "2. exd5",    black + "e5",
        "3. dxe6",    black + "Bb4",
        "4. c3",      black + "Ba5",
        "5. exf7+",   black + "Ke7",
        "6. fxg8=N+", black + "Rxg8",
        "7. Nf3",     black + "Bxc3",
        "8. Be2",     black + "Bxb2",
        "9. O-O"};
    // clang-format on
    EXPECT_EQ(MoveListLines(board, Notation::San), san);
    const std::vector<std::string> greek = MoveListLines(board, Notation::GreekSan);
    ASSERT_EQ(greek.size(), san.size());
    EXPECT_EQ(greek[5], black + "Αb4");
    EXPECT_EQ(greek[9], black + "Ρe7");
    EXPECT_EQ(greek[10], "6. fxg8=Ι+");
    EXPECT_EQ(greek[11], black + "Πxg8");
    EXPECT_EQ(greek[16], "9. O-O");

    // Stepping back changes no line: the list is the whole record's.
    ASSERT_TRUE(board.GotoMove(3, true));
    EXPECT_EQ(MoveListLines(board, Notation::San), san);
}

TEST(Notation, AListAskedForWhileTheMoveIsMadeEndsWithThatMove) {
    // The game refills its move list from the move's first event, before the
    // pawn has become the piece chosen and before the check is known.
    BoardModel board;
    ASSERT_TRUE(Arrange(board, "Kh1 ke8 Pa7"));
    std::vector<std::string> during;
    board.OnLegalMove = [&](BoardModel* b, Square, Square) {
        during = MoveListLines(*b, Notation::GreekSan);
    };
    board.PromotionPiece = 'r';
    ASSERT_TRUE(board.Move(A7, A8));
    EXPECT_EQ(during, std::vector<std::string>{"1. a8=Π+"});
    EXPECT_EQ(MoveListLines(board, Notation::GreekSan), during);
}

TEST(Notation, ARecordStartingWithBlackKeepsItsDotsLine) {
    BoardModel board;
    ASSERT_TRUE(Arrange(board, "Ke1 ke8 pe7", false, 0, None, 12));
    ASSERT_EQ(Play(board, "E7-E5 E1-D2"), 2);
    EXPECT_EQ(MoveListLines(board, Notation::San),
              (std::vector<std::string>{"12.  ...   ", "              e5", "13. Kd2"}));
}

} // namespace
