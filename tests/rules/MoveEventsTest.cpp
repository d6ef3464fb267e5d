/*
 * Plays moves on a BoardModel and checks which events they raise, in what order, and what state
 * the board shows during and after a move. Where a single move is under test, its handlers are set
 * after the moves that lead up to it, so those leave nothing in the log. EventLog's handlers hold
 * a pointer to their log, so a log must live as long as its board still makes moves. A square
 * indexes PosBuf() directly but Position() one lower, because Position() has no unused first
 * character.
 */
#include "tests/rules/ModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

using namespace skaki;

namespace {

using Events = std::vector<std::string>;

// Plays the moves before the last one silently, then logs the last one.
Events EventsOfLastMove(BoardModel& b, const std::string& moves) {
    // A move takes five characters and a space parts it from the next, so cutting six removes the
    // last move with the space before it. Seven moves are 41 characters and leave 35; a lone move
    // of five leaves an empty string.
    const std::string earlier = moves.size() > 5 ? moves.substr(0, moves.size() - 6) : "";
    // The added 1 stands for the space missing at the end: 35 characters give 36 / 6 = 6 moves,
    // and an empty string gives 1 / 6 = 0.
    EXPECT_EQ(Play(b, earlier), static_cast<int>((earlier.size() + 1) / 6));
    EventLog log;
    log.Attach(b);
    const std::string last = moves.substr(moves.size() - 5);
    EXPECT_TRUE(b.Move(Sq(last.substr(0, 2)), Sq(last.substr(3, 2)))) << last;
    return log.Events;
}

// The queen on F7 is covered by the bishop on C4, so the king can't take it. A mating move raises
// "check" first and "mate" after it.
TEST(MoveEvents, ScholarsMate) {
    BoardModel b;
    EXPECT_EQ(EventsOfLastMove(b, "E2-E4 E7-E5 F1-C4 B8-C6 D1-H5 G8-F6 H5-F7"),
              (Events{"legal", "capture p", "check", "mate"}));
    EXPECT_FALSE(b.LegalMoveAvailable());
    EXPECT_EQ(b.PosBuf()[F7], 'Q');
}

// One position, one move and the exact list of events it must raise. The ep field is the empty
// square behind the pawn that has just made a double step, where the capturing pawn lands.
struct SequenceRow {
    const char* what;
    const char* pieces;
    bool whiteToMove;
    CanStillCastle castling;
    Square ep;
    const char* move;
    Events events;
};

// The order is the legal move, then the capture, then promotion or castling, then check, then how
// the game ends. In the first row the new queen on A8 checks along the eighth rank while the king
// on G6 covers G7 and H7, hence both "check" and "mate". In the row that uncovers check, both
// pawns leave the fifth rank at once, which opens the rook's line from A5 to H5.
const SequenceRow SequenceRows[] = {
    {"promotion with capture and mate",
     "Kg6 Pb7 ra8 kh8",
     true,
     0,
     None,
     "B7-A8",
     {"legal", "capture r", "promotion", "check", "mate"}},
    {"promotion with mate",
     "Kg6 Pa7 kh8",
     true,
     0,
     None,
     "A7-A8",
     {"legal", "promotion", "check", "mate"}},
    {"black promotion", "Kh7 pa2 ka8", false, 0, None, "A2-A1", {"legal", "promotion"}},
    {"en passant", "Ke1 Pe5 pd5 ke8 ra8", true, 0, D6, "E5-D6", {"legal", "capture p"}},
    {"en passant uncovering check",
     "Ke1 Ra5 Pe5 pd5 kh5",
     true,
     0,
     D6,
     "E5-D6",
     {"legal", "capture p", "check"}},
    {"castling", "Ke1 Rh1 ke8 ra8", true, AllCastleRights, None, "E1-G1", {"legal", "castle"}},
    {"castling with check",
     "Ke1 Ra1 kd8 rh8",
     true,
     AllCastleRights,
     None,
     "E1-C1",
     {"legal", "castle", "check"}},
    {"stalemate", "Kf7 Qg5 kh8", true, 0, None, "G5-G6", {"legal", "stalemate"}},
    {"bare kings", "Ke1 nd2 kh8", true, 0, None, "E1-D2", {"legal", "capture n", "bare kings"}},
    {"bare kings by a black capture",
     "Kg1 Nd2 kc3",
     false,
     0,
     None,
     "C3-D2",
     {"legal", "capture N", "bare kings"}},
};

class MoveSequence : public testing::TestWithParam<SequenceRow> {};

// A row whose position or move is refused stops at an ASSERT, so a mistake in the table doesn't
// show up as a wrong list of events.
TEST_P(MoveSequence, RaisesItsEventsInOrder) {
    const SequenceRow& row = GetParam();
    BoardModel b;
    ASSERT_TRUE(Arrange(b, row.pieces, row.whiteToMove, row.castling, row.ep));
    EventLog log;
    log.Attach(b);
    const std::string move(row.move);
    ASSERT_TRUE(b.Move(Sq(move.substr(0, 2)), Sq(move.substr(3, 2))));
    EXPECT_EQ(log.Events, row.events) << row.what;
}

INSTANTIATE_TEST_SUITE_P(Rows, MoveSequence, testing::ValuesIn(SequenceRows),
                         [](const testing::TestParamInfo<SequenceRow>& info) {
                             std::string name = info.param.what;
                             // A parameter name may hold just letters, digits and underscores, so
                             // "en passant" becomes "en_passant". Names must also differ from each
                             // other after this change, which new rows have to respect.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// A board listens to one end event alone: the tests that decide it are made
// for that handler as for a full set.
struct LoneEventRow {
    // White is to move in each row, since Arrange is called with its defaults.
    const char* pieces;
    const char* move;
    const char* event; // the one handler set, as EventLog names it
    bool raised;
};

// The false rows are near misses. G5-H6 leaves Black without a move, as G5-G6 does, but it gives
// check and so is mate, not stalemate. With a pawn left on A7, taking the knight doesn't leave
// bare kings.
const LoneEventRow LoneEventRows[] = {
    {"Kg6 Pa7 kh8", "A7-A8", "mate", true},       {"Kg6 Pa7 kh8", "A7-A8", "stalemate", false},
    {"Kg6 Pa7 kh8", "A7-A8", "check", true},      {"Kf7 Qg5 kh8", "G5-G6", "stalemate", true},
    {"Kf7 Qg5 kh8", "G5-G6", "mate", false},      {"Kf7 Qg5 kh8", "G5-H6", "stalemate", false},
    {"Ke1 nd2 kh8", "E1-D2", "bare kings", true}, {"Ke1 nd2 pa7 kh8", "E1-D2", "bare kings", false},
};

TEST(MoveEvents, OneEndEventListenedToAlone) {
    for (const LoneEventRow& row : LoneEventRows) {
        BoardModel b;
        ASSERT_TRUE(Arrange(b, row.pieces));
        EventLog all;
        all.Attach(b);
        const std::string wanted = row.event;
        // The wanted handler is copied before the fields are cleared below; copied later it would
        // be empty. OnMate is the starting choice, so "mate" needs no test of its own.
        BoardModel::MoveEvent onSquares = b.OnMate;
        if (wanted == "check") onSquares = b.OnCheck;
        if (wanted == "stalemate") onSquares = b.OnStaleMate;
        BoardModel::NotifyEvent onBoard = b.OnOnlyTwoKingsLeft;
        // The capture, promotion and castle handlers stay set, so the log can hold their words
        // too. That is why the wanted word is searched for below and the log isn't compared with a
        // list of one.
        b.OnLegalMove = b.OnCheck = b.OnMate = b.OnStaleMate = nullptr;
        b.OnOnlyTwoKingsLeft = b.OnThreefoldPosition = nullptr;
        if (wanted == "bare kings")
            b.OnOnlyTwoKingsLeft = onBoard;
        else if (wanted == "check")
            b.OnCheck = onSquares;
        else if (wanted == "mate")
            b.OnMate = onSquares;
        else
            b.OnStaleMate = onSquares;
        const std::string move(row.move);
        ASSERT_TRUE(b.Move(Sq(move.substr(0, 2)), Sq(move.substr(3, 2)))) << row.move;
        const bool raised =
            std::find(all.Events.begin(), all.Events.end(), wanted) != all.Events.end();
        EXPECT_EQ(raised, row.raised) << row.pieces << " " << row.move << " " << row.event;
    }
}

// This game has captures, a check and a mate, so the board passes several events that nobody
// listens to and must still count all seven moves.
TEST(MoveEvents, EmptyHandlersAreSkipped) {
    BoardModel b;
    EXPECT_EQ(Play(b, "E2-E4 E7-E5 F1-C4 B8-C6 D1-H5 G8-F6 H5-F7"), 7);
}

TEST(MoveEffects, EnPassantLiftsTheTakenPawn) {
    BoardModel b;
    ASSERT_EQ(Play(b, "E2-E4 A7-A6 E4-E5 D7-D5"), 4);
    // The checks inside the handler prove nothing if it is never called, so the calls are counted
    // as well.
    int captures = 0;
    // The square passed as "to" is D6, where the capturing pawn lands, and not D5, where the taken
    // pawn stood.
    b.OnCapture = [&](BoardModel* sender, Square from, Square to, char piece) {
        ++captures;
        EXPECT_EQ(sender, &b);
        EXPECT_EQ(from, E5);
        EXPECT_EQ(to, D6);
        EXPECT_EQ(piece, 'p');
    };
    ASSERT_TRUE(b.Move(E5, D6));
    EXPECT_EQ(captures, 1);
    EXPECT_EQ(b.PosBuf()[D5], ' ');
    EXPECT_EQ(b.PosBuf()[D6], 'P');
    EXPECT_EQ(b.Position()[D5 - 1], ' ');
}

TEST(MoveEffects, CastlingMovesTheRookAndTakesTheRights) {
    BoardModel b;
    ASSERT_EQ(Play(b, "E2-E4 E7-E5 G1-F3 B8-C6 F1-C4 G8-F6"), 6);
    ASSERT_TRUE(b.Move(E1, G1));
    EXPECT_EQ(b.PosBuf()[F1], 'R');
    EXPECT_EQ(b.PosBuf()[G1], 'K');
    EXPECT_EQ(b.PosBuf()[H1], ' ');
    // Castling takes both of White's rights, and Black's remain although Black's knights have
    // moved.
    EXPECT_EQ(b.CastlingAllowed(), BlackKingSide | BlackQueenSide);
}

// A king's move takes both rights of its side, and a rook leaving its corner takes one. A capture
// on a corner takes the right that belongs there, so A1-A8 costs each side its queen-side right:
// one for the square left, one for the square reached.
TEST(MoveEffects, RightsGoWithEveryCornerSquare) {
    struct Row {
        const char* pieces;
        bool white;
        const char* move;
        CanStillCastle left;
    } rows[] = {
        {"Ke1 Ra1 Rh1 ke8 ra8 rh8", true, "H1-H5", AllCastleRights & ~WhiteKingSide},
        {"Ke1 Ra1 Rh1 ke8 ra8 rh8", true, "A1-A5", AllCastleRights & ~WhiteQueenSide},
        {"Ke1 Ra1 Rh1 ke8 ra8 rh8", true, "E1-E2", BlackKingSide | BlackQueenSide},
        {"Ke1 Ra1 Rh1 ke8 ra8 rh8", false, "E8-D7", WhiteKingSide | WhiteQueenSide},
        {"Ke1 Ra1 Rh1 ke8 ra8 rh8", true, "A1-A8",
         AllCastleRights & ~(WhiteQueenSide | BlackQueenSide)},
        {"Ke1 Ra1 Rh1 ke8 ra8 bc6", false, "C6-H1", AllCastleRights & ~WhiteKingSide},
    };
    for (const auto& r : rows) {
        BoardModel b;
        ASSERT_TRUE(Arrange(b, r.pieces, r.white, AllCastleRights));
        const std::string m(r.move);
        ASSERT_TRUE(b.Move(Sq(m.substr(0, 2)), Sq(m.substr(3, 2)))) << r.move;
        EXPECT_EQ(b.CastlingAllowed(), r.left) << r.move;
    }
    // A white rook that later reaches H1 finds the right gone.
    BoardModel b;
    // After the bishop takes on H1 and the other rook takes back, king and rook stand as if ready
    // to castle. Only the stored right tells that they may not.
    ASSERT_TRUE(Arrange(b, "Ke1 Rh1 Rh3 ke8 bc6", false, WhiteKingSide));
    ASSERT_EQ(Play(b, "C6-H1 H3-H1 E8-D7"), 3);
    EXPECT_FALSE(b.MoveIsLegal(E1, G1));
}

// The square is set after any double step, even when no enemy pawn stands where it could capture,
// as after E2-E4 from the start.
TEST(MoveEffects, DoubleStepSetsEnPassantForOneMove) {
    BoardModel b;
    ASSERT_TRUE(b.Move(E2, E4));
    EXPECT_EQ(b.EnPassant(), E3);
    ASSERT_TRUE(b.Move(D7, D5));
    EXPECT_EQ(b.EnPassant(), D6);
    ASSERT_TRUE(b.Move(G1, F3));
    EXPECT_EQ(b.EnPassant(), None);
}

// The handler writes its choice through a reference to the board's PromotionPiece, and the board
// puts that letter down in the mover's case: 'n' becomes 'N' for White. A letter is replaced by a
// queen only if the handler passes it through Promotion, so 'k' gives 'Q' there, while 'x' without
// it lands as 'X'.
TEST(MoveEffects, PromotionPieceComesFromTheHandler) {
    struct Row {
        char handlerLeaves;
        bool useFilter; // assign the board's own Promotion as the handler
        char expected;
    } rows[] = {
        {'n', false, 'N'}, {'R', false, 'R'}, {'b', true, 'B'}, {'k', true, 'Q'}, {'x', false, 'X'},
    };
    for (const auto& r : rows) {
        BoardModel b;
        ASSERT_TRUE(Arrange(b, "Ke1 Pa7 kh8"));
        b.OnPromotion = [&](BoardModel* sender, Square from, Square to, char& piece) {
            EXPECT_EQ(from, A7);
            EXPECT_EQ(to, A8);
            EXPECT_EQ(&piece, &sender->PromotionPiece);
            piece = r.handlerLeaves;
            if (r.useFilter) sender->Promotion(sender, from, to, piece);
        };
        ASSERT_TRUE(b.Move(A7, A8));
        EXPECT_EQ(b.PosBuf()[A8], r.expected) << r.handlerLeaves;
        EXPECT_EQ(b.Position()[A8 - 1], r.expected);
    }
    BoardModel b; // without a handler a queen of the mover's colour
    ASSERT_TRUE(Arrange(b, "Ke1 pb2 kh8", false));
    ASSERT_TRUE(b.Move(B2, B1));
    EXPECT_EQ(b.PosBuf()[B1], 'q');
}

// The start placement counts as the first time, and it returns after the fourth and the eighth
// half-move, so the event comes with the eighth. From then on the board refuses moves as if the
// game were over.
TEST(MoveEvents, KnightsDanceEndsInThreefoldRepetition) {
    BoardModel b;
    EventLog log;
    log.Attach(b);
    const std::string dance = "G1-F3 G8-F6 F3-G1 F6-G8 G1-F3 G8-F6 F3-G1 F6-G8";
    for (int i = 0; i < 8; ++i) {
        log.Events.clear();
        const std::string m = dance.substr(i * 6, 5);
        ASSERT_TRUE(b.Move(Sq(m.substr(0, 2)), Sq(m.substr(3, 2)))) << m;
        EXPECT_EQ(log.Events, i < 7 ? Events{"legal"} : (Events{"legal", "threefold"})) << m;
    }
    EXPECT_TRUE(b.CheckForThreefoldPosition());
    EXPECT_FALSE(b.LegalMoveAvailable());
    EXPECT_FALSE(b.MoveIsLegal(E2, E4));
    EXPECT_FALSE(b.Move(G1, F3));
    // Navigation back makes the game playable again.
    ASSERT_TRUE(b.MoveBackward());
    EXPECT_FALSE(b.CheckForThreefoldPosition());
    EXPECT_TRUE(b.Move(E7, E5));
}

TEST(MoveEvents, RepetitionCountsSlotsOfEitherSideToMove) {
    // The white king's triangle E1-E2-D1-E1 brings the start placement back
    // with Black to move; its third time comes at (5, Black).
    BoardModel b;
    // Bare kings don't stop play, so two kings are enough for this walk.
    ASSERT_TRUE(Arrange(b, "Ke1 ke8"));
    ASSERT_EQ(Play(b, "E1-E2 E8-E7 E2-D1 E7-E8 D1-E1 E8-E7 E1-D1 E7-E8"), 8);
    EXPECT_FALSE(b.CheckForThreefoldPosition());
    int repeats = 0;
    b.OnThreefoldPosition = [&](BoardModel*) { ++repeats; };
    // The placement stood at (1, White), (3, Black) and now (5, Black). The first had the other
    // side to move, so the count goes by placement alone.
    ASSERT_TRUE(b.Move(D1, E1));
    EXPECT_EQ(repeats, 1);
    EXPECT_EQ(b.CurrentMove(), 5);
    EXPECT_FALSE(b.WhiteToMove());
    EXPECT_FALSE(b.LegalMoveAvailable());
}

TEST(MoveEvents, StateSeenByHandlers) {
    // 1. ... White castles long with check; before it Black's double step
    // left an en-passant square that the move clears.
    BoardModel b;
    ASSERT_TRUE(Arrange(b, "Ke1 Ra1 kd8 rh8 ph7", false, AllCastleRights, None, 5));
    ASSERT_TRUE(b.Move(H7, H5));
    ASSERT_EQ(b.EnPassant(), H6);

    struct Seen {
        std::string event;
        bool white;
        int move;
        Square ep;
        CanStillCastle rights;
        int lastMove;
        bool lastWhite;
        char positionD1, bufferD1;
    };
    std::vector<Seen> seen;
    // Copies the state at the moment of the event, because the board goes on changing between one
    // handler and the next.
    auto note = [&](const char* event) {
        seen.push_back({event, b.WhiteToMove(), b.CurrentMove(), b.EnPassant(), b.CastlingAllowed(),
                        b.LastMove, b.LastWhiteToMove, b.Position()[D1 - 1], b.PosBuf()[D1]});
    };
    b.OnLegalMove = [&](BoardModel*, Square, Square) { note("legal"); };
    b.OnCastle = [&](BoardModel*, Square, Square) { note("castle"); };
    b.OnCheck = [&](BoardModel*, Square, Square) { note("check"); };
    ASSERT_TRUE(b.Move(E1, C1));

    const CanStillCastle before = AllCastleRights, after = BlackKingSide | BlackQueenSide;
    ASSERT_EQ(seen.size(), 3u);
    // The turn has already passed to Black in the first event, the en-passant square is cleared
    // before the castle event, and the rights go after it but before the check event. PosBuf()
    // shows the rook on D1 from the castle event on, while Position() and the end marker stay with
    // the position before the move until the handlers are done.
    const Seen expected[] = {
        {"legal", false, 6, H6, before, 6, true, ' ', ' '},
        {"castle", false, 6, None, before, 6, true, ' ', 'R'},
        {"check", false, 6, None, after, 6, true, ' ', 'R'},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].event);
        EXPECT_EQ(seen[i].white, expected[i].white);
        EXPECT_EQ(seen[i].move, expected[i].move);
        EXPECT_EQ(seen[i].ep, expected[i].ep);
        EXPECT_EQ(seen[i].rights, expected[i].rights);
        EXPECT_EQ(seen[i].lastMove, expected[i].lastMove);
        EXPECT_EQ(seen[i].lastWhite, expected[i].lastWhite);
        EXPECT_EQ(seen[i].positionD1, expected[i].positionD1);
        EXPECT_EQ(seen[i].bufferD1, expected[i].bufferD1);
    }
    // Afterwards the end marker names the position reached.
    EXPECT_EQ(b.LastMove, 6);
    EXPECT_FALSE(b.LastWhiteToMove);
    EXPECT_EQ(b.Position()[D1 - 1], 'R');
}

// A handler that wants to know who has just moved must allow for the turn having passed: during
// Black's first move it already reads move 2 with White to move.
TEST(MoveEvents, MoveNumberGrowsBeforeTheEventsOfBlacksMove) {
    BoardModel b;
    ASSERT_TRUE(b.Move(E2, E4));
    int seenMove = 0;
    bool seenWhite = false;
    b.OnLegalMove = [&](BoardModel* s, Square, Square) {
        seenMove = s->CurrentMove();
        seenWhite = s->WhiteToMove();
    };
    ASSERT_TRUE(b.Move(E7, E5));
    EXPECT_EQ(seenMove, 2);
    EXPECT_TRUE(seenWhite);
}

// Repetition is looked for after the new position is in the record, so the marker has advanced
// here, unlike in the check event. Eight half-moves from (1, White) lead to (5, White).
TEST(MoveEvents, EndMarkerDuringThreefoldNamesThePositionReached) {
    BoardModel b;
    int lastMove = 0;
    bool lastWhite = false;
    b.OnThreefoldPosition = [&](BoardModel* s) {
        lastMove = s->LastMove;
        lastWhite = s->LastWhiteToMove;
    };
    ASSERT_EQ(Play(b, "G1-F3 G8-F6 F3-G1 F6-G8 G1-F3 G8-F6 F3-G1 F6-G8"), 8);
    EXPECT_EQ(lastMove, 5);
    EXPECT_TRUE(lastWhite);
}

TEST(MoveEvents, NewGameInsideTheMateHandler) {
    BoardModel b;
    EventLog log;
    log.Attach(b);
    // The handler replaces the game while Move is still running. Move must then not store the
    // mating position or advance the marker, or the new game would begin with a record of the old
    // one; it still returns true, so Play counts seven.
    b.OnMate = [&](BoardModel* s, Square, Square) {
        log.Events.push_back("mate");
        s->NewGame();
    };
    ASSERT_EQ(Play(b, "E2-E4 E7-E5 F1-C4 B8-C6 D1-H5 G8-F6 H5-F7"), 7);
    EXPECT_EQ(log.Events.back(), "mate"); // no repetition found afterwards
    EXPECT_EQ(b.Position(), InitialPosition);
    EXPECT_TRUE(b.WhiteToMove());
    EXPECT_EQ(b.CurrentMove(), 1);
    EXPECT_EQ(b.FirstMove, 1);
    EXPECT_TRUE(b.FirstWhiteToMove);
    EXPECT_EQ(b.LastMove, 1);
    EXPECT_TRUE(b.LastWhiteToMove);
    EXPECT_EQ(b.EnPassant(), None);
    EXPECT_EQ(b.CastlingAllowed(), AllCastleRights);
    EXPECT_STREQ(b.GetMove(1, true).PosStr, InitialPosBuf);
    EXPECT_TRUE(b.GetMoveList().empty());
    EXPECT_TRUE(b.Move(D2, D4));
}

TEST(MoveEvents, RefusedMoveChangesNothingAndRaisesNothing) {
    BoardModel b;
    ASSERT_TRUE(b.Move(E2, E4));
    EventLog log;
    log.Attach(b);
    // Copies the characters, since PosBuf() gives a pointer to the board's own buffer and
    // comparing that with itself would show nothing.
    const std::string before(b.PosBuf());
    EXPECT_FALSE(b.Move(E4, E6));
    EXPECT_FALSE(b.Move(E4, E5)); // Black to move
    EXPECT_TRUE(log.Events.empty());
    EXPECT_EQ(std::string(b.PosBuf()), before);
    EXPECT_EQ(b.LastMove, 1);
    EXPECT_FALSE(b.LastWhiteToMove);
    // The slot of White's move still holds its target square, so a refused try doesn't overwrite
    // the record.
    EXPECT_EQ(b.GetMove(1, true).NewSq, E4);
}

} // namespace

// A message handled inside one of Move's events (a nested event loop while a
// sound plays or a question is open) must not start the engine on a move that
// is only half made; Move wakes the engine itself when it is done.
TEST(MoveEvents, MessageDuringMoveEventsStartsNoSearch) {
    struct CountingBoard : BoardModel {
        int wakes = 0;
        void ThinkingRequested() override { ++wakes; }
    } board;
    board.set_ComputerPlaysBlack(true);
    // Starts at -1 so that a handler that never ran isn't taken for one that saw no wakes.
    int wakesSeenInHandler = -1;
    board.OnLegalMove = [&](BoardModel* sender, Square, Square) {
        sender->WakeComputer();
        wakesSeenInHandler = static_cast<CountingBoard*>(sender)->wakes;
    };
    ASSERT_TRUE(board.Move(E2, E4));
    EXPECT_EQ(wakesSeenInHandler, 0);
    // The single wake comes from Move itself once the handlers are done. The override counts
    // without clearing the thinking flag, so Thinking() remains true.
    EXPECT_EQ(board.wakes, 1);
    EXPECT_TRUE(board.Thinking());
}
