// Standard algebraic notation both ways, against known answers.
#include "rules/SanNotation.h"
#include "tests/rules/ModelFixture.h"
#include "tests/rules/SanCases.h"

#include <gtest/gtest.h>

using namespace skaki;

namespace {

// Runs the test below once for each row of SanCases, so a failure names its row and does not stop
// the others.
class SanTable : public testing::TestWithParam<SanCase> {};

TEST_P(SanTable, WritesTheMoveAndReadsItBack) {
    const SanCase& c = GetParam();
    BoardModel board;
    ASSERT_TRUE(Arrange(board, c.pieces, c.white, c.castling, c.ep));
    ASSERT_TRUE(board.MoveIsLegal(c.move.From, c.move.To));

    PgnMove read;
    // Reading comes first, while the board still holds the position before the move. The text must
    // lead back to exactly the move of the row, promotion piece included.
    ASSERT_EQ(SanNotation::Read(board, c.san, read), SanNotation::ReadResult::Ok);
    PgnMove expected = c.move;
    EXPECT_EQ(read, expected);

    EXPECT_EQ(SanNotation::Play(board, c.move), c.san);
}

INSTANTIATE_TEST_SUITE_P(Cases, SanTable, testing::ValuesIn(SanCases),
                         [](const testing::TestParamInfo<SanCase>& info) {
                             // Names of parameterised tests may hold only letters, digits and
                             // underscores, so "knight by file" becomes "knight_by_file". The cast
                             // matters because isalnum is undefined for negative char values.
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Texts other programs or people write, each naming one move of a position.
struct LenientCase {
    const char* pieces;
    bool white;
    CanStillCastle castling;
    Square ep;
    const char* text;
    PgnMove move;
};

TEST(SanReading, ToleratesOtherWaysOfWritingAMove) {
    // The rows show how much may be left out or added: "e8" alone promotes to a queen, "Nf3"
    // captures without an x, and "Qh5#" is accepted although the move only gives check.
    const LenientCase cases[] = {
        {"Ke1 Rh1 ke8", true, WhiteKingSide, None, "0-0", {E1, G1, 0}},
        {"Ke1 Ra1 ke8", true, WhiteQueenSide, None, "0-0-0", {E1, C1, 0}},
        {"Ke1 Rh1 ke8", true, WhiteKingSide, None, "O-O+!", {E1, G1, 0}},
        {"Ke1 Rh1 ke8", true, WhiteKingSide, None, "e1g1", {E1, G1, 0}},
        {"Kh1 kh3 Pe7", true, 0, None, "e8Q", {E7, E8, 'q'}},
        {"Kh1 kh3 Pe7", true, 0, None, "e7e8n", {E7, E8, 'n'}},
        {"Kh1 kh3 Pe7", true, 0, None, "e8(R)", {E7, E8, 'r'}},
        {"Kh1 kh3 Pe7", true, 0, None, "e8", {E7, E8, 'q'}},
        {"Ke1 ke8 Pe2", true, 0, None, "e2e4", {E2, E4, 0}},
        {"Ke1 ke8 Pe2", true, 0, None, "e2-e4", {E2, E4, 0}},
        {"Ke1 ke8 Ng1", true, 0, None, "Ng1-f3", {G1, F3, 0}},
        {"Ke1 ke8 Ng1", true, 0, None, "g1f3", {G1, F3, 0}},
        {"Ke1 ke8 Ng1", true, 0, None, "Nf3!?", {G1, F3, 0}},
        {"Ke1 ke8 Ng1 pf3", true, 0, None, "Nf3", {G1, F3, 0}},
        {"Ke1 ke8 Ng1 pf3", true, 0, None, "N:f3", {G1, F3, 0}},
        {"Ke1 ke8 Pe5 pd5", true, 0, D6, "exd6e.p.", {E5, D6, 0}},
        {"Ke1 ke8 Pe5 pd5", true, 0, D6, "ed6", {E5, D6, 0}},
        {"Ke1 ke8 Qd1", true, 0, None, "Qh5#", {D1, H5, 0}},
    };
    for (const LenientCase& c : cases) {
        BoardModel board;
        ASSERT_TRUE(Arrange(board, c.pieces, c.white, c.castling, c.ep)) << c.text;
        PgnMove move;
        EXPECT_EQ(SanNotation::Read(board, c.text, move), SanNotation::ReadResult::Ok) << c.text;
        EXPECT_EQ(move, c.move) << c.text;
    }
}

// Three refusals are told apart. Ambiguous means several pieces could make the move, as both
// knights reach d2; NoSuchMove means readable text without a legal move, like "e4=Q"; NotAMove
// means text that cannot be read as a move.
TEST(SanReading, RefusesWhatIsNoOneLegalMove) {
    using R = SanNotation::ReadResult;
    const struct {
        const char* pieces;
        // A view with a length is needed for the last row, where a NUL stands inside the text; a
        // plain C string would end after the K.
        std::string_view text;
        R result;
    } cases[] = {
        {"Ke1 ke8 Nb1 Nf3", "Nd2", R::Ambiguous},
        {"Ke1 ke8 Nb1 Nf3", "Nd3", R::NoSuchMove},
        {"Ke1 ke8 Pe2", "e5", R::NoSuchMove},
        {"Ke1 ke8 Pe2", "e4=Q", R::NoSuchMove},
        {"Ke1 ke8 Rh1", "O-O", R::NoSuchMove},     // no right to castle
        {"Ke1 ke8 Ng1 bb4", "Ne2", R::NoSuchMove}, // pinned
        {"Ke1 ke8", "Zz9", R::NotAMove},
        {"Ke1 ke8", "", R::NotAMove},
        {"Ke1 ke8", "+", R::NotAMove},
        {"Ke1 ke8", "Kd2xx", R::NotAMove},
        {"Ke1 ke8 Pe7", "e8=K", R::NotAMove},
        {"Ke1 ke8", std::string_view("K\0d2", 4), R::NotAMove},
    };
    for (const auto& c : cases) {
        BoardModel board;
        ASSERT_TRUE(Arrange(board, c.pieces));
        PgnMove move;
        EXPECT_EQ(SanNotation::Read(board, c.text, move), c.result) << c.text;
    }
}

TEST(SanReading, BlackToMoveReadsBlacksPieces) {
    BoardModel board;
    ASSERT_EQ(Play(board, "E2-E4"), 1);
    PgnMove move;
    ASSERT_EQ(SanNotation::Read(board, "Nf6", move), SanNotation::ReadResult::Ok);
    EXPECT_EQ(move, (PgnMove{G8, F6, 0}));
    // White's knight on g1 could go to f3, but it is Black's turn and no black knight reaches that
    // square.
    EXPECT_EQ(SanNotation::Read(board, "Nf3", move), SanNotation::ReadResult::NoSuchMove);
}

} // namespace
