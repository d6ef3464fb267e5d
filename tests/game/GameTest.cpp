// The game object: whole-turn steps, continuing from an earlier position,
// the clocks' hand-over, captured pieces, announcements, the end of a game
// and its questions, and a PGN game replayed quietly.

#include "tests/game/GameFixture.h"

#include "rules/PgnReader.h"

using namespace skaki;

using namespace std::chrono_literals;

namespace {

const char* const Opening = "E2-E4 E7-E5 G1-F3 B8-C6 F1-C4 G8-F6";

std::string Captured(const Game& game) {
    const std::vector<char> pieces = game.capturedPieces();
    return {pieces.begin(), pieces.end()};
}

} // namespace

TEST_F(GameTest, StepsGoByWholeTurnsAgainstTheComputerOnly) {
    const struct {
        bool computerWhite, computerBlack;
        const char* steps; // B back, F forward, S start, E end
        int shown;         // half-moves from the start afterwards
    } rows[] = {
        {false, false, "B", 5},    {false, false, "BB", 4}, {false, false, "BBF", 5},
        {false, true, "B", 4},     {false, true, "BB", 2},  {false, true, "BBF", 4},
        {false, true, "BBBB", 0},  {false, true, "SF", 2},  {true, false, "B", 5},
        {true, false, "BB", 3},    {true, false, "BBF", 5}, {true, true, "B", 5},
        {true, true, "BBF", 5},    {false, true, "BBE", 6}, {false, false, "S", 1},
        {false, false, "SBBB", 0}, {false, true, "FFF", 6},
    };
    for (const auto& r : rows) {
        game.newGame();
        game.setPlayer(true, Player::user());
        game.setPlayer(false, Player::user());
        ASSERT_EQ(Play(board(), Opening), 6);
        // White to move at the end: a computer White would start on the next
        // message, which the queue holds back.
        game.setPlayer(true, r.computerWhite ? Player::builtInEngine(1) : Player::user());
        game.setPlayer(false, r.computerBlack ? Player::builtInEngine(1) : Player::user());
        for (const char* s = r.steps; *s; ++s) {
            if (*s == 'B') game.stepBack();
            if (*s == 'F') game.stepForward();
            if (*s == 'S') game.goToStart();
            if (*s == 'E') game.goToEnd();
        }
        EXPECT_EQ(shownHalfMove(), r.shown) << r.computerWhite << r.computerBlack << r.steps;
        EXPECT_EQ(game.shownLine(), std::max(0, r.shown - 1)) << r.steps;
        queue.Clear();
    }
}

TEST_F(GameTest, StepsTellThePositionShownAndRefuseBeyondTheRecord) {
    game.newGame();
    game.setPlayer(false, Player::user());
    Play(board(), "E2-E4 E7-E5");
    log.clear();
    EXPECT_FALSE(game.stepForward());
    EXPECT_TRUE(log.events.empty());
    EXPECT_TRUE(game.stepBack());
    EXPECT_EQ(log.events, (std::vector<std::string>{"shown", "clocks"}));
    EXPECT_FALSE(game.showLine(2));
    EXPECT_FALSE(game.showLine(-1));
    EXPECT_TRUE(game.showLine(0));
    EXPECT_EQ(shownHalfMove(), 1);
}

TEST_F(GameTest, ContinueFromHereOnlyWhereTheComputerIsToMoveInThePast) {
    const struct {
        bool computerWhite, computerBlack;
        int line; // shown: after this line's half-move; -1 the end
        bool can;
    } rows[] = {
        {false, false, 2, false}, // nobody to continue for
        {false, true, 1, false},  // White, the user, to move
        {false, true, 2, true},   // Black, the computer, to move
        {true, false, 2, false},  {true, false, 1, true},
        {false, true, -1, false}, {true, true, 3, true},
    };
    for (const auto& r : rows) {
        game.newGame();
        game.setPlayer(false, Player::user());
        ASSERT_EQ(Play(board(), Opening), 6);
        game.setPlayer(true, r.computerWhite ? Player::builtInEngine(1) : Player::user());
        game.setPlayer(false, r.computerBlack ? Player::builtInEngine(1) : Player::user());
        if (r.line >= 0) {
            ASSERT_TRUE(game.showLine(r.line));
        }
        EXPECT_EQ(game.canContinueFromHere(), r.can)
            << r.computerWhite << r.computerBlack << r.line;
        EXPECT_EQ(game.computerMayMoveNow(), r.can && r.line < 0) << r.line;
        const int lines = game.lineCount();
        game.continueFromHere();
        EXPECT_EQ(game.lineCount(), r.can ? r.line + 1 : lines) << r.line;
        queue.Clear();
    }
}

TEST_F(GameTest, TheComputerPlaysOnOnceTheRecordIsCutHere) {
    game.newGame(); // the user with White against the engine
    game.setPlayer(false, Player::builtInEngine(1));
    ASSERT_TRUE(board().Move(E2, E4));
    ASSERT_TRUE(computerAnswers());
    ASSERT_TRUE(board().Move(D2, D4));
    ASSERT_TRUE(computerAnswers());
    ASSERT_EQ(game.lineCount(), 4);

    // Back to Black's first answer: stepping never lets the computer play.
    ASSERT_TRUE(game.showLine(0));
    queue.PumpFor(50ms);
    EXPECT_FALSE(board().Thinking());
    EXPECT_EQ(game.lineCount(), 4);
    EXPECT_FALSE(game.computerMayMoveNow());

    ASSERT_TRUE(game.canContinueFromHere());
    log.clear();
    game.continueFromHere();
    EXPECT_EQ(log.events, (std::vector<std::string>{"record", "shown", "clocks"}));
    EXPECT_EQ(game.lineCount(), 1);
    ASSERT_TRUE(computerAnswers());
    EXPECT_EQ(game.lineCount(), 2);
    EXPECT_TRUE(board().WhiteToMove());
}

TEST_F(GameTest, TheClockOfTheSideToMoveRunsAfterMovesStepsAndSideChanges) {
    game.newGame();
    game.setPlayer(false, Player::user());
    auto& clocks = game.clocks();
    const auto runs = [&] {
        if (clocks.white().isRunning() && clocks.black().isRunning()) return std::string("both");
        if (clocks.white().isRunning()) return std::string("white");
        if (clocks.black().isRunning()) return std::string("black");
        return std::string("none");
    };
    EXPECT_EQ(runs(), "white");
    clock.now += 5s;
    board().Move(E2, E4);
    EXPECT_EQ(runs(), "black");
    clock.now += 3s;
    board().Move(E7, E5);
    EXPECT_EQ(runs(), "white");
    EXPECT_DOUBLE_EQ(clocks.white().elapsed(), 5.0);
    EXPECT_DOUBLE_EQ(clocks.black().elapsed(), 3.0);

    // The position shown decides, a step back as much as a move.
    game.stepBack();
    EXPECT_EQ(runs(), "black");
    clock.now += 2s;
    game.goToEnd();
    EXPECT_EQ(runs(), "white");
    EXPECT_DOUBLE_EQ(clocks.black().elapsed(), 5.0);

    // A side changed on the board, then followed.
    board().set_WhiteToMove(false);
    game.followShownPosition();
    EXPECT_EQ(runs(), "black");
    EXPECT_FALSE(clocks.whiteRunning());

    // A pause holds the clock; the side may change meanwhile.
    clocks.pause();
    EXPECT_EQ(runs(), "none");
    board().set_WhiteToMove(true);
    game.followShownPosition();
    EXPECT_EQ(runs(), "none");
    clocks.resume();
    EXPECT_EQ(runs(), "white");

    // A stopped clock stays stopped through steps and a pause.
    clocks.stop();
    game.stepBack();
    game.stepForward();
    EXPECT_EQ(runs(), "none");
    clocks.pause();
    clocks.resume();
    EXPECT_EQ(runs(), "none");

    // A move hands over whatever ran before.
    board().Move(G1, F3);
    EXPECT_EQ(runs(), "black");
}

// The computer waiting at an earlier position for the user to play on or
// step on is not thinking: its clock is not charged, and the clock that ran
// runs again once the game moves on.
TEST_F(GameTest, NoClockRunsWhileTheComputerWaitsAtAnEarlierPosition) {
    game.newGame();
    game.setPlayer(false, Player::builtInEngine(1));
    ASSERT_TRUE(board().Move(E2, E4));
    ASSERT_TRUE(computerAnswers());
    ASSERT_TRUE(board().Move(D2, D4));
    ASSERT_TRUE(computerAnswers());
    const double black = game.blackClock().elapsed();

    ASSERT_TRUE(game.showLine(0)); // Black, the computer, to move
    EXPECT_FALSE(game.clocks().anyRunning());
    clock.now += 26s;
    ASSERT_TRUE(game.showLine(1)); // the user to move: their clock runs
    EXPECT_TRUE(game.whiteClock().isRunning());
    ASSERT_TRUE(game.showLine(0));
    EXPECT_FALSE(game.clocks().anyRunning());
    game.goToEnd();
    EXPECT_TRUE(game.whiteClock().isRunning());
    EXPECT_DOUBLE_EQ(game.blackClock().elapsed(), black);

    // Played on from there: the computer's clock runs while it thinks.
    ASSERT_TRUE(game.showLine(0));
    clock.now += 26s;
    game.continueFromHere();
    EXPECT_TRUE(game.blackClock().isRunning());
    EXPECT_DOUBLE_EQ(game.blackClock().elapsed(), black);
    ASSERT_TRUE(computerAnswers());
    EXPECT_TRUE(game.whiteClock().isRunning());

    // A clock stopped by the game's end stays stopped all the same.
    game.clocks().stop();
    ASSERT_TRUE(game.showLine(0));
    game.goToEnd();
    EXPECT_FALSE(game.clocks().anyRunning());
}

TEST_F(GameTest, TheComputersAnswerHandsTheClockBack) {
    game.newGame();
    game.setPlayer(false, Player::builtInEngine(1));
    clock.now += 4s;
    ASSERT_TRUE(board().Move(E2, E4));
    EXPECT_TRUE(game.blackClock().isRunning());
    clock.now += 1s;
    ASSERT_TRUE(computerAnswers());
    EXPECT_TRUE(game.whiteClock().isRunning());
    EXPECT_FALSE(game.blackClock().isRunning());
    EXPECT_DOUBLE_EQ(game.whiteClock().elapsed(), 4.0);
    EXPECT_DOUBLE_EQ(game.blackClock().elapsed(), 1.0);
}

TEST_F(GameTest, CapturedPiecesFollowTheRecordUpToThePositionShown) {
    const struct {
        const char* pieces; // empty: the start position
        bool whiteToMove;
        const char* moves;
        const char* captured;
    } rows[] = {
        {"", true, "E2-E4 D7-D5 E4-D5 D8-D5 B1-C3 D5-A2", "pPP"},
        {"", true, "E2-E4 A7-A6 E4-E5 D7-D5 E5-D6", "p"}, // en passant
        {"", true, "E2-E4 D7-D5 E4-E5 F7-F5 E5-F6 G7-F6", "pP"},
        {"Ke1 Pb7 ke8 ra8 nc8", true, "B7-A8", "r"}, // promotion that takes
        // The promoted queen, taken later, is a queen.
        {"Ke1 Pb7 ke8 rc8 nc6", true, "B7-B8 C8-B8", "Q"},
        {"Ke1 Pb7 ke8 rc8 nc6", true, "B7-B8 C6-D4 B8-C8", "r"},
        {"Ke1 pd4 ke8", false, "", ""},
    };
    for (const auto& r : rows) {
        game.newGame();
        game.setPlayer(false, Player::user());
        if (*r.pieces) {
            ASSERT_TRUE(Arrange(board(), r.pieces, r.whiteToMove)) << r.pieces;
        }
        const std::string moves = r.moves;
        ASSERT_EQ(Play(board(), moves), int((moves.size() + 1) / 6)) << moves;
        EXPECT_EQ(Captured(game), r.captured) << moves;
    }
}

TEST_F(GameTest, CapturedPiecesShrinkWithStepsBackAndCountAReplayedMoveOnce) {
    game.newGame();
    game.setPlayer(false, Player::user());
    Play(board(), "E2-E4 D7-D5 E4-D5 D8-D5 B1-C3 D5-A2");
    game.stepBack();
    EXPECT_EQ(Captured(game), "pP");
    game.showLine(2);
    EXPECT_EQ(Captured(game), "p");
    game.goToStart();
    EXPECT_EQ(Captured(game), "");
    // Taken back and played again: the record cut, one capture of each.
    game.showLine(2);
    ASSERT_TRUE(board().Move(D8, D5));
    EXPECT_EQ(Captured(game), "pP");
    EXPECT_EQ(game.lineCount(), 4);
}

TEST_F(GameTest, AMoveIsAnnouncedByItsLettersAndWhatCameWithIt) {
    const struct {
        const char* pieces; // empty: the start position
        bool whiteToMove;
        CanStillCastle castling;
        const char* moves; // the last one is announced
        std::vector<std::string> sounds;
    } rows[] = {
        {"", true, 0, "E2-E4", {"E.wav", "2.wav", "-.wav", "E.wav", "4.wav"}},
        {"Ke1 Rh1 ke8",
         true,
         WhiteKingSide,
         "E1-G1",
         {"E.wav", "1.wav", "-.wav", "G.wav", "1.wav", "Oo.wav"}},
        {"Ke1 ke8 ra8",
         false,
         BlackQueenSide,
         "E8-C8",
         {"E.wav", "8.wav", "-.wav", "C.wav", "8.wav", "Ooo.wav"}},
        {"Ke1 Qd1 ke8",
         true,
         0,
         "D1-E2",
         {"D.wav", "1.wav", "-.wav", "E.wav", "2.wav", "check.wav"}},
        {"",
         true,
         0,
         "E2-E4 E7-E5 F1-C4 B8-C6 D1-H5 G8-F6 H5-F7",
         {"H.wav", "5.wav", "-.wav", "F.wav", "7.wav", "check.wav", "Mate.wav"}},
        {"Kb6 Qc1 ka8",
         true,
         0,
         "C1-C7",
         {"C.wav", "1.wav", "-.wav", "C.wav", "7.wav", "Stale.wav"}},
    };
    for (const auto& r : rows) {
        game.newGame();
        game.setPlayer(false, Player::user());
        if (*r.pieces) {
            ASSERT_TRUE(Arrange(board(), r.pieces, r.whiteToMove, r.castling));
        }
        const std::string moves = r.moves;
        const std::string last = moves.substr(moves.size() - 5);
        if (moves.size() > 5) {
            ASSERT_EQ(Play(board(), moves.substr(0, moves.size() - 6)), 6);
        }
        log.clear();
        ASSERT_EQ(Play(board(), last), 1) << last;
        EXPECT_EQ(log.sounds, r.sounds) << moves;
        EXPECT_EQ(game.lastAnnouncement(), r.sounds) << moves;
    }
}

TEST_F(GameTest, AMoveTellsTheWindowsInOrder) {
    game.newGame();
    game.setPlayer(false, Player::user());
    log.clear();
    board().Move(E2, E4);
    EXPECT_EQ(log.events, (std::vector<std::string>{"record", "shown", "clocks", "move"}));
}

TEST_F(GameTest, EndsGiveTheirResultAndQuestion) {
    const struct {
        const char* pieces;
        bool whiteToMove;
        const char* moves;
        GameEnd::Reason reason;
        const char* result;
        const char* question;
    } rows[] = {
        {"Kb6 Qc1 ka8", true, "C1-C8", GameEnd::Reason::Mate, "1-0",
         "Ματ! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"},
        {"kb3 qc8 Ka1", false, "C8-C1", GameEnd::Reason::Mate, "0-1",
         "Ματ! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"},
        {"Kb6 Qc1 ka8", true, "C1-C7", GameEnd::Reason::StaleMate, "1/2-1/2",
         "Ισοπαλία! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"},
        {"Ke1 ke8 qe2", true, "E1-E2", GameEnd::Reason::BareKings, "1/2-1/2",
         "'Eμειναν μόνο δύο βασιλιάδες. Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"},
        {"Ke1 ke8 Ra1 ra8", true, "A1-A2 A8-A7 A2-A1 A7-A8 A1-A2 A8-A7 A2-A1 A7-A8",
         GameEnd::Reason::Threefold, "1/2-1/2",
         "Η ίδια κίνηση επαναλήφθηκε τρεις φορές. Το παιχνίδι λήγει ισοπαλία. Θέλετε να "
         "ξεκινήσετε ένα νέο παιχνίδι;"},
    };
    for (const auto& r : rows) {
        game.newGame();
        game.setPlayer(false, Player::user());
        ASSERT_TRUE(Arrange(board(), r.pieces, r.whiteToMove));
        log.clear();
        Play(board(), r.moves);
        ASSERT_EQ(log.ends.size(), 1u) << r.moves;
        EXPECT_EQ(log.ends[0].reason, r.reason) << r.moves;
        EXPECT_EQ(log.ends[0].result, r.result) << r.moves;
        EXPECT_EQ(log.ends[0].question, r.question) << r.moves;
        EXPECT_EQ(game.end().reason, r.reason);
        // Nobody to ask: the answer is "no", and the clocks stop.
        EXPECT_FALSE(game.whiteClock().isRunning() || game.blackClock().isRunning()) << r.moves;
    }
}

TEST_F(GameTest, TheBareKingsQuestionComesOnceAGame) {
    std::vector<std::string> asked;
    bool answer = false;
    game.setAsker([&](const std::string& q) {
        asked.push_back(q);
        return answer;
    });
    game.newGame();
    game.setPlayer(false, Player::user());
    ASSERT_TRUE(Arrange(board(), "Ke1 ke8 qe2", true));
    ASSERT_EQ(Play(board(), "E1-E2"), 1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(game.whiteClock().isRunning() || game.blackClock().isRunning());
    // "No": the kings walk on, and nobody asks again.
    ASSERT_EQ(Play(board(), "E8-D8 E2-E3 D8-C8 E3-D3 C8-B8 D3-C3"), 6);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(log.ends.size(), 1u);
    EXPECT_EQ(game.end().reason, GameEnd::Reason::BareKings);

    // A new game asks again; "yes" starts one more.
    game.newGame();
    game.setPlayer(false, Player::user());
    ASSERT_TRUE(Arrange(board(), "Ke1 ke8 qe2", true));
    answer = true;
    ASSERT_EQ(Play(board(), "E1-E2"), 1);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(std::string(board().PosBuf() + 1), InitialPosition);
    EXPECT_FALSE(game.end().over());
    EXPECT_TRUE(game.whiteClock().isRunning());
}

TEST_F(GameTest, TheLastMoveTheRecordHoldsSaysSo) {
    game.newGame();
    game.setPlayer(false, Player::user());
    ASSERT_TRUE(Arrange(board(), "Ka1 ka8", true, 0, None, 200));
    // Up to the position after Black's 255th move, without a repetition.
    for (int half = 0; half < 112; ++half)
        ASSERT_TRUE(WalkStep(board(), half)) << half;
    EXPECT_TRUE(board().RecordIsFull());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("255η"), std::string::npos);
}

TEST_F(GameTest, APgnGameIsReplayedQuietlyAndEndsAsRecorded) {
    PgnGame pgn;
    PgnError error;
    ASSERT_TRUE(PgnReader::Read("[Event \"Club\"]\n[White \"A\"]\n[Black \"B\"]\n"
                                "[Result \"1-0\"]\n\n"
                                "1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7# 1-0\n",
                                1, pgn, error));
    game.newGame();
    log.clear();
    game.playQuietly(pgn);
    EXPECT_TRUE(log.sounds.empty());
    EXPECT_TRUE(log.ends.empty());
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "move"), 0);
    EXPECT_EQ(game.lineCount(), 7);
    EXPECT_EQ(Captured(game), "p");
    EXPECT_EQ(game.end().reason, GameEnd::Reason::Recorded);
    EXPECT_EQ(game.end().result, "1-0");
    EXPECT_FALSE(game.whiteClock().isRunning() || game.blackClock().isRunning());
    ASSERT_NE(game.openedGame(), nullptr);
    EXPECT_EQ(game.openedGame()->Tag("Event"), "Club");

    // Saved again, the game keeps its tags and its result.
    const std::string text = game.pgnText(2026, 12, 31);
    EXPECT_NE(text.find("[Event \"Club\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("1-0"), std::string::npos) << text;
    EXPECT_EQ(text.find("2026.12.31"), std::string::npos) << text;
}

// An ended game holds the computer but keeps who plays which side: they are
// the user's choice, kept between runs, and a game from a file is not.
TEST_F(GameTest, AGameThatHasEndedKeepsThePlayersAndHoldsTheComputer) {
    PgnGame pgn;
    PgnError error;
    // White resigned with Black, the computer, to move.
    ASSERT_TRUE(PgnReader::Read("[Result \"0-1\"]\n\n1. e4 e5 2. Nf3 0-1\n", 1, pgn, error));
    game.newGame(); // Black is the computer's
    game.playQuietly(pgn);
    EXPECT_EQ(game.player(false).kind, Player::Kind::BuiltInEngine);
    EXPECT_EQ(game.player(true).kind, Player::Kind::User);
    queue.PumpFor(50ms);
    EXPECT_FALSE(board().Thinking());
    EXPECT_EQ(game.lineCount(), 3);
    EXPECT_FALSE(game.computerMayMoveNow());
    EXPECT_FALSE(game.clocks().anyRunning());

    // Played on by hand from an earlier position, the computer answers again.
    ASSERT_TRUE(game.showLine(1)); // White to move
    ASSERT_TRUE(board().Move(D2, D4));
    ASSERT_TRUE(computerAnswers());
    EXPECT_EQ(game.lineCount(), 4);

    // A new game starts with the computer free, and so does an open game.
    game.playQuietly(pgn);
    game.newGame();
    EXPECT_FALSE(board().ComputerHeld());
    ASSERT_TRUE(PgnReader::Read("1. e4 e5 2. Nf3 *\n", 1, pgn, error));
    game.playQuietly(pgn);
    ASSERT_TRUE(computerAnswers());
    EXPECT_EQ(game.lineCount(), 4);
}

// The movetext's result is kept where the Result tag says otherwise, and the
// user is told.
TEST_F(GameTest, AResultTagThatDisagreesWithTheMovesIsSaid) {
    PgnGame pgn;
    PgnError error;
    ASSERT_TRUE(PgnReader::Read("[Result \"1-0\"]\n\n1. e4 e5 1/2-1/2\n", 1, pgn, error));
    game.playQuietly(pgn);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_NE(log.messages[0].find("\"1-0\""), std::string::npos) << log.messages[0];
    EXPECT_NE(log.messages[0].find("\"1/2-1/2\""), std::string::npos) << log.messages[0];
    EXPECT_EQ(game.end().result, "1/2-1/2");
    EXPECT_NE(game.pgnText(2026, 12, 31).find("[Result \"1/2-1/2\"]"), std::string::npos);
    log.clear();
    ASSERT_TRUE(PgnReader::Read("[Result \"1-0\"]\n\n1. e4 e5 1-0\n", 1, pgn, error));
    game.playQuietly(pgn);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(GameTest, AnUnfinishedReplayPlaysOnWithTheComputer) {
    PgnGame pgn;
    PgnError error;
    ASSERT_TRUE(PgnReader::Read("[White \"A\"]\n\n1. e4 e5 2. Nf3 *\n", 1, pgn, error));
    game.playQuietly(pgn); // its new game gives Black to the engine
    EXPECT_FALSE(game.end().over());
    EXPECT_TRUE(game.blackClock().isRunning());
    EXPECT_FALSE(game.whiteClock().isRunning());
    EXPECT_TRUE(board().ComputerPlaysBlack());
    ASSERT_TRUE(computerAnswers());
    EXPECT_EQ(game.lineCount(), 4);
    EXPECT_TRUE(game.whiteClock().isRunning());
    // Continued here, it keeps the tags it came with.
    EXPECT_NE(game.pgnText(2026, 12, 31).find("[White \"A\"]"), std::string::npos);

    // A game of its own gets today's date and the computer's name.
    game.newGame();
    board().Move(D2, D4);
    ASSERT_TRUE(computerAnswers());
    const std::string text = game.pgnText(2026, 12, 31);
    EXPECT_NE(text.find("[Date \"2026.12.31\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("[Black \"Υπολογιστής\"]"), std::string::npos) << text;
    EXPECT_EQ(text.find("[White \"A\"]"), std::string::npos) << text;
}

TEST_F(GameTest, AFenIsPlayedOnlyWhenItCanStand) {
    game.newGame();
    game.setPlayer(false, Player::user());
    board().Move(E2, E4);
    FenError why;
    EXPECT_EQ(game.playFen("not a position", &why), Game::FenOutcome::Unreadable);
    EXPECT_NE(why.What, FenFault::None);
    EXPECT_EQ(game.playFen("4k3/8/8/8/8/8/8/4K3 w - - 0 300"), Game::FenOutcome::RecordTooShort);
    EXPECT_EQ(game.lineCount(), 1); // the game on the board as it was
    EXPECT_EQ(game.playFen("4k3/8/8/8/8/8/4P3/4K3 b - - 0 12"), Game::FenOutcome::Played);
    EXPECT_FALSE(board().WhiteToMove());
    EXPECT_EQ(board().CurrentMove(), 12);
    EXPECT_EQ(game.lineCount(), 0);
}

// A record that starts with Black opens with White's "..." line: each line
// still shows the position right after its own half-move.
TEST_F(GameTest, LinesOfARecordThatStartsWithBlackShowTheirOwnPositions) {
    ASSERT_EQ(game.playFen("4k3/8/8/8/8/8/4P3/4K3 b - - 0 12"), Game::FenOutcome::Played);
    game.setPlayer(false, Player::user()); // two players share the board
    ASSERT_FALSE(board().Thinking());
    const std::string start = board().Position();
    ASSERT_TRUE(board().Move(E8, D8));
    const std::string afterBlack = board().Position();
    ASSERT_TRUE(board().Move(E2, E4));
    const std::string afterWhite = board().Position();
    ASSERT_TRUE(board().Move(D8, C8));
    ASSERT_EQ(game.lineCount(), 4); // "12. ...", Kd8, 13. e4, Kc8
    EXPECT_EQ(game.shownLine(), 3);

    const struct {
        int line;
        const std::string& position;
    } rows[] = {{0, start}, {1, afterBlack}, {2, afterWhite}};
    for (const auto& r : rows) {
        ASSERT_TRUE(game.showLine(r.line)) << r.line;
        EXPECT_EQ(board().Position(), r.position) << r.line;
        EXPECT_EQ(game.shownLine(), r.line);
    }
    // Half-moves count from the first one played, as the analysis graph does.
    ASSERT_TRUE(game.showHalfMove(0));
    EXPECT_EQ(board().Position(), afterBlack);
    game.goToEnd();
    EXPECT_FALSE(board().ShowsEarlierPosition());
    EXPECT_EQ(game.shownLine(), 3);
}

// A pasted FEN has no tags: the game played on from it is saved with the day
// and the computer's side named, and counts its half-move clock on.
TEST_F(GameTest, AGamePlayedOnFromAFenIsSavedWithItsDayPlayersAndClock) {
    game.newGame(); // the engine plays Black
    ASSERT_EQ(game.playFen("k7/2K5/8/1B1N4/8/8/8/8 w - - 68 35"), Game::FenOutcome::Played);
    ASSERT_TRUE(board().Move(B5, A6));
    ASSERT_TRUE(computerAnswers());
    const std::string text = game.pgnText(2026, 12, 31);
    EXPECT_NE(text.find("[Date \"2026.12.31\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("[Black \"Υπολογιστής\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("[White \"?\"]"), std::string::npos) << text;
    EXPECT_NE(text.find("[FEN \"k7/2K5/8/1B1N4/8/8/8/8 w - - 68 35\"]"), std::string::npos)
        << text;
    EXPECT_EQ(FenPosition::Of(board()).HalfMoveClock, 70);

    // A file's own "?" is kept: it says that nobody knows.
    PgnGame pgn;
    PgnError error;
    ASSERT_TRUE(PgnReader::Read("[Date \"????.??.??\"]\n[Black \"?\"]\n\n1. e4 *\n", 1, pgn,
                                error));
    game.playQuietly(pgn);
    ASSERT_TRUE(computerAnswers());
    const std::string kept = game.pgnText(2026, 12, 31);
    EXPECT_NE(kept.find("[Date \"????.??.??\"]"), std::string::npos) << kept;
    EXPECT_NE(kept.find("[Black \"?\"]"), std::string::npos) << kept;
}

TEST_F(GameTest, AGameFilesSquaresAreCheckedBeforeTheGameIsGivenUp) {
    game.newGame();
    game.setPlayer(false, Player::user());
    board().Move(E2, E4);
    EXPECT_NE(game.openSquares(Placement("Ke1 Kd1 ke8")), PositionFault::None);
    EXPECT_EQ(game.lineCount(), 1);
    const std::string squares = Placement("Ke1 Qd1 ke8");
    EXPECT_EQ(game.openSquares(squares), PositionFault::None);
    EXPECT_EQ(std::string(board().PosBuf() + 1), squares);
    EXPECT_TRUE(board().ComputerPlaysBlack());
}

// A game file holds no side to move: White moves unless only Black can, and
// a placement that neither side to move makes possible is refused.
TEST_F(GameTest, AGameFileOpensWithTheOneSideToMoveThatItsPlacementAllows) {
    const struct {
        const char* what;
        const char* placement;
        PositionFault fault;
        bool whiteToMove;
    } rows[] = {
        {"neither king in check", "Ke1 ke8 Pe4", PositionFault::None, true},
        {"White in check", "Ke1 ke8 re4", PositionFault::None, true},
        {"White in double check", "Ke1 ke8 re4 nd3", PositionFault::None, true},
        {"Black in check", "Ke1 ke8 Qh5 pf5", PositionFault::None, false},
        {"Black in double check", "Ke1 ke8 Nd6 Re2", PositionFault::None, false},
        {"both in check", "Ka1 ka8 Ra2 rb1", PositionFault::BothKingsInCheck, true},
        {"Black in triple check", "Ke1 ke8 Nd6 Nf6 Re2", PositionFault::ImpossibleCheck, true},
        {"White in triple check", "Ke1 ke8 qe4 nd3 pf2", PositionFault::ImpossibleCheck, true},
        {"no black king", "Ke1 Qd1", PositionFault::KingCount, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        game.newGame();
        game.setPlayer(false, Player::user());
        ASSERT_TRUE(board().Move(E2, E4));
        log.clear();
        const std::string squares = Placement(row.placement);
        EXPECT_EQ(game.openSquares(squares), row.fault);
        if (row.fault != PositionFault::None) {
            EXPECT_EQ(game.lineCount(), 1); // the game as it was
            continue;
        }
        EXPECT_EQ(std::string(board().PosBuf() + 1), squares);
        EXPECT_EQ(board().WhiteToMove(), row.whiteToMove);
        EXPECT_EQ(game.clocks().white().isRunning(), row.whiteToMove);
        EXPECT_EQ(game.clocks().black().isRunning(), !row.whiteToMove);
        EXPECT_EQ(log.messages.size(), row.whiteToMove ? 0u : 1u);
        EXPECT_EQ(game.lineCount(), 0);
    }
}
