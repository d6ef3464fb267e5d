// The state the status bar tells of the position shown: whose move, check
// and each end of a game, over positions and games.
#include "game/GameState.h"
#include "rules/BoardModel.h"
#include "tests/rules/ModelFixture.h"

#include <gtest/gtest.h>

using namespace skaki;

namespace {

using R = GameEnd::Reason;

// One row: a placement, the moves played from it and the state expected afterwards.
struct StateCase {
    const char* pieces; // nullptr: the start position
    // The side to move before the moves are played; it is used only with a placement.
    bool white;
    // Half-moves of five characters with one space between them; the count check below relies on
    // this spacing.
    const char* moves;
    R reason;
    // nullptr where only the reason is checked, not the wording.
    const char* text;
};

TEST(GameState, TellsWhoseMoveItIsAndEachEndOfAGame) {
    // In the en-passant row the pawn leaves e5 for d6 and opens the diagonal from b2 to h8, so the
    // check comes from the bishop. In the BareKings row the king itself takes the last piece.
    const StateCase cases[] = {
        {nullptr, true, "", R::None, "Παίζουν τα άσπρα"},
        {nullptr, true, "E2-E4", R::None, "Παίζουν τα μαύρα"},
        {"Ke1 ke8 Qd1", true, "D1-H5", R::None, "Σαχ! Παίζουν τα μαύρα"},
        {"Ke1 ke8 qd8", false, "D8-H4", R::None, "Σαχ! Παίζουν τα άσπρα"},
        // A promotion that mates and an en-passant capture that gives check.
        {"Kd6 kd8 Pa7", true, "A7-A8", R::Mate, "Ματ! Κερδίζουν τα άσπρα (1-0)"},
        {"Ka1 kh8 Pe5 pd7 Bb2", false, "D7-D5 E5-D6", R::None, "Σαχ! Παίζουν τα μαύρα"},
        {nullptr, true, "F2-F3 E7-E5 G2-G4 D8-H4", R::Mate, "Ματ! Κερδίζουν τα μαύρα (0-1)"},
        {"Kc6 ka8 Qb1", true, "B1-B6", R::StaleMate, "Πατ! Ισοπαλία (1/2-1/2)"},
        {nullptr, true, "G1-F3 G8-F6 F3-G1 F6-G8 G1-F3 G8-F6 F3-G1 F6-G8", R::Threefold,
         "Τριπλή επανάληψη της θέσης: ισοπαλία (1/2-1/2)"},
        {"Ke1 ke8 qe2", true, "E1-E2", R::BareKings,
         "Έμειναν μόνο οι δύο βασιλιάδες: ισοπαλία (1/2-1/2)"},
        {"Ke1 ke8 Nb1", true, "", R::InsufficientMaterial,
         "Δεν μένουν αρκετά κομμάτια για ματ: ισοπαλία (1/2-1/2)"},
        {"Ke1 ke8 Bc1 bf8 bh6", true, "", R::InsufficientMaterial, nullptr}, // one colour
        {"Ke1 ke8 Bc1 bc8", true, "", R::None, nullptr},                     // both colours
        {"Ke1 ke8 Nb1 nb8", true, "", R::None, nullptr},
        {"Ke1 ke8 Pa2", true, "", R::None, nullptr},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(std::string(c.pieces ? c.pieces : "start") + " " + c.moves);
        // A fresh board for each row, so no position of an earlier row counts towards a
        // repetition.
        BoardModel board;
        if (c.pieces) {
            ASSERT_TRUE(Arrange(board, c.pieces, c.white));
        }
        const std::string moves = c.moves;
        // Each half-move takes six characters with its space, and the last has none: "D7-D5 E5-D6"
        // is 11 long, and (11 + 1) / 6 = 2. An empty text gives 1 / 6 = 0. A refused move would
        // make the count fall short.
        ASSERT_EQ(Play(board, moves), int(moves.size() + 1) / 6);
        const GameState state = StateOf(board);
        EXPECT_EQ(state.end, c.reason);
        EXPECT_EQ(state.whiteToMove, board.WhiteToMove());
        if (c.text) {
            EXPECT_EQ(GameStateText(state), c.text);
        }
        // The result is "*" exactly while the game goes on, so the two must agree in every row.
        EXPECT_EQ(state.over(), state.result != "*");
    }
}

TEST(GameState, FiftyMovesWithoutACaptureOrAPawnMoveCountOverTheRecord) {
    // The pawns also keep enough material on the board: with the kings alone the game would
    // already be over as BareKings.
    BoardModel board;
    // The kings walk rings that bring no position back three times; the
    // pawns stand where neither king passes.
    ASSERT_TRUE(Arrange(board, "Ka1 ka8 Pd2 pd7"));
    // Fifty moves by both sides are 100 half-moves. This loop plays steps 0 to 98, one short of
    // the limit, and step 99 below completes it.
    for (int half = 0; half < 99; ++half)
        ASSERT_TRUE(WalkStep(board, half)) << half;
    EXPECT_EQ(StateOf(board).end, R::None);
    ASSERT_TRUE(WalkStep(board, 99));
    const GameState state = StateOf(board);
    EXPECT_EQ(state.end, R::FiftyMoves);
    EXPECT_EQ(GameStateText(state), "Κανόνας των 50 κινήσεων: ισοπαλία (1/2-1/2)");
    // A position before the hundredth half-move has fewer.
    ASSERT_TRUE(board.MoveBackward());
    EXPECT_EQ(StateOf(board).end, R::None);
}

TEST(GameState, StepsBackFromTheEndToThePositionShown) {
    BoardModel board;
    // The fourth half-move mates. One step back Black is to move again, and the mate still in the
    // record must not be told.
    ASSERT_EQ(Play(board, "F2-F3 E7-E5 G2-G4 D8-H4"), 4);
    ASSERT_TRUE(board.MoveBackward());
    EXPECT_EQ(GameStateText(StateOf(board)), "Παίζουν τα μαύρα");
}

TEST(GameState, AFallenFlagOrARecordedResultHoldsAtTheRecordsEndOnly) {
    BoardModel board;
    ASSERT_EQ(Play(board, "E2-E4 E7-E5"), 2);
    // The result picks the wording: with Time, "0-1" means that White's flag fell, and a draw
    // names neither side.
    const struct {
        GameEnd end;
        const char* text;
    } cases[] = {
        {{R::Time, "0-1", ""}, "Ο χρόνος των άσπρων τελείωσε: κερδίζουν τα μαύρα (0-1)"},
        {{R::Time, "1-0", ""}, "Ο χρόνος των μαύρων τελείωσε: κερδίζουν τα άσπρα (1-0)"},
        {{R::Time, "1/2-1/2", ""}, "Ο χρόνος τελείωσε: ισοπαλία (1/2-1/2)"},
        {{R::Recorded, "1-0", ""}, "Το παιχνίδι έληξε: κερδίζουν τα άσπρα (1-0)"},
        {{R::Recorded, "1/2-1/2", ""}, "Το παιχνίδι έληξε: ισοπαλία (1/2-1/2)"},
    };
    // Two half-moves end the record at move 2 with White to move, where the given end holds. Move
    // 1 with Black to move is the position after E2-E4, where the same end must be ignored.
    for (const auto& c : cases) {
        board.GotoMove(2, true);
        EXPECT_EQ(GameStateText(StateOf(board, c.end)), c.text);
        board.GotoMove(1, false);
        EXPECT_EQ(GameStateText(StateOf(board, c.end)), "Παίζουν τα μαύρα");
    }
    // A mate the position shows is told as mate, whatever the file said.
    board.GotoMove(2, true);
    // These moves go on from the record's end, reached again just above; the loop left the board
    // with Black to move, where F1-C4 could not be played.
    ASSERT_EQ(Play(board, "F1-C4 B8-C6 D1-H5 G8-F6 H5-F7"), 5);
    EXPECT_EQ(StateOf(board, {R::Recorded, "1-0", ""}).end, R::Mate);
}

TEST(GameState, AThinkingEngineOrAFullRecordIsNoMate) {
    // The start position has legal moves, so the thinking flag alone must not turn the state into
    // an end.
    TestBoard board;
    board.SetThinking(true);
    EXPECT_EQ(StateOf(board).end, R::None);
}

} // namespace
