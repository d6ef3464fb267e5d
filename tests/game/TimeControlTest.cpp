// Games with a time limit: the clocks count down, increments and periods,
// the flag's fall and the draw when the other side could not mate, take-back
// and pause, the engine on its clock, the time control's texts.

#include "tests/game/GameFixture.h"

#include "engine/ChessThread.h"
#include "game/MatingMaterial.h"
#include "game/TimeControl.h"
#include "rules/PgnReader.h"

using namespace skaki;
using namespace std::chrono_literals;

namespace {

const TimeControl Blitz = TimeControl::increment(3, 2);

class TimedGameTest : public GameTest {
protected:
    void start(const TimeControl& control) {
        game.setTimeControl(control);
        game.newGame();
        game.setPlayer(false, Player::user());
        game.setAsker([this](const std::string& question) {
            asked.push_back(question);
            return false;
        });
    }
    std::int64_t left(bool white) { return game.clocks().leftMs(white); }
    std::vector<std::string> asked;
};

TEST(TimeControlText, TagsReadBackAndBadOnesAreRefused) {
    const struct {
        TimeControl control;
        const char* tag;
        const char* label;
    } rows[] = {
        {TimeControl::none(), "-", "Χωρίς όριο"},
        {TimeControl::suddenDeath(5), "300", "5 λεπτά"},
        {TimeControl::suddenDeath(1), "60", "1 λεπτό"},
        {TimeControl::increment(3, 2), "180+2", "3+2"},
        {TimeControl::increment(15, 10), "900+10", "15+10"},
        {TimeControl::movesInTime(40, 90), "40/5400", "40 κινήσεις σε 90 λεπτά"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.control.tag(), r.tag);
        EXPECT_EQ(r.control.label(), r.label);
        EXPECT_EQ(TimeControl::fromTag(r.tag), r.control) << r.tag;
    }
    EXPECT_EQ(TimeControl::fromTag("45+15")->label(), "45\"+15");
    for (const char* bad : {"", "0", "-5", "abc", "300+", "+2", "300+0", "0/60", "40/", "/60",
                            "36001", "300+601", "201/60", "40/60+2", "1e3", " 300"})
        EXPECT_FALSE(TimeControl::fromTag(bad).has_value()) << bad;
    EXPECT_EQ(TimeControl::presets().front(), TimeControl::none());
}

TEST(MatingMaterial, OnlyPositionsWithoutAnyMateCount) {
    const struct {
        const char* pieces;
        bool white;
        bool canMate;
    } rows[] = {
        {"Ke1 ke8", true, false},
        {"Ke1 Nb1 ke8", true, false},
        {"Ke1 Bc1 ke8", true, false},
        {"Ke1 Bc1 ke8 pa7", true, true},     // the pawn can block its own king
        {"Ke1 Nb1 ke8 qd8", true, true},     // so can the queen
        {"Ke1 Nb1 Nc3 ke8", true, true},     // two knights: a mate exists
        {"Ke1 Bc1 Be3 ke8 bc5", true, false}, // bishops all on dark squares
        {"Ke1 Bc1 Bf1 ke8", true, true},     // bishops of both colours
        {"Ke1 Pa2 ke8", true, true},
        {"Ke1 Ra1 ke8", true, true},
        {"Ke1 ke8 qd8", true, false}, // White has the king alone
        {"Ke1 ke8 qd8", false, true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CanStillMate(Placement(r.pieces).c_str(), r.white), r.canMate) << r.pieces;
}

TEST_F(TimedGameTest, ClocksCountDownAndEarnTheirIncrementAfterTheMove) {
    start(Blitz);
    EXPECT_EQ(left(true), 180000);
    clock.now += 5s;
    EXPECT_EQ(left(true), 175000);
    board().Move(E2, E4);
    EXPECT_EQ(left(true), 177000) << "the increment comes after the move";
    clock.now += 10s;
    board().Move(E7, E5);
    EXPECT_EQ(left(false), 172000);
    const TimeLeft told = game.timeLeft();
    EXPECT_TRUE(told.limited);
    EXPECT_EQ(told.whiteMs, 177000);
    EXPECT_EQ(told.blackMs, 172000);
    EXPECT_EQ(told.whiteIncMs, 2000);
    EXPECT_EQ(told.movesToGo, 0);
    // The PGN names the control and each mover's clock after its move, and
    // reads back.
    const std::string pgn = game.pgnText(2026, 12, 31);
    EXPECT_NE(pgn.find("[TimeControl \"180+2\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("1. e4 {[%clk 0:02:57]} 1... e5 {[%clk 0:02:52]} *"), std::string::npos) << pgn;
    PgnGame read;
    PgnError error;
    ASSERT_TRUE(PgnReader::Read(pgn, 1, read, error)) << pgn;
    EXPECT_EQ(read.Moves.size(), 2u);
}

TEST_F(TimedGameTest, EachPeriodOfMovesBringsItsTimeAgain) {
    start(TimeControl::movesInTime(2, 1));
    const struct {
        const char* move;
        int seconds;
        std::int64_t whiteLeft, blackLeft;
        int movesToGo; // for the side then to move
    } rows[] = {
        {"E2-E4", 20, 40000, 60000, 2},  {"E7-E5", 50, 40000, 10000, 1},
        {"G1-F3", 30, 70000, 10000, 1},  // white's second move: a new minute
        {"B8-C6", 5, 70000, 65000, 2},   {"F1-C4", 60, 10000, 65000, 2},
    };
    for (const auto& r : rows) {
        clock.now += std::chrono::seconds(r.seconds);
        Play(board(), r.move);
        EXPECT_EQ(left(true), r.whiteLeft) << r.move;
        EXPECT_EQ(left(false), r.blackLeft) << r.move;
        EXPECT_EQ(game.timeLeft().movesToGo, r.movesToGo) << r.move;
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(TimedGameTest, AFallenFlagLosesOrDrawsWhenTheOtherSideCannotMate) {
    const struct {
        const char* pieces;
        bool whiteToMove;
        const char* result;
        const char* question;
    } rows[] = {
        {"Ke1 Qd1 ke8 pa7", true, "0-1",
         "Ο χρόνος των άσπρων τελείωσε! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"},
        {"Ke1 Qd1 ke8", true, "1/2-1/2",
         "Ο χρόνος των άσπρων τελείωσε, αλλά τα μαύρα δεν μπορούν να κάνουν ματ: ισοπαλία! "
         "Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"},
        {"Ke1 ke8 Qd1", false, "1-0",
         "Ο χρόνος των μαύρων τελείωσε! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"},
        {"Ke1 ke8 qd8", false, "1/2-1/2",
         "Ο χρόνος των μαύρων τελείωσε, αλλά τα άσπρα δεν μπορούν να κάνουν ματ: ισοπαλία! "
         "Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"},
        {"Ke1 Nb1 ke8 qd8", true, "0-1",
         "Ο χρόνος των άσπρων τελείωσε! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"},
    };
    for (const auto& r : rows) {
        start(TimeControl::suddenDeath(1));
        asked.clear();
        ASSERT_TRUE(Arrange(board(), r.pieces, r.whiteToMove));
        game.followShownPosition();
        clock.now += 59s;
        game.checkTime();
        EXPECT_FALSE(game.end().over()) << r.pieces;
        clock.now += 1s;
        game.checkTime();
        EXPECT_EQ(game.end().reason, GameEnd::Reason::Time) << r.pieces;
        EXPECT_EQ(game.end().result, r.result) << r.pieces;
        EXPECT_EQ(asked, std::vector<std::string>{r.question}) << r.pieces;
        EXPECT_FALSE(game.clocks().anyRunning());
        game.checkTime();
        EXPECT_EQ(asked.size(), 1u) << "asked once";
    }
    // The PGN says how it ended.
    const std::string pgn = game.pgnText(2026, 12, 31);
    EXPECT_NE(pgn.find("[Result \"0-1\"]"), std::string::npos) << pgn;
    EXPECT_NE(pgn.find("[Termination \"time forfeit\"]"), std::string::npos) << pgn;
}

TEST_F(TimedGameTest, AMateAfterTheFlagFellIsNoWin) {
    start(TimeControl::suddenDeath(1));
    ASSERT_TRUE(Arrange(board(), "Kb6 Qc1 ka8", true));
    game.followShownPosition();
    clock.now += 61s;
    // The move comes before anything looked at the clock.
    log.clear();
    ASSERT_TRUE(board().Move(C1, C8));
    EXPECT_TRUE(log.ends.empty()) << "no mate";
    EXPECT_TRUE(asked.empty()) << "not asked inside the move's events";
    game.checkTime();
    EXPECT_EQ(game.end().reason, GameEnd::Reason::Time);
    EXPECT_EQ(game.end().result, "1/2-1/2") << "Black's bare king cannot mate";
    ASSERT_EQ(log.ends.size(), 1u);
    EXPECT_EQ(log.ends[0].reason, GameEnd::Reason::Time);
}

TEST_F(TimedGameTest, TakingBackRestoresTheClocksOfThePositionReturnedTo) {
    start(Blitz);
    clock.now += 10s;
    board().Move(E2, E4); // white 172 s
    clock.now += 20s;
    board().Move(E7, E5); // black 162 s
    clock.now += 30s;
    board().Move(G1, F3); // white 144 s
    clock.now += 4s;      // black thinking: 158 s
    ASSERT_TRUE(game.stepBack());
    EXPECT_EQ(left(true), 172000);
    EXPECT_EQ(left(false), 162000);
    EXPECT_TRUE(game.clocks().white().isRunning()) << "white to move again";
    clock.now += 6s;
    EXPECT_EQ(left(true), 166000);

    // Back at the end, the live clocks come back, the time away charged to
    // the side to move there.
    game.goToEnd();
    EXPECT_EQ(left(true), 144000);
    EXPECT_EQ(left(false), 152000);

    // A move from an earlier position plays on from its clocks.
    ASSERT_TRUE(game.stepBack());
    clock.now += 3s;
    ASSERT_TRUE(board().Move(D2, D4));
    EXPECT_EQ(left(true), 171000);
    EXPECT_EQ(left(false), 162000);
    EXPECT_TRUE(game.clocks().black().isRunning());
}

TEST_F(TimedGameTest, APauseHoldsTheCountdown) {
    start(TimeControl::suddenDeath(5));
    clock.now += 10s;
    game.clocks().pause();
    clock.now += 600s;
    game.checkTime();
    EXPECT_FALSE(game.end().over());
    EXPECT_EQ(left(true), 290000);
    // A move made meanwhile (the computer's) starts no clock before the end
    // of the pause.
    board().Move(E2, E4);
    clock.now += 5s;
    EXPECT_FALSE(game.clocks().anyRunning());
    EXPECT_EQ(left(false), 300000);
    game.clocks().resume();
    clock.now += 1s;
    EXPECT_EQ(left(true), 290000);
    EXPECT_EQ(left(false), 299000);
}

TEST_F(TimedGameTest, ANewTimeControlWaitsForTheNextGameOnceMovesWereMade) {
    start(TimeControl::none());
    board().Move(E2, E4);
    game.setTimeControl(Blitz);
    EXPECT_FALSE(game.clocks().limited());
    EXPECT_EQ(game.timeControl(), Blitz);
    game.newGame();
    EXPECT_TRUE(game.clocks().limited());
    EXPECT_EQ(left(true), 180000);
    // Without a limit nothing falls and the players are told so.
    game.setTimeControl(TimeControl::none());
    EXPECT_FALSE(game.timeLeft().limited);
    clock.now += 10h;
    game.checkTime();
    EXPECT_FALSE(game.end().over());
}

TEST_F(TimedGameTest, TheComputerPlaysOnItsClockAndNoMoreOnceItsFlagFell) {
    for (int depth : {0, 3}) {
        start(Blitz);
        game.setPlayer(false, Player::builtInEngine(depth));
        EXPECT_EQ(game.player(false), Player::builtInEngine(depth));
        ASSERT_TRUE(board().Move(E2, E4));
        clock.now += 1s;
        ASSERT_TRUE(computerAnswers()) << depth;
        EXPECT_EQ(left(false), 181000) << depth;
        EXPECT_TRUE(game.clocks().white().isRunning());
    }
    // At the deepest level the clock alone ends the search, below it the
    // depth: with 2 s left a king and pawn ending goes deeper than 5.
    for (int depth : {4, Game::ClockDepth}) {
        start(TimeControl::suddenDeath(1));
        ASSERT_TRUE(Arrange(board(), "Ke1 Pa2 ke8", false));
        game.followShownPosition();
        clock.now += 58s;
        game.setPlayer(false, Player::builtInEngine(depth));
        ASSERT_TRUE(computerAnswers()) << depth;
        const int reached = board().Thread()->Engine().CompletedDepth();
        if (depth == 4)
            EXPECT_EQ(reached, 4);
        else
            EXPECT_GT(reached, Game::ClockDepth);
    }
    // Black's flag falls while it thinks: its move is never played.
    start(TimeControl::suddenDeath(1));
    game.setPlayer(false, Player::builtInEngine(3));
    ASSERT_TRUE(board().Move(E2, E4));
    clock.now += 61s;
    game.checkTime();
    EXPECT_EQ(game.end().result, "1-0");
    queue.PumpFor(200ms);
    EXPECT_FALSE(board().Thinking());
    EXPECT_EQ(game.lineCount(), 1);
}

} // namespace
