// Moves typed on the keyboard, read against the position on the board, and
// what the user is told when a text names no single legal move.
#include "game/TypedMove.h"
#include "game/GameTexts.h"
#include "tests/rules/ModelFixture.h"

#include <gtest/gtest.h>

using namespace skaki;

namespace {

using Outcome = TypedMove::Outcome;

// One row of the table: a position, the text typed in it and the expected answer. The test
// compares move and promotionGiven only when outcome is Ok, so the refused rows leave them as {}
// and false.
struct TypedCase {
    const char* pieces; // nullptr: the start position
    bool white;
    // Reaches the board only through Arrange, so it has no effect in a row whose pieces is
    // nullptr. The 0 in those rows does not take castling rights away from the start position.
    CanStillCastle castling;
    const char* text;
    Outcome outcome;
    PgnMove move;
    // Tells a piece the user named from one filled in: "e8=Q" and "e8" both give 'q', but only the
    // first expects true here.
    bool promotionGiven;
};

constexpr CanStillCastle White = WhiteKingSide | WhiteQueenSide;
// The pawn on e7 has two ways to promote, straight to e8 or by taking the rook on d8, so "e8=Q"
// and "exd8=Π+" can share this position.
constexpr const char* Promoting = "Kh1 kh3 Pe7 rd8";
// Both knights reach d2. "Nd2" is therefore ambiguous, while the file letter in "Ιbd2" picks the
// one on b1.
constexpr const char* TwoKnights = "Ke1 ke8 Nb1 Nf3";

// Many letters here are Greek ones that look Latin, and a row changes its meaning if they are
// retyped. The Greek Β in "e8=Β" names the queen and gives 'q', while the Latin B in "B1c2" is a
// bishop. Likewise Ρ is the king, Π the rook, Α the bishop and Ι the knight.
const TypedCase TypedCases[] = {
    // Every form a user writes, English and Greek letters, both cases.
    {nullptr, true, 0, "e4", Outcome::Ok, {E2, E4, 0}, false},
    {nullptr, true, 0, "Nf3", Outcome::Ok, {G1, F3, 0}, false},
    {nullptr, true, 0, "Ιf3", Outcome::Ok, {G1, F3, 0}, false},
    {nullptr, true, 0, "e2e4", Outcome::Ok, {E2, E4, 0}, false},
    {nullptr, true, 0, "E2-E4", Outcome::Ok, {E2, E4, 0}, false},
    {nullptr, true, 0, "E2E4", Outcome::Ok, {E2, E4, 0}, false},
    {nullptr, true, 0, "g1-f3", Outcome::Ok, {G1, F3, 0}, false},
    {nullptr, true, 0, "B1C3", Outcome::Ok, {B1, C3, 0}, false},
    {nullptr, true, 0, " e2 e4 ", Outcome::Ok, {E2, E4, 0}, false},
    // A Greek keyboard layout on the keys of e, f and x.
    {nullptr, true, 0, "ε4", Outcome::Ok, {E2, E4, 0}, false},
    {nullptr, true, 0, "Ιφ3", Outcome::Ok, {G1, F3, 0}, false},
    {"Ke1 Rh1 Ra1 ke8", true, White, "O-O", Outcome::Ok, {E1, G1, 0}, false},
    {"Ke1 Rh1 Ra1 ke8", true, White, "0-0-0", Outcome::Ok, {E1, C1, 0}, false},
    {"Ke1 Rh1 Ra1 ke8", true, White, "ο-ο", Outcome::Ok, {E1, G1, 0}, false},
    {"Ke1 Rh1 Ra1 ke8", true, White, "Ρg1", Outcome::Ok, {E1, G1, 0}, false},
    {"Ke1 ke8 Nf3 pe5", true, 0, "Ιxe5", Outcome::Ok, {F3, E5, 0}, false},
    {"Ke1 ke8 Nf3 pe5", true, 0, "Nχe5", Outcome::Ok, {F3, E5, 0}, false},
    // A capital B before a square it may not stand for is a bishop.
    {"Ke1 ke8 Bb1 Pb2", true, 0, "B1c2", Outcome::Ok, {B1, C2, 0}, false},
    {TwoKnights, true, 0, "Ιbd2", Outcome::Ok, {B1, D2, 0}, false},
    // Promotion: with the piece named, in every way, and without it.
    {Promoting, true, 0, "e8=Q", Outcome::Ok, {E7, E8, 'q'}, true},
    {Promoting, true, 0, "e8Q", Outcome::Ok, {E7, E8, 'q'}, true},
    {Promoting, true, 0, "e8=Β", Outcome::Ok, {E7, E8, 'q'}, true},
    {Promoting, true, 0, "e8=Ι", Outcome::Ok, {E7, E8, 'n'}, true},
    {Promoting, true, 0, "exd8=Π+", Outcome::Ok, {E7, D8, 'r'}, true},
    {Promoting, true, 0, "e7e8n", Outcome::Ok, {E7, E8, 'n'}, true},
    {Promoting, true, 0, "E7-E8", Outcome::Ok, {E7, E8, 'q'}, false},
    {Promoting, true, 0, "e8", Outcome::Ok, {E7, E8, 'q'}, false},
    {"Kh1 kh3 pb2", false, 0, "b1=Α", Outcome::Ok, {B2, B1, 'b'}, true},
    // Refused.
    {TwoKnights, true, 0, "Nd2", Outcome::Ambiguous, {}, false},
    {TwoKnights, true, 0, "Ιd2", Outcome::Ambiguous, {}, false},
    {nullptr, true, 0, "e5", Outcome::NoSuchMove, {}, false},
    {nullptr, true, 0, "e7e5", Outcome::NoSuchMove, {}, false}, // Black's pawn on White's turn
    {nullptr, true, 0, "O-O", Outcome::NoSuchMove, {}, false},
    {nullptr, true, 0, "Ρe2", Outcome::NoSuchMove, {}, false},
    {nullptr, true, 0, "e4=Q", Outcome::NoSuchMove, {}, false},
    {"Ke1 Rh1 ke8", true, 0, "O-O", Outcome::NoSuchMove, {}, false}, // rights lost
    {nullptr, true, 0, "", Outcome::Empty, {}, false},
    {nullptr, true, 0, "   ", Outcome::Empty, {}, false},
    {nullptr, true, 0, "hello", Outcome::NotAMove, {}, false},
    {nullptr, true, 0, "Zf3", Outcome::NotAMove, {}, false},
    {nullptr, true, 0, "i9", Outcome::NotAMove, {}, false},
    {nullptr, true, 0, "Ωf3", Outcome::NotAMove, {}, false},
    {nullptr, true, 0, "e4e4e4e4e4e4e4", Outcome::NotAMove, {}, false},
    {nullptr, true, 0, "\xce", Outcome::NotAMove, {}, false}, // half a Greek letter
};

// Adds nothing to the gtest base. It lets every row run as a test of its own, so a failed ASSERT
// in one row does not stop the others.
class TypedMoveTable : public testing::TestWithParam<TypedCase> {};

// Sets up a fresh board for each row, reads the text once, then checks the outcome, the message
// that belongs to it and that the board was left alone.
TEST_P(TypedMoveTable, ReadsTheMoveOrSaysWhy) {
    const TypedCase& c = GetParam();
    BoardModel board;
    if (c.pieces) {
        ASSERT_TRUE(Arrange(board, c.pieces, c.white, c.castling));
    }
    // Taken after the arranging and before the reading, so that the last check sees only what Read
    // itself might change. It holds for accepted and refused texts alike.
    const std::string before = board.Position();

    const TypedMove typed = TypedMove::Read(board, c.text);
    EXPECT_EQ(typed.outcome, c.outcome) << c.text;
    if (c.outcome == Outcome::Ok) {
        EXPECT_EQ(typed.move, c.move) << c.text;
        EXPECT_EQ(typed.promotionGiven, c.promotionGiven) << c.text;
        EXPECT_EQ(TypedMoveFaultText(typed.outcome, c.text), "");
    } else {
        // Any refusal must come with some message. The exact words of three of them are checked in
        // FaultTextsNameTheText.
        EXPECT_NE(TypedMoveFaultText(typed.outcome, c.text), "");
    }
    EXPECT_EQ(board.Position(), before) << "reading never moves";
}

INSTANTIATE_TEST_SUITE_P(Forms, TypedMoveTable, testing::ValuesIn(TypedCases));

// A board whose engine is busy, as between the user's move and its answer.
class ThinkingBoard : public BoardModel {
public:
    // Sets the inherited flag directly, so the busy state can be tested without starting a search
    // or waiting for one.
    void SetThinking(bool value) { m_thinking = value; }
};

// Fixes the order of the checks: blank text is Empty even while the engine thinks, and only real
// text is answered with ComputerThinking. Once the flag is cleared the same "e4" reads as Ok, so
// the flag alone caused the refusal.
TEST(TypedMove, NothingIsReadWhileTheComputerThinks) {
    ThinkingBoard board;
    board.SetThinking(true);
    EXPECT_EQ(TypedMove::Read(board, "e4").outcome, Outcome::ComputerThinking);
    EXPECT_EQ(TypedMove::Read(board, "  ").outcome, Outcome::Empty);
    board.SetThinking(false);
    EXPECT_EQ(TypedMove::Read(board, "e4").outcome, Outcome::Ok);
}

TEST(TypedMove, FaultTextsNameTheText) {
    EXPECT_EQ(TypedMoveFaultText(Outcome::NoSuchMove, "e5"),
              "Η κίνηση \"e5\" δεν επιτρέπεται σε αυτή τη θέση.");
    EXPECT_EQ(TypedMoveFaultText(Outcome::Ambiguous, "Ιd2"),
              "Η κίνηση \"Ιd2\" ταιριάζει σε περισσότερα από ένα κομμάτια· γράψτε και τη "
              "στήλη ή τη γραμμή του κομματιού, π.χ. \"Ιbd2\".");
    EXPECT_EQ(TypedMoveFaultText(Outcome::ComputerThinking, "e4"),
              "Ο υπολογιστής σκέφτεται· περιμένετε την κίνησή του.");
}

// Pieces are given as board letters: upper case for White, lower case for Black, a space for an
// empty square. The colour's adjective agrees with the piece's gender, as in "λευκός ίππος" and
// "μαύρη βασίλισσα". The square None gives an empty string whatever the piece.
TEST(SpokenBoard, NamesSquaresAndTheWholePosition) {
    EXPECT_EQ(SquareSpokenName(E2, 'P'), "e2, λευκός στρατιώτης");
    EXPECT_EQ(SquareSpokenName(D5, ' '), "d5, κενό");
    EXPECT_EQ(SquareSpokenName(D8, 'q'), "d8, μαύρη βασίλισσα");
    EXPECT_EQ(SquareSpokenName(G1, 'N'), "g1, λευκός ίππος");
    EXPECT_EQ(SquareSpokenName(None, 'K'), "");

    BoardModel board;
    // Each side is listed as king, queen, rooks, bishops, knights and then pawns, which are named
    // by their square alone. The flag passed beside the position decides only the closing sentence
    // about whose turn it is.
    EXPECT_EQ(PositionSpokenText(board.PosBuf(), true),
              "Λευκά: Ρ e1, Β d1, Π a1, Π h1, Α c1, Α f1, Ι b1, Ι g1, a2, b2, c2, d2, e2, f2, "
              "g2, h2. Μαύρα: Ρ e8, Β d8, Π a8, Π h8, Α c8, Α f8, Ι b8, Ι g8, a7, b7, c7, d7, "
              "e7, f7, g7, h7. Παίζουν τα λευκά.");
    ASSERT_TRUE(Arrange(board, "Kg1 kg8 Pf7 qa2", false));
    EXPECT_EQ(PositionSpokenText(board.PosBuf(), false),
              "Λευκά: Ρ g1, f7. Μαύρα: Ρ g8, Β a2. Παίζουν τα μαύρα.");
}

} // namespace
