/*
 * Exercises the record of a game held by BoardModel: stepping and jumping through it, cutting it,
 * starting it at a set-up position, listing its moves and filling it to its limit. A slot belongs
 * to a move number and a side to move, and holds the position at that point together with the move
 * played from it. Play and Arrange bring a board to a state, after which the tests compare
 * positions, rights and record ends. The last test checks the threefold rule against a plain count
 * over a long random walk.
 */
#include "tests/rules/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

using namespace skaki;

namespace {

using Lines = std::vector<std::string>;
// Black's lines carry no move number, so their text starts at column 14. Expected lists are
// compared character by character, so this width has to match exactly.
const std::string Blanks(14, ' ');

// The record of a new game holds just White's move 1. Jumping to that slot succeeds although the
// board already stands there, while Black's move 1 has not been reached and move 0 lies before the
// start.
TEST(Navigation, FreshGameHasNowhereToGo) {
    BoardModel b;
    EXPECT_FALSE(b.MoveBackward());
    EXPECT_FALSE(b.MoveForward());
    EXPECT_FALSE(b.GotoMove(1, false));
    EXPECT_FALSE(b.GotoMove(0, false));
    EXPECT_TRUE(b.GotoMove(1, true));
}

// En passant belongs to the position and not to the move: it is None before E2-E4 and E3 after it,
// so each step has to restore it from the slot it lands on.
TEST(Navigation, BackAndForthRestoresEachPosition) {
    BoardModel b;
    ASSERT_TRUE(b.Move(E2, E4));
    const std::string afterE4 = b.Position();
    ASSERT_TRUE(b.MoveBackward());
    EXPECT_EQ(b.Position(), InitialPosition);
    EXPECT_TRUE(b.WhiteToMove());
    EXPECT_EQ(b.CurrentMove(), 1);
    EXPECT_EQ(b.EnPassant(), None);
    ASSERT_TRUE(b.MoveForward());
    EXPECT_EQ(b.Position(), afterE4);
    EXPECT_FALSE(b.WhiteToMove());
    EXPECT_EQ(b.EnPassant(), E3);
    EXPECT_FALSE(b.MoveForward());
}

TEST(Navigation, RoundTripOverAWholeGame) {
    BoardModel b;
    const std::string game = "E2-E4 E7-E5 G1-F3 B8-C6 F1-C4 G8-F6 E1-G1 F8-C5 D2-D4 E5-D4";
    std::vector<std::string> positions{b.Position()};
    std::vector<CanStillCastle> rights{b.CastlingAllowed()};
    // Each move takes five characters and a blank, hence the stride of 6. The last move has no
    // blank after it, which substr does not mind. Playing one move per call lets each intermediate
    // position be kept.
    for (std::size_t i = 0; i < game.size(); i += 6) {
        ASSERT_EQ(Play(b, game.substr(i, 5)), 1);
        positions.push_back(b.Position());
        rights.push_back(b.CastlingAllowed());
    }
    // Ten moves give eleven positions. The test in the condition lowers k before the body runs, so
    // the body sees 9 down to 0, and the unsigned index is not used after it wraps.
    for (std::size_t k = positions.size() - 1; k-- > 0;) {
        ASSERT_TRUE(b.MoveBackward());
        EXPECT_EQ(b.Position(), positions[k]) << k;
        // PosBuf has a sentinel in front of the squares, so the text that Position returns starts
        // one character later.
        EXPECT_EQ(std::string(b.PosBuf() + 1), positions[k]);
        EXPECT_EQ(b.CastlingAllowed(), rights[k]);
    }
    EXPECT_FALSE(b.MoveBackward());
    for (std::size_t k = 1; k < positions.size(); ++k) {
        ASSERT_TRUE(b.MoveForward());
        EXPECT_EQ(b.Position(), positions[k]) << k;
    }
    EXPECT_FALSE(b.MoveForward());
    // Ten half moves from White's move 1 lead to White's move 6, the position reached after
    // Black's fifth move.
    EXPECT_EQ(b.LastMove, 6);
    EXPECT_TRUE(b.LastWhiteToMove);
}

TEST(Navigation, GotoMoveJumpsInsideTheRecordOnly) {
    BoardModel b;
    ASSERT_EQ(Play(b, "E2-E4 E7-E5"), 2);
    const std::string afterE5 = b.Position();
    ASSERT_TRUE(b.GotoMove(1, true));
    EXPECT_EQ(b.Position(), InitialPosition);
    ASSERT_TRUE(b.GotoMove(2, true));
    EXPECT_EQ(b.Position(), afterE5);
    // After two half moves the record ends at White's move 2, so Black's move 2 is refused as
    // firmly as numbers far outside. A refused jump must leave the board where it was, which the
    // last check confirms.
    EXPECT_FALSE(b.GotoMove(2, false));
    EXPECT_FALSE(b.GotoMove(-1, true));
    EXPECT_FALSE(b.GotoMove(1000, true));
    EXPECT_EQ(b.Position(), afterE5);
}

// Redraws go only to the squares that changed.
struct RedrawBoard : BoardModel, BoardObserver {
    std::vector<Square> Changed;
    RedrawBoard() { AddObserver(this); }
    void SquareChanged(Square) override {}
    void PositionChanged(const char* previous) override {
        if (!previous) return;
        Changed.clear();
        // Squares run from 1 for A8 to 64 for H1, index 0 being the sentinel. The collected list
        // is therefore ordered from the eighth rank down.
        for (int s = 1; s <= 64; ++s)
            if (previous[s] != PosBuf()[s]) Changed.push_back(static_cast<Square>(s));
    }
};

TEST(Navigation, RedrawsFromTheKeptCopy) {
    RedrawBoard b;
    ASSERT_EQ(Play(b, "E2-E4 E7-E5 G1-F3"), 3);
    ASSERT_TRUE(b.GotoMove(1, true));
    // Going back over three moves touches their six squares, in board order: E7 is 13, E5 29, E4
    // 37, F3 46, E2 53 and G1 63.
    EXPECT_EQ(b.Changed, (std::vector<Square>{E7, E5, E4, F3, E2, G1}));
}

TEST(Navigation, MovingFromAnEarlierPositionCutsTheRecord) {
    BoardModel b;
    ASSERT_EQ(Play(b, "E2-E4 E7-E5 G1-F3"), 3);
    // Two steps back from Black's move 2 lead to Black's move 1, where E7-E5 was played and C7-C5
    // now replaces it.
    ASSERT_TRUE(b.MoveBackward());
    ASSERT_TRUE(b.MoveBackward());
    Lines during;
    // The list is read inside the event, so the old tail must already be gone from the record by
    // the time observers hear of the new move.
    b.OnLegalMove = [&](BoardModel* s, Square, Square) { during = s->GetMoveList(); };
    ASSERT_TRUE(b.Move(C7, C5));
    EXPECT_EQ(during, (Lines{"1. E2-E4", Blanks + "C7-C5"}));
    EXPECT_FALSE(b.GotoMove(2, false)); // the abandoned 2. G1-F3
    EXPECT_EQ(b.LastMove, 2);
    EXPECT_TRUE(b.LastWhiteToMove);
    // An unreached slot answers with the text "init", so its first character is 'i', where a real
    // position has the sentinel.
    EXPECT_EQ(b.GetMove(2, false).PosStr[0], 'i');
}

// Stepping through a game against the computer: the computer waits while an
// earlier position is shown, plays on at the end of the record, and plays on
// from an earlier position only once the record is cut there.
TEST(Navigation, TheComputerPlaysOnlyAtTheEndOfTheRecord) {
    TestBoard b;
    ASSERT_EQ(Play(b, "E2-E4 E7-E5 G1-F3 B8-C6"), 4);
    b.set_ComputerPlaysBlack(true);
    b.ClearThinkingWhenRequested = true;

    // Four half moves end the record at White's move 3. Both jumps below land on Black's turn, so
    // it is the earlier position, not the side to move, that keeps the computer waiting.
    ASSERT_TRUE(b.GotoMove(2, false)); // Black to move, before the end
    EXPECT_TRUE(b.ShowsEarlierPosition());
    b.WakeComputer();
    EXPECT_EQ(b.ThinkingRequests, 0);
    ASSERT_TRUE(b.GotoMove(1, false));
    b.WakeComputer();
    EXPECT_EQ(b.ThinkingRequests, 0);
    // Waking the computer on an earlier position must not shorten the record either.
    EXPECT_EQ(b.LastMove, 3);
    EXPECT_TRUE(b.LastWhiteToMove);

    // Cutting the record there lets the computer play on.
    const int messages = b.MessageRequests;
    // The shown position, Black's move 1, becomes the end of the record. The moves after it can no
    // longer be reached, and the same wake-up that was ignored before now starts the computer.
    b.CutRecordHere();
    EXPECT_EQ(b.MessageRequests, messages + 1);
    EXPECT_FALSE(b.ShowsEarlierPosition());
    EXPECT_EQ(b.LastMove, 1);
    EXPECT_FALSE(b.LastWhiteToMove);
    EXPECT_EQ(b.GetMoveList(), Lines{"1. E2-E4"});
    EXPECT_FALSE(b.GotoMove(2, true));
    b.WakeComputer();
    EXPECT_EQ(b.ThinkingRequests, 1);

    // A side switched by hand past the end is the end of the game too.
    TestBoard s;
    s.set_ComputerPlaysBlack(true);
    s.ClearThinkingWhenRequested = true;
    // This makes Black's move 1 current while the record ends at White's move 1, so the board is
    // past the end and not at an earlier position.
    s.set_WhiteToMove(false);
    EXPECT_FALSE(s.ShowsEarlierPosition());
    s.WakeComputer();
    EXPECT_EQ(s.ThinkingRequests, 1);
}

TEST(Record, GetMoveCopiesASlotOrAnswersInit) {
    BoardModel b;
    ASSERT_TRUE(b.Move(E2, E4));
    // A slot's squares name the move played from its position, so the start position carries E2
    // and E4. The en passant square that this move creates appears in the next slot, Black's move
    // 1.
    const MoveInfo first = b.GetMove(1, true);
    EXPECT_STREQ(first.PosStr, InitialPosBuf);
    EXPECT_EQ(first.Castling, AllCastleRights);
    EXPECT_EQ(first.OldSq, E2);
    EXPECT_EQ(first.NewSq, E4);
    EXPECT_EQ(first.EnPassant, None);
    EXPECT_EQ(b.GetMove(1, false).EnPassant, E3);
    ASSERT_TRUE(b.Move(E7, E5));
    // After E7-E5 the record ends at White's move 2. The pairs lie just past that, far past it,
    // before the first move and outside any range, and all get the same default answer.
    for (auto [n, white] : {std::pair{5, true}, {2, false}, {0, true}, {-4, true}, {999, true}}) {
        const MoveInfo init = b.GetMove(n, white);
        EXPECT_STREQ(init.PosStr, "init") << n;
        EXPECT_EQ(init.Castling, AllCastleRights);
        EXPECT_EQ(init.OldSq, None);
        EXPECT_EQ(init.NewSq, None);
        EXPECT_EQ(init.EnPassant, None);
    }
}

TEST(Record, SetUpPositionRefusesBadInputAndChangesNothing) {
    // Spoils one character of an otherwise default MoveInfo, so a refusal can only come from that
    // character.
    auto bad = [](int square, char c) {
        MoveInfo info;
        info.PosStr[square] = c;
        return info;
    };
    // An en passant target lies on the third or sixth rank, behind the pawn that has just moved
    // two squares. E4 and H5 are on the fourth and fifth.
    MoveInfo epE4;
    epE4.EnPassant = E4;
    MoveInfo epH5;
    epH5.EnPassant = H5;
    struct Row {
        const char* what;
        MoveInfo info;
        int n;
    } rows[] = {
        {"move 201", MoveInfo(), 201},        {"negative move", MoveInfo(), -1},
        {"huge move", MoveInfo(), 1 << 30},   {"en passant E4", epE4, 10},
        {"en passant H5", epH5, 10},          {"x on A8", bad(1, 'x'), 10},
        {"x on H1", bad(64, 'x'), 10},        {"NUL on D4", bad(D4, '\0'), 10},
        {"sentinel on E4", bad(E4, '_'), 10},
    };
    for (const Row& r : rows) {
        // Each row gets its own board with two moves played, so one row cannot disturb the next
        // and there is a record whose loss would show.
        BoardModel b;
        ASSERT_EQ(Play(b, "E2-E4 E7-E5"), 2);
        const std::string buf(b.PosBuf());
        // Black is passed as the side to move while White is to move on the board, so even a
        // partly applied set-up would be noticed below.
        EXPECT_FALSE(b.SetUpPosition(r.info, r.n, false)) << r.what;
        EXPECT_EQ(std::string(b.PosBuf()), buf) << r.what;
        EXPECT_TRUE(b.WhiteToMove());
        EXPECT_EQ(b.CurrentMove(), 2);
        EXPECT_EQ(b.FirstMove, 1);
        EXPECT_TRUE(b.FirstWhiteToMove);
        EXPECT_EQ(b.LastMove, 2);
        EXPECT_EQ(b.EnPassant(), E6);
    }
}

TEST(Record, SetUpPositionStartsTheRecordThere) {
    BoardModel b;
    // An earlier game left the start placement in slots 1 and 3.
    ASSERT_EQ(Play(b, "G1-F3 G8-F6 F3-G1 F6-G8 E2-E4 E7-E5"), 6);
    MoveInfo start;
    start.EnPassant = A6;
    start.Castling = WhiteKingSide;
    // Move 0 and move 200 are the ends of the accepted range; 201 is refused in the test above.
    for (int n : {0, 3, 200}) {
        ASSERT_TRUE(b.SetUpPosition(start, n, true)) << n;
        EXPECT_EQ(b.Position(), InitialPosition);
        EXPECT_EQ(b.CurrentMove(), n);
        EXPECT_EQ(b.FirstMove, n);
        EXPECT_EQ(b.LastMove, n);
        EXPECT_TRUE(b.FirstWhiteToMove && b.LastWhiteToMove);
        EXPECT_EQ(b.EnPassant(), A6);
        EXPECT_EQ(b.CastlingAllowed(), WhiteKingSide);
        const MoveInfo slot = b.GetMove(n, true);
        EXPECT_STREQ(slot.PosStr, InitialPosBuf);
        EXPECT_EQ(slot.EnPassant, A6);
        EXPECT_EQ(slot.OldSq, None);
        // The same placement may lie in slots before the new first one. At n = 3 those are move 0,
        // set up in the round before, and move 1 of the earlier game. Counting back past FirstMove
        // would find two earlier occurrences and report a repetition.
        EXPECT_FALSE(b.CheckForThreefoldPosition());
        EXPECT_TRUE(b.GetMoveList().empty());
        EXPECT_FALSE(b.MoveBackward());
    }
    ASSERT_TRUE(b.Move(E2, E4));
    EXPECT_EQ(b.GetMoveList(), Lines{"200. E2-E4"});
    ASSERT_TRUE(b.MoveBackward());
    // The en passant square given at set-up has to come back from the slot, as no move created it.
    EXPECT_EQ(b.EnPassant(), A6);
}

TEST(Record, SetUpPositionIsRepaintedAndKeepsTheSentinel) {
    // Counts notices that come with a null copy, which ask for the whole board to be painted and
    // not just the changed squares.
    struct PaintBoard : BoardModel, BoardObserver {
        int Paints = 0;
        PaintBoard() { AddObserver(this); }
        void SquareChanged(Square) override {}
        void PositionChanged(const char* previous) override { Paints += previous ? 0 : 1; }
    } b;
    ASSERT_TRUE(Arrange(b, "Ke1 ke8", false, 0, E3, 7));
    EXPECT_EQ(b.Paints, 1);
    // The buffer is the sentinel at 0, the squares at 1 to 64 and the terminator at 65. A set-up
    // must write the squares without harming either end.
    EXPECT_EQ(b.PosBuf()[0], '_');
    EXPECT_EQ(b.PosBuf()[65], '\0');
    EXPECT_FALSE(b.WhiteToMove());
    EXPECT_TRUE(b.Move(E8, D8));
    // Black moved at move 7, so the number goes up; a White move would have left it at 7.
    EXPECT_EQ(b.CurrentMove(), 8);
}

TEST(MoveList, LinesDuringTheLegalMoveEvent) {
    BoardModel b;
    std::vector<Lines> lists;
    // The move being reported must already be in the list, which is why the first entry is not
    // empty.
    b.OnLegalMove = [&](BoardModel* s, Square, Square) { lists.push_back(s->GetMoveList()); };
    ASSERT_EQ(Play(b, "E2-E4 E7-E5 G1-F3"), 3);
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0], Lines{"1. E2-E4"});
    EXPECT_EQ(lists[2], (Lines{"1. E2-E4", Blanks + "E7-E5", "2. G1-F3"}));
    // Outside a move the list holds the moves played, without the slot of
    // the position reached.
    EXPECT_EQ(b.GetMoveList(), lists[2]);
    ASSERT_TRUE(b.MoveBackward());
    EXPECT_EQ(b.GetMoveList(), lists[2]); // navigation leaves the record alone
}

TEST(MoveList, NumbersGrowPastNineAndSpecialMovesReadAsTheKingOrPawn) {
    BoardModel b;
    const std::string game = "E2-E4 E7-E5 G1-F3 B8-C6 F1-C4 F8-C5 D2-D3 D7-D6 B1-C3 G8-F6 "
                             "C1-E3 C8-E6 D1-D2 D8-D7 A2-A3 A7-A6 H2-H3 H7-H6 E1-C1";
    ASSERT_EQ(Play(b, game), 19);
    const Lines lines = b.GetMoveList();
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[16], "9. H2-H3");
    EXPECT_EQ(lines[17], Blanks + "H7-H6");
    EXPECT_EQ(lines[18], "10. E1-C1");
    // The fifteenth character is taken from the line itself, so this checks only the fourteen
    // blanks in front of Black's moves.
    for (std::size_t i = 1; i < lines.size(); i += 2)
        EXPECT_EQ(lines[i].substr(0, 15), Blanks + lines[i][14]) << i;

    BoardModel p;
    ASSERT_TRUE(Arrange(p, "Ke1 Pa7 kh8"));
    ASSERT_TRUE(p.Move(A7, A8));
    EXPECT_EQ(p.GetMoveList(), Lines{"1. A7-A8"});
}

TEST(MoveList, RecordStartingWithBlack) {
    BoardModel b;
    ASSERT_TRUE(Arrange(b, "Ke1 ke8", false, 0, None, 12));
    EXPECT_TRUE(b.GetMoveList().empty());
    ASSERT_TRUE(b.Move(E8, E7));
    // When Black moves first, a filler line with the number stands in for White's missing move. It
    // appears once a move is played, as the list of a fresh set-up is empty.
    EXPECT_EQ(b.GetMoveList(), (Lines{"12.  ...   ", Blanks + "E8-E7"}));
    ASSERT_TRUE(b.Move(E1, E2));
    EXPECT_EQ(b.GetMoveList(), (Lines{"12.  ...   ", Blanks + "E8-E7", "13. E1-E2"}));
}

TEST(Capacity, TheGameRunsUpToBlacksMove255AndKeepsTheFinalPosition) {
    TestBoard b;
    ASSERT_TRUE(Arrange(b, "Ka1 ka8"));
    EventLog log;
    log.Attach(b);
    b.set_ComputerPlaysBlack(true);
    b.ClearThinkingWhenRequested = true;

    int half = 0;
    while (WalkStep(b, half)) {
        ++half;
        // Stops the test should the record never report itself full, as two bare kings could walk
        // on for ever.
        ASSERT_LT(half, 600);
    }
    // 1. ... 255. for both sides.
    EXPECT_EQ(half, 255 + 255);
    EXPECT_EQ(b.CurrentMove(), 256);
    EXPECT_TRUE(b.WhiteToMove());
    EXPECT_TRUE(b.RecordIsFull());
    EXPECT_EQ(b.LastMove, 256);
    EXPECT_TRUE(b.LastWhiteToMove);
    for (const std::string& e : log.Events)
        ASSERT_TRUE(e == "legal" || e == "bare kings") << e; // no mate, stalemate, repetition
    // The engine was started after every White move.
    EXPECT_EQ(b.ThinkingRequests, 255);
    // The kings still have squares to go to; it is the full record that leaves no move available.
    // Handing White to the computer must not start it here either.
    EXPECT_FALSE(b.LegalMoveAvailable());
    b.set_ComputerPlaysWhite(true);
    b.WakeComputer();
    EXPECT_EQ(b.ThinkingRequests, 255);
    EXPECT_FALSE(b.Thinking());
    b.set_ComputerPlaysWhite(false);

    const Lines lines = b.GetMoveList();
    ASSERT_EQ(lines.size(), 510u);
    EXPECT_EQ(lines[508].substr(0, 5), "255. ");
    EXPECT_EQ(lines.back().substr(0, 14), Blanks);

    // The final position lies beside the array and can be stepped to again.
    const std::string final = b.Position();
    EXPECT_EQ(std::string(b.GetMove(256, true).PosStr + 1), final);
    EXPECT_EQ(b.GetMove(256, false).PosStr[0], 'i');
    EXPECT_FALSE(b.GotoMove(256, false));
    ASSERT_TRUE(b.MoveBackward());
    EXPECT_FALSE(b.RecordIsFull());
    EXPECT_TRUE(b.MoveForward());
    EXPECT_EQ(b.Position(), final);
    EXPECT_FALSE(b.MoveForward());

    // Stepping back frees the record again.
    ASSERT_TRUE(b.MoveBackward());
    EXPECT_TRUE(b.LegalMoveAvailable());
    // Step half - 1 is Black's move 255. Playing it again fills the record once more, so the step
    // after it is refused.
    EXPECT_TRUE(WalkStep(b, half - 1));
    EXPECT_FALSE(WalkStep(b, half));
}

} // namespace

namespace {

// Arrange sets up at move 1 by default, the slot in which a new game also begins. NewGame has to
// overwrite it, or a jump to move 1 would bring the two kings back.
TEST(Record, NewGameAfterASetUpPositionShowsTheStartAgain) {
    BoardModel b;
    ASSERT_TRUE(Arrange(b, "Ke1 ke8"));
    b.NewGame();
    ASSERT_TRUE(b.GotoMove(1, true));
    EXPECT_EQ(b.Position(), InitialPosition);
    EXPECT_STREQ(b.GetMove(1, true).PosStr, InitialPosBuf);
}

} // namespace

namespace {

// The repetition rule counted here slot by slot: the current placement
// twice before in the record.
bool PlacementSeenTwiceBefore(const BoardModel& b) {
    const int current = BoardModel::HalfMoveIndex(b.CurrentMove(), b.WhiteToMove());
    const int first = BoardModel::HalfMoveIndex(b.FirstMove, b.FirstWhiteToMove);
    int count = 0;
    for (int i = std::max(first, 0); i < current; ++i)
        count += std::memcmp(b.History[i].PosStr, b.History[current].PosStr, PosBufSize - 1) == 0;
    return count >= 2;
}

// Pieces that go back and forth repeat placements often; on the way the rights to castle
// and take en passant change under the same placements, and the record is
// cut by navigation, set up anew, edited and read with the other side to
// move, each of which writes slots or reads one that was written long ago.
TEST(Record, RepetitionAgreesWithAPlainCountThroughAnyUseOfTheRecord) {
    BoardModel b;
    const std::string pieces = "Ke1 Rh1 Ng1 Pd2 ke8 rh8 ng8 pe7";
    ASSERT_TRUE(Arrange(b, pieces, true, AllCastleRights));
    // The fixed seed makes a failing step come up again on the next run.
    std::mt19937 random(20261231);
    int repetitions = 0;
    for (int step = 0; step < 6000; ++step) {
        const unsigned what = random() % 100;
        // Setting up afresh beyond move 120 keeps the walk well away from the record's limit.
        if (b.CurrentMove() > 120) {
            ASSERT_TRUE(Arrange(b, pieces, true, AllCastleRights));
        } else if (what < 80) {
            // Half the time the mover takes back its own last move, as
            // players do who repeat.
            const int current = BoardModel::HalfMoveIndex(b.CurrentMove(), b.WhiteToMove());
            // Two half moves back is the mover's own last slot. The bounds keep the look-up from
            // move numbers before the first and within the slots of the array.
            if (random() % 2 == 0 && current - 2 >= b.FirstMove * 2 && current < 512) {
                const MoveInfo& mine = b.History[current - 2];
                // Taking a move back may be impossible by now, for instance because the piece was
                // captured or the king would be in check.
                if (b.MoveIsLegal(mine.NewSq, mine.OldSq)) {
                    ASSERT_TRUE(b.Move(mine.NewSq, mine.OldSq));
                    ASSERT_EQ(b.CheckForThreefoldPosition(), PlacementSeenTwiceBefore(b));
                    repetitions += b.CheckForThreefoldPosition();
                    continue;
                }
            }
            std::vector<std::pair<Square, Square>> moves;
            for (int f = 1; f <= 64; ++f)
                for (int t = 1; t <= 64; ++t)
                    if (b.MoveIsLegal(Square(f), Square(t))) moves.emplace_back(Square(f), Square(t));
            // With mate or stalemate on the board there is nothing to play, so the walk steps back
            // to go on.
            if (moves.empty()) {
                b.MoveBackward();
            } else {
                const auto [from, to] = moves[random() % moves.size()];
                ASSERT_TRUE(b.Move(from, to));
            }
        } else if (what < 90) {
            b.MoveBackward();
        } else if (what < 94) {
            // The target is one of six move numbers from the first and may lie past the end. A
            // refused jump is fine, since the comparison below holds for any state.
            b.GotoMove(b.FirstMove + int(random() % 6), random() % 2 == 0);
        } else if (what < 96) {
            b.set_WhiteToMove(!b.WhiteToMove());
        } else if (what < 98) {
            // Sets up the very position on the board at the same number, so the record starts
            // again here and earlier occurrences must stop counting.
            MoveInfo info;
            std::memcpy(info.PosStr, b.PosBuf(), PosBufSize);
            info.Castling = b.CastlingAllowed();
            info.EnPassant = b.EnPassant();
            ASSERT_TRUE(b.SetUpPosition(info, b.CurrentMove(), b.WhiteToMove()));
        } else {
            b.set_PosStr(Placement(pieces));
        }
        const bool expected = PlacementSeenTwiceBefore(b);
        ASSERT_EQ(b.CheckForThreefoldPosition(), expected) << "step " << step;
        repetitions += expected;
    }
    // Guards against a walk in which both sides agree merely because hardly any repetition
    // occurred.
    EXPECT_GT(repetitions, 100);
}

} // namespace
