// Which placements from outside can stand on the board, and how a text
// becomes a placement.
#include "rules/PositionCheck.h"
#include "tests/rules/ModelFixture.h"

#include <gtest/gtest.h>

using namespace skaki;

namespace {

// Fills one rank of a placement with blanks up to eight squares. It takes at most eight
// characters: with more, the unsigned subtraction wraps round to a huge count and the string
// constructor throws.
std::string Rank(const std::string& eight) {
    return eight + std::string(8 - eight.size(), ' ');
}

TEST(PositionCheck, RefusesWhatNoGameReaches) {
    // One queen and eight promoted pawns a side, 16 pieces each with no pawn left: the most queens
    // a game can give.
    const std::string nineQueens = "rnbqkbnrqqqqqqqq" + std::string(32, ' ') + "QQQQQQQQRNBQKBNR";
    // Ranks run from the eighth down to the first, as the board's text does. A good row breaks
    // just the rule it names: nine black pawns and a king are only ten pieces, and the second
    // white queen replaces a missing knight, so the side still has 16. Three knights pass with
    // seven pawns, one pawn having promoted, and fail with eight. Checks are counted along open
    // lines: the pawn on e4 shuts off the rook on e2 and leaves two, while on d4 it leaves the
    // file open and three remain. A pawn on d6 attacks c7 and e7, on d4 also e5.
    const struct {
        const char* what;
        std::string placement;
        bool whiteToMove;
        PositionFault fault;
    } rows[] = {
        {"the start", InitialPosition, true, PositionFault::None},
        {"nine queens a side", nineQueens, true, PositionFault::None},
        {"bare kings", Placement("Ke1 ke8"), false, PositionFault::None},
        {"an empty board", std::string(64, ' '), true, PositionFault::KingCount},
        {"no black king", Placement("Ke1 Qd1"), true, PositionFault::KingCount},
        {"two white kings", Placement("Ke1 Kh1 ke8"), true, PositionFault::KingCount},
        {"a white pawn on the eighth rank", Placement("Ke1 ke8 Pa8"), true,
         PositionFault::PawnOnEdgeRank},
        {"a black pawn on the first rank", Placement("Ke1 ke8 ph1"), true,
         PositionFault::PawnOnEdgeRank},
        {"a white pawn on its own first rank", Placement("Ke1 ke8 Pb1"), true,
         PositionFault::PawnOnEdgeRank},
        {"seventeen white pieces",
         Rank("k") + Rank("") + Rank("QQQQQQQ") + Rank("QQ") + Rank("") + Rank("") +
             Rank("PPPPPPP") + Rank("RNB KBNR"),
         true, PositionFault::TooManyPieces},
        {"nine black pawns",
         Rank("k") + Rank("pppppppp") + Rank("p") + Rank("") + Rank("") + Rank("") + Rank("") +
             Rank("K"),
         true, PositionFault::TooManyPawns},
        {"a second white queen with eight pawns",
         Rank("rnbqkbnr") + Rank("pppppppp") + Rank("") + Rank("   Q") + Rank("") + Rank("") +
             Rank("PPPPPPPP") + Rank("R BQKBNR"),
         true, PositionFault::TooManyPromoted},
        {"three black knights and seven pawns is fine",
         Rank("r bqkbnr") + Rank("ppppppp ") + Rank("  n  n") + Rank("") + Rank("") + Rank("") +
             Rank("PPPPPPPP") + Rank("RNBQKBNR"),
         true, PositionFault::None},
        {"three black knights and eight pawns",
         Rank("r  qkbnr") + Rank("pppppppp") + Rank("  n  n") + Rank("") + Rank("") + Rank("") +
             Rank("PPPPPPPP") + Rank("RNBQKBNR"),
         true, PositionFault::TooManyPromoted},
        {"black in check with white to move", Placement("Ke1 ke8 Re5"), true,
         PositionFault::WaitingSideInCheck},
        {"white in check with black to move", Placement("Ke1 ke8 nd3"), false,
         PositionFault::WaitingSideInCheck},
        {"the side to move in check is fine", Placement("Ke1 ke8 Re5"), false, PositionFault::None},
        {"a pawn's check on the king not to move", Placement("Ke1 ke8 Pd7"), true,
         PositionFault::WaitingSideInCheck},
        {"a triple check", Placement("Ke1 ke8 Nd6 Nf6 Re2"), false, PositionFault::ImpossibleCheck},
        {"a triple check on White by pawn, knight and queen", Placement("Ke1 ke8 qe4 nd3 pf2"),
         true, PositionFault::ImpossibleCheck},
        {"a double check", Placement("Ke1 ke8 Nd6 Re2"), false, PositionFault::None},
        {"a line blocked gives no check", Placement("Ke1 ke8 Nd6 Bb5 Re2 Pe4"), false,
         PositionFault::None},
        {"the same line open", Placement("Ke1 ke8 Nd6 Bb5 Re2 Pd4"), false,
         PositionFault::ImpossibleCheck},
        {"a pawn does not take backwards", Placement("Ke1 ke5 Nd7 Rh5 Pd6"), false,
         PositionFault::None},
        {"but forwards", Placement("Ke1 ke5 Nd7 Rh5 Pd4"), false, PositionFault::ImpossibleCheck},
    };
    // The fault depends on the side to move as well as on the placement: the same rook on e5 is a
    // fault when White is to move and none when Black is.
    for (const auto& row : rows)
        EXPECT_EQ(CheckPosition(row.placement, row.whiteToMove), row.fault) << row.what;
}

TEST(PositionCheck, ReadsTheTextAsTheBoardDoes) {
    // Unknown characters are blanks, a short text is padded, "init" is the start.
    EXPECT_EQ(CheckPosition("init", true), PositionFault::None);
    // The x becomes a blank but keeps its square, so the kings stand on a8 and e8, well apart.
    EXPECT_EQ(CheckPosition("K x k", true), PositionFault::None);
    // The kings stand side by side on a8 and b8 and attack each other, so the side that waits is
    // in check.
    EXPECT_EQ(CheckPosition("Kk", true), PositionFault::WaitingSideInCheck);
}

TEST(PositionText, TheWordsMayEndInALineBreak) {
    // The words are tried in mixed case, with one line break, with a carriage return and with two
    // line ends.
    for (const char* text : {"init", "newgame\n", "INIT\r\n", "NewGame\r\n\r\n"}) {
        EXPECT_EQ(PlacementFromText(text), InitialPosition) << text;
        BoardModel b;
        // Bare kings are set first, because a new board already shows the start position and would
        // pass even if the word did nothing.
        b.set_PosStr(Placement("Ke1 ke8"));
        b.set_PosStr(text);
        EXPECT_EQ(b.Position(), InitialPosition) << text;
    }
    // Anything else around the word keeps it a placement.
    EXPECT_EQ(PlacementFromText(" init"), Rank("  n") + std::string(56, ' '));
    // Text after the line break makes it a placement again: the n is the second character and
    // stands on b8, all else is blank.
    EXPECT_EQ(PlacementFromText("init\nx"), Rank(" n") + std::string(56, ' '));
}

} // namespace
