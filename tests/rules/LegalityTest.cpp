/*
 * Checks the rules the board applies to a move: a question through MoveIsLegal, the same move made
 * through Move, and the helpers they are tested beside, such as the in-check tests and
 * LegalMoveAvailable. A table of single moves runs as a parameterised test, each row on a board of
 * its own. The tests after it cover what one row cannot show: squares out of range, rights that
 * lapse, a repeated question after the position changed, and whole move trees counted to a fixed
 * depth. Where both calls are made, MoveIsLegal comes first, because Move alters the position it
 * asks about.
 */
#include "rules/FenPosition.h"
#include "tests/rules/ModelFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

using namespace skaki;

namespace {

// Rows pass the full set even when a king or rook is missing, so a refusal there shows that
// holding the right is not enough without the pieces in place.
constexpr CanStillCastle All = AllCastleRights;
// Recognised by its address, not its text: a row must name this constant, since a separate literal
// with the same letters need not compare equal.
const char* const Start = "start";

// For rows with Start, castling and ep are not applied to the board; they count only for positions
// that are arranged.
struct LegalityRow {
    const char* what;
    const char* pieces; // Start for the initial position
    bool whiteToMove;
    CanStillCastle castling;
    // The square the capturing pawn lands on, not the one where the captured pawn stands: D6 for a
    // black pawn that went D7-D5.
    Square ep;
    const char* move;
    bool legal;
};

// Uppercase letters are White's pieces and lowercase Black's, each followed by its square, so "Ke1
// re8" is a white king facing a black rook on the e-file. Many rows come in pairs that differ in
// one detail, such as the knight on d5 that closes the rank for en passant.
const LegalityRow Rows[] = {
    {"double step", Start, true, All, None, "E2-E4", true},
    {"knight", Start, true, All, None, "G1-F3", true},
    {"pawn three squares", Start, true, All, None, "E2-E5", false},
    {"castling through pieces", Start, true, All, None, "E1-G1", false},
    {"black piece on White's turn", Start, true, All, None, "E7-E5", false},
    {"own piece on target", Start, true, All, None, "A1-A2", false},
    {"empty from-square", Start, true, All, None, "E4-E5", false},
    {"rook through a piece", Start, true, All, None, "A1-A3", false},
    {"knight onto own pawn", Start, true, All, None, "G1-E2", false},
    {"off-board square", Start, true, All, None, "E2-??", false},
    {"blocked double step", "Ke1 Pe2 ne3 ke8", true, 0, None, "E2-E4", false},
    {"double step jumping", "Ke1 Pe2 ne3 ke8", true, 0, None, "E2-E3", false},
    {"pawn takes diagonally", "Ke1 Pe4 pd5 ke8", true, 0, None, "E4-D5", true},
    {"pawn diagonal onto empty", "Ke1 Pe4 pd5 ke8", true, 0, None, "E4-F5", false},
    {"pawn backwards", "Ke1 Pe4 ke8", true, 0, None, "E4-E3", false},
    {"black pawn double step", "Ke1 pd7 ke8", false, 0, None, "D7-D5", true},
    {"bishop ray", "Ke1 Bc1 ke8", true, 0, None, "C1-H6", true},
    {"bishop like a rook", "Ke1 Bc1 ke8", true, 0, None, "C1-C5", false},
    {"queen takes along the file", "Ke1 Qd1 qd7 ke8", true, 0, None, "D1-D7", true},
    {"queen beyond the capture", "Ke1 Qd1 qd7 ke8", true, 0, None, "D1-D8", false},
    {"pinned bishop", "Ke1 Be2 re8 kh8", true, 0, None, "E2-D3", false},
    {"king leaves check", "Ke1 re8 kh8", true, 0, None, "E1-D1", true},
    {"king stays on the file", "Ke1 re8 kh8", true, 0, None, "E1-E2", false},
    {"king next to king", "Ke1 ke3", true, 0, None, "E1-E2", false},
    {"king clear of the other", "Ke1 ke3", true, 0, None, "E1-D1", true},
    {"king takes a guarded pawn", "Ke1 pd2 kc3", true, 0, None, "E1-D2", false},
    {"no black king: pieces move freely", "Ke1 Qe2 be7", false, 0, None, "E7-D6", true},
    {"no black king: pawn moves", "Ke1 Qe2 pa7", false, 0, None, "A7-A5", true},
    {"no kings at all", "Qd1 qd8", true, 0, None, "D1-D8", true},
    // Castling.
    {"short castling", "Ke1 Rh1 Ra1 ke8", true, All, None, "E1-G1", true},
    {"long castling", "Ke1 Rh1 Ra1 ke8", true, All, None, "E1-C1", true},
    {"castling without the right", "Ke1 Rh1 ke8", true, WhiteQueenSide, None, "E1-G1", false},
    {"castling without the rook", "Ke1 ke8", true, All, None, "E1-G1", false},
    {"castling with a knight in the corner", "Ke1 Nh1 ke8", true, All, None, "E1-G1", false},
    {"castling out of check", "Ke1 Rh1 re8 kh8", true, All, None, "E1-G1", false},
    {"castling through attacked F1", "Ke1 Rh1 rf8 ka8", true, All, None, "E1-G1", false},
    {"castling into attacked G1", "Ke1 Rh1 rg8 ka8", true, All, None, "E1-G1", false},
    {"castling through attacked D1", "Ke1 Ra1 rd8 kh8", true, All, None, "E1-C1", false},
    {"castling with only B1 attacked", "Ke1 Ra1 rb8 kh8", true, All, None, "E1-C1", true},
    {"castling past a piece on B1", "Ke1 Ra1 Nb1 ke8", true, All, None, "E1-C1", false},
    {"black short castling", "Ke1 ke8 rh8", false, All, None, "E8-G8", true},
    {"black long castling past an attacked C8", "Ke1 Bf5 ke8 ra8", false, All, None, "E8-C8",
     false},
    // En passant.
    {"en passant", "Ke1 Pe5 pd5 ke8", true, 0, D6, "E5-D6", true},
    {"en passant without the square", "Ke1 Pe5 pd5 ke8", true, 0, None, "E5-D6", false},
    {"black en passant", "Ke1 Pd4 pe4 ke8", false, 0, D3, "E4-D3", true},
    {"en passant opening the rank", "Ka5 Pb5 pc5 rh5 ke8", true, 0, C6, "B5-C6", false},
    {"en passant with the rank closed", "Ka5 Pb5 pc5 Nd5 rh5 ke8", true, 0, C6, "B5-C6", true},
};

class Legality : public testing::TestWithParam<LegalityRow> {};

TEST_P(Legality, MoveIsLegalAnswers) {
    const LegalityRow& row = GetParam();
    BoardModel b;
    if (row.pieces == Start) {
        // A pointer comparison; the new board already holds the initial position, so only the side
        // to move is set.
        b.set_WhiteToMove(row.whiteToMove);
    } else {
        ASSERT_TRUE(Arrange(b, row.pieces, row.whiteToMove, row.castling, row.ep));
    }
    const std::string move(row.move);
    // "E2-E4" splits into "E2" at offset 0 and "E4" at offset 3, so both squares must be two
    // characters wide.
    const Square from = Sq(move.substr(0, 2)), to = Sq(move.substr(3, 2));
    const std::string before(b.PosBuf());
    EXPECT_EQ(b.MoveIsLegal(from, to), row.legal);
    EXPECT_EQ(std::string(b.PosBuf()), before); // a query changes nothing
    // Runs on the board just queried, so Move has to agree with MoveIsLegal on refusals as well as
    // on legal moves.
    EXPECT_EQ(b.Move(from, to), row.legal);
}

INSTANTIATE_TEST_SUITE_P(Rows, Legality, testing::ValuesIn(Rows),
                         [](const testing::TestParamInfo<LegalityRow>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique: "no black king: pawn moves" becomes
                             // "no_black_king__pawn_moves". Two rows whose texts differ only in
                             // punctuation would collide.
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(Legality, SquaresOutsideTheBoardAreRefused) {
    BoardModel b;
    // Valid squares run from 1 to 64, so 0 and 65 are the nearest misses; 127 and -128 are the
    // ends of a signed byte.
    for (int bad : {0, -1, 65, 127, -128}) {
        EXPECT_FALSE(b.MoveIsLegal(static_cast<Square>(bad), E4));
        EXPECT_FALSE(b.MoveIsLegal(E2, static_cast<Square>(bad)));
        EXPECT_FALSE(b.Move(E2, static_cast<Square>(bad)));
    }
}

TEST(Legality, EnPassantOnlyStraightAfterTheDoubleStep) {
    BoardModel b;
    ASSERT_EQ(Play(b, "E2-E4 A7-A6 E4-E5 D7-D5"), 4);
    EXPECT_EQ(b.EnPassant(), D6);
    EXPECT_TRUE(b.MoveIsLegal(E5, D6));
    // One quiet move each brings White back to move with the e5 and d5 pawns untouched, so only
    // the lapsed en-passant chance can change the answer.
    ASSERT_EQ(Play(b, "H2-H3 H7-H6"), 2);
    EXPECT_FALSE(b.MoveIsLegal(E5, D6));
}

TEST(Legality, AttackTestsSeeTheRelocatedPiece) {
    BoardModel b;
    ASSERT_TRUE(Arrange(b, "Ke1 Be2 re8 kh8"));
    // Equal from and to squares ask about the position as it stands: the bishop on e2 shields the
    // king from the rook on e8.
    EXPECT_FALSE(b.WhiteInCheckAfter(E1, E1));
    EXPECT_TRUE(b.WhiteInCheckAfter(E2, D3));
    EXPECT_FALSE(b.WhiteInCheckAfter(E1, D1));
    EXPECT_FALSE(b.BlackInCheckAfter(H8, H8));
    ASSERT_TRUE(Arrange(b, "Ka5 Pb5 pc5 rh5 ke8", true, 0, C6));
    // The capture empties both b5 and c5, opening the fifth rank from h5 to the king on a5. The
    // plain advance to b6 leaves the pawn on c5 as a blocker.
    EXPECT_TRUE(b.WhiteInCheckAfter(B5, C6)); // the taken pawn is lifted too
    EXPECT_FALSE(b.WhiteInCheckAfter(B5, B6));
}

TEST(Legality, NoMoveAfterMateStalemateOrWhileThinking) {
    TestBoard b;
    EXPECT_TRUE(b.LegalMoveAvailable());
    b.SetThinking(true);
    EXPECT_FALSE(b.LegalMoveAvailable());
    EXPECT_FALSE(b.MoveIsLegal(E2, E4));
    b.SetThinking(false);
    // Mate: the queen on g2 gives check, covers g1 and h2, and is guarded by its king.
    ASSERT_TRUE(Arrange(b, "Kh1 qg2 kg3"));
    EXPECT_FALSE(b.LegalMoveAvailable());
    ASSERT_TRUE(Arrange(b, "Kh8 qf7 kg6"));
    EXPECT_FALSE(b.LegalMoveAvailable()); // stalemate
    // The king is not attacked on h8, which separates this position from the mate above, though
    // both leave no move.
    EXPECT_FALSE(b.WhiteInCheckAfter(H8, H8));
}


// A board that changes its squares behind the setters' back, as a derived
// board may.
class EditedBoard : public BoardModel {
public:
    // Writes the square directly, so no setter runs that could notice the change.
    void Put(Square sq, char piece) { m_posBuf[sq] = piece; }
};

// A move once allowed is asked about again (Move asks after its caller);
// any change the rules look at between the two questions must count.
TEST(Legality, AMoveAllowedOnceIsAskedAfreshAfterAnyChange) {
    struct Row {
        const char* what;
        const char* pieces;
        CanStillCastle castling;
        Square ep;
        const char* move;
        std::function<void(EditedBoard&)> change;
        bool legalAfter;
    };
    const Row rows[] = {
        {"castling rights taken", "Ke1 Rh1 ke8", WhiteKingSide, None, "E1-G1",
         [](EditedBoard& b) { b.set_CastlingAllowed(0); }, false},
        {"castling rights given", "Ke1 Rh1 ke8", 0, None, "E1-G1",
         [](EditedBoard& b) { b.set_CastlingAllowed(WhiteKingSide); }, true},
        {"en-passant square gone", "Ke1 Pe5 pd5 ke8", 0, D6, "E5-D6",
         [](EditedBoard& b) {
             // White is to move again afterwards, so the refusal must come from the lost
             // en-passant square and not from the turn.
             b.set_WhiteToMove(false);
             b.set_WhiteToMove(true);
         },
         false},
        {"the other side to move", "Ke1 Ng1 ke8", 0, None, "G1-F3",
         [](EditedBoard& b) { b.set_WhiteToMove(false); }, false},
        {"a pin set up by the setter", "Ke1 Ne2 ke8", 0, None, "E2-C3",
         [](EditedBoard& b) { b.set_PosStr(Placement("Ke1 Ne2 ke8 re7")); }, false},
        {"a blocker put by a derived board", "Ke1 Ra1 ke8", 0, None, "A1-A8",
         [](EditedBoard& b) { b.Put(A4, 'p'); }, false},
        {"the blocker taken away again", "Ke1 Ra1 pa4 ke8", 0, None, "A1-A8",
         [](EditedBoard& b) { b.Put(A4, ' '); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EditedBoard b;
        ASSERT_TRUE(Arrange(b, row.pieces, true, row.castling, row.ep));
        const std::string m = row.move;
        const Square from = Sq(m.substr(0, 2)), to = Sq(m.substr(3, 2));
        // The first answer must be the opposite of the later one; a row whose change made no
        // difference would prove nothing.
        EXPECT_NE(b.MoveIsLegal(from, to), row.legalAfter);
        row.change(b);
        EXPECT_EQ(b.MoveIsLegal(from, to), row.legalAfter);
        EXPECT_EQ(b.Move(from, to), row.legalAfter);
    }
}

// Leaf counts of the board's own rules, from published positions that hold
// castling through and out of check, en passant with a pinned pawn and
// promotions: every move MoveIsLegal allows is made with Move and taken
// back by navigation.
struct PerftRow {
    const char* what;
    const char* fen;
    // Counted in half-moves, one side's move each.
    int depth;
    long nodes;
};

// Returns the number of move sequences of exactly this depth, trying every pair of squares for the
// side to move. The one board is shared by all levels, so each call must hand it back as it found
// it.
long Perft(BoardModel& board, int depth) {
    if (depth == 0) return 1;
    long nodes = 0;
    const int side = board.WhiteToMove() ? 1 : 0;
    for (int f = 1; f <= 64; ++f) {
        const auto from = static_cast<Square>(f);
        if (board.ColorOfPiece(from) != side) continue;
        const char piece = board.PosBuf()[from];
        for (int t = 1; t <= 64; ++t) {
            const auto to = static_cast<Square>(t);
            if (!board.MoveIsLegal(from, to)) continue;
            const int rank = BoardModel::YPos(to);
            const bool promotes = (piece == 'P' && rank == 8) || (piece == 'p' && rank == 1);
            // A promotion counts as four moves, one per piece; any other move goes round once,
            // with a letter that has no bearing on it.
            for (const char promotion : std::string(promotes ? "qrbn" : "q")) {
                // Set anew before each Move, because deeper levels of the recursion overwrite it.
                board.PromotionPiece = promotion;
                EXPECT_TRUE(board.Move(from, to));
                nodes += Perft(board, depth - 1);
                // Must come before the next candidate is tried, or the remaining squares would be
                // judged in the wrong position.
                EXPECT_TRUE(board.MoveBackward());
            }
        }
    }
    return nodes;
}

TEST(Legality, LeafCountsOfPublishedPositions) {
    const PerftRow rows[] = {
        {"start", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 3, 8902},
        {"kiwipete", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 2,
         2039},
        {"rook and pawns", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1", 4, 43238},
        {"promotions", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1", 3,
         9467},
        {"discovered checks", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ - 1 8", 2,
         1486},
    };
    for (const PerftRow& row : rows) {
        SCOPED_TRACE(row.what);
        FenPosition fen;
        ASSERT_TRUE(FenPosition::Read(row.fen, fen));
        BoardModel board;
        ASSERT_TRUE(fen.SetUp(board));
        EXPECT_EQ(Perft(board, row.depth), row.nodes);
        // Equal node counts could still hide a faulty step back, so the placement, side, rights,
        // en-passant square and both counters must match the start. The comparison uses
        // fen.Text(), the form in which the reader writes the position out.
        EXPECT_EQ(FenPosition::Of(board).Text(), fen.Text());
    }
}

} // namespace
