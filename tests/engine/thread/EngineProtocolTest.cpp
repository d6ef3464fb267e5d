// How a board and its engine thread meet: when a search starts, how it is
// stopped, and what reaches the board afterwards.

#include "tests/engine/thread/TestBoard.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/resource.h>

using namespace skaki;

using namespace std::chrono_literals;

namespace {

// White to move and mated (1. f3 e5 2. g4 Qh4#).
constexpr char FoolsMate[] = "rnb kbnr"
                             "pppp ppp"
                             "        "
                             "    p   "
                             "      Pq"
                             "     P  "
                             "PPPPP  P"
                             "RNBQKBNR";
// Black to move and stalemated: Ka8 against Qb6.
constexpr char Stalemate[] = "k       "
                             "        "
                             " Q      "
                             "        "
                             "        "
                             "        "
                             "        "
                             "       K";

// Depth is held to 1 through 10, so -5 reads back as 1 and 1000 as 10. Priority has only an upper
// bound: anything above tpNormal becomes tpNormal, and lower levels pass unchanged.
TEST(EngineThread, SettersClampDepthAndPriority) {
    GuiQueue gui;
    TestBoard board(gui);
    const struct {
        int written, read;
    } depths[] = {{0, 1}, {-5, 1}, {1, 1}, {10, 10}, {11, 10}, {1000, 10}};
    for (const auto& row : depths) {
        board.set_SearchDepth(row.written);
        EXPECT_EQ(board.SearchDepth(), row.read) << "written " << row.written;
    }
    const struct {
        TThreadPriority written, read;
    } priorities[] = {{tpTimeCritical, tpNormal}, {tpHighest, tpNormal}, {tpHigher, tpNormal},
                      {tpNormal, tpNormal},       {tpLower, tpLower},    {tpIdle, tpIdle}};
    for (const auto& row : priorities) {
        board.set_ThinkingPriority(row.written);
        EXPECT_EQ(board.ThinkingPriority(), row.read) << "written " << int(row.written);
    }
}

TEST(EngineThread, PriorityReachesTheEngineThread) {
    GuiQueue gui;
    TestBoard board(gui);
    // The id is 0 until the thread is running. It must not be used before that, because
    // getpriority takes 0 to mean the caller and would report the GUI thread's level.
    ASSERT_TRUE(WaitFor([&] { return board.Engine().NativeId() != 0; }));
    const int tid = board.Engine().NativeId();
    // No priority has been set yet, so this is the level a new board gives its engine. Linux keeps
    // nice values per thread, which is why a thread id works here.
    EXPECT_EQ(getpriority(PRIO_PROCESS, tid), board.Engine().NiceValue(tpLower));

    // Lowering is always allowed; the GUI thread keeps its own level.
    const int guiNice = getpriority(PRIO_PROCESS, 0);
    // The levels go downwards, so no step needs the right to raise a priority, and the thread is
    // left at tpIdle for the check at the end.
    for (TThreadPriority p : {tpLowest, tpIdle}) {
        board.set_ThinkingPriority(p);
        EXPECT_EQ(getpriority(PRIO_PROCESS, tid), board.Engine().NiceValue(p));
    }
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), guiNice);

    // Raising needs privileges: either it happens or the thread stays low.
    const bool raised = board.Engine().SetPriority(tpNormal);
    EXPECT_EQ(getpriority(PRIO_PROCESS, tid), raised ? guiNice : board.Engine().NiceValue(tpIdle));
}

TEST(EngineThread, WakingWithoutAComputerSideStartsNothing) {
    GuiQueue gui;
    TestBoard board(gui);
    board.WakeComputer(); // no side is the computer's
    // Pumping gives a wrongly posted search the chance to show itself; without it the checks below
    // could pass too early.
    gui.PumpFor(50ms);
    EXPECT_FALSE(board.Thinking());
    EXPECT_EQ(board.Engine().SearchesStarted(), 0u);
}

TEST(EngineThread, MoveNowWithoutLegalMoveStartsNothing) {
    const struct {
        const char* name;
        const char* position;
        bool whiteToMove;
    } rows[] = {{"mate", FoolsMate, true}, {"stalemate", Stalemate, false}};
    for (const auto& row : rows) {
        GuiQueue gui;
        TestBoard board(gui);
        // A position is 64 characters, rank 8 first and a to h within each rank, with a space for
        // an empty square and capitals for White.
        board.set_PosStr(row.position);
        board.set_WhiteToMove(row.whiteToMove);
        // Both sides are the computer's, so the lack of a legal move is the only thing left to
        // keep a search from starting.
        board.set_ComputerPlaysWhite(true);
        board.set_ComputerPlaysBlack(true);
        board.MoveNow();
        // Looked at before any pumping, so this covers MoveNow itself; the check after the pump
        // covers the wake-ups the setters posted.
        EXPECT_FALSE(board.Thinking()) << row.name;
        gui.PumpFor(50ms); // the posted messages find nothing to do either
        EXPECT_FALSE(board.Thinking()) << row.name;
        EXPECT_EQ(board.Engine().SearchesStarted(), 0u) << row.name;
    }
}

TEST(EngineThread, ComputerAnswersTheUsersMove) {
    GuiQueue gui;
    TestBoard board(gui);
    board.set_SearchDepth(2);
    board.set_ComputerPlaysBlack(true);
    ASSERT_TRUE(board.Move(E2, E4));
    // Move starts the search before it returns. Thinking then stays true until the answer is
    // delivered from the queue, so the refusal below does not depend on how fast the engine is.
    EXPECT_TRUE(board.Thinking());
    EXPECT_FALSE(board.Move(D2, D4)) << "the user may not move while the engine thinks";
    // Moves counts both sides: the user's e2e4 and the engine's reply make 2.
    ASSERT_TRUE(gui.PumpUntil([&] { return board.Moves == 2; }));
    EXPECT_FALSE(board.Thinking());
    EXPECT_TRUE(board.WhiteToMove());
    // A second delivery or a needless new search would turn up in this extra time; it is White's
    // turn and White is the user's.
    gui.PumpFor(30ms);
    EXPECT_EQ(board.Moves, 2);
    EXPECT_EQ(board.Engine().SearchesStarted(), 1u);
    EXPECT_EQ(board.Refused, 0);
}

TEST(EngineThread, StopDeliversNothingAndTheNextMessageRestarts) {
    GuiQueue gui;
    TestBoard board(gui);
    // Depth 10 is meant to keep the search busy until the cancel arrives.
    board.set_SearchDepth(10);
    board.set_ComputerPlaysBlack(true);
    ASSERT_TRUE(board.Move(E2, E4));
    // Thinking is already true after Move, but the count of started searches may lag behind it, so
    // it is waited for.
    ASSERT_TRUE(WaitFor([&] { return board.Engine().SearchesStarted() == 1; }));

    board.CancelThinking();
    EXPECT_FALSE(board.Thinking());
    EXPECT_TRUE(board.Engine().Engine().Stopped()) << "the search gave up";
    EXPECT_FALSE(board.WhiteToMove());
    EXPECT_EQ(board.Moves, 1);

    // Black is still the computer's: the message CancelThinking asked for
    // starts a fresh search, which now plays.
    board.set_SearchDepth(1);
    ASSERT_TRUE(gui.PumpUntil([&] { return board.Moves == 2; }));
    EXPECT_EQ(board.Engine().SearchesStarted(), 2u);
    EXPECT_TRUE(board.WhiteToMove());
}

TEST(EngineThread, CancelReturnsAtOnceFromACrowdedCaptureSearch) {
    GuiQueue gui;
    TestBoard board(gui);
    // Sixteen pieces a side with queens in place of all pawns, 16 + 32 + 16 characters in all. The
    // many captures open to both sides make the capture search very long even at depth 3.
    board.set_PosStr("rnbqkbnrqqqqqqqq" + std::string(32, ' ') + "QQQQQQQQRNBQKBNR");
    board.set_SearchDepth(3);
    board.set_ComputerPlaysWhite(true);
    gui.RunPending(); // the setter's message starts the search
    ASSERT_TRUE(WaitFor([&] { return board.Engine().SearchesStarted() == 1; }));
    std::this_thread::sleep_for(100ms); // deep inside the first root move's captures

    // The steady clock is used because a change of the system time cannot distort the measured
    // wait.
    const auto cancelled = std::chrono::steady_clock::now();
    board.CancelThinking();
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 1s) << "a bound only a hang exceeds";
    EXPECT_FALSE(board.Thinking());
    EXPECT_TRUE(board.Engine().Engine().Stopped());
    EXPECT_EQ(board.Moves, 0);
    // With the side given back to the user, the wake-up left by the cancel has nobody to play for.
    board.set_ComputerPlaysWhite(false);
}

TEST(EngineThread, CancelDropsAFinishedSearchsMoveStillOnItsWay) {
    GuiQueue gui;
    TestBoard board(gui);
    board.set_SearchDepth(1);
    board.set_ComputerPlaysBlack(true);
    // Running the message now also empties the queue; left there, it would satisfy the Size check
    // below before the search had ended.
    gui.RunPending(); // the setter's message: white to move, nothing starts
    ASSERT_TRUE(board.Move(E2, E4));
    // The search ends and posts its move; nobody pumps yet.
    ASSERT_TRUE(WaitFor([&] { return gui.Size() > 0; }));
    // A finished search still counts as thinking while its move waits in the queue.
    EXPECT_TRUE(board.Thinking());

    // Stopping the engine is not enough here, since the move is already queued. It has to be
    // dropped when its message runs, or Moves would reach 2.
    board.set_ComputerPlaysBlack(false); // cancels
    EXPECT_FALSE(board.Thinking());
    gui.PumpFor(50ms);
    EXPECT_EQ(board.Moves, 1) << "the stale move was played";
    EXPECT_FALSE(board.WhiteToMove());
    EXPECT_EQ(board.Engine().SearchesStarted(), 1u);
}

// Every operation leaves White to move and White the computer's, so after the cancel there is
// still a move to make and the wake-up must lead to a second search.
TEST(EngineThread, OperationsThatCancelOnlyPostponeTheComputersMove) {
    const struct {
        const char* name;
        std::function<void(TestBoard&)> operation;
    } rows[] = {
        {"stop command", [](TestBoard& b) { b.CancelThinking(); }},
        {"new game", [](TestBoard& b) { b.NewGame(); }},
        {"position", [](TestBoard& b) { b.set_PosStr(InitialPosition); }},
        {"side to move", [](TestBoard& b) { b.set_WhiteToMove(true); }},
    };
    for (const auto& row : rows) {
        GuiQueue gui;
        TestBoard board(gui);
        board.set_SearchDepth(10);
        board.set_ComputerPlaysWhite(true);
        gui.RunPending(); // the setter's message starts the search
        ASSERT_TRUE(WaitFor([&] { return board.Engine().SearchesStarted() == 1; })) << row.name;
        // Lowered first so that the restarted search is short. Should the running one end early
        // because of it, its move stays queued, as nothing is pumped before the operation cancels
        // it.
        board.set_SearchDepth(1);
        row.operation(board);
        EXPECT_FALSE(board.Thinking()) << row.name;
        EXPECT_EQ(board.Moves, 0) << row.name;
        // Nobody touches the board: the engine starts again by itself.
        ASSERT_TRUE(gui.PumpUntil([&] { return board.Moves == 1; })) << row.name;
        EXPECT_EQ(board.Engine().SearchesStarted(), 2u) << row.name;
        // One move and no more: Black is the user's, so the engine rests after playing for White.
        EXPECT_FALSE(board.WhiteToMove()) << row.name;
    }
}

TEST(EngineThread, SwitchingASideOnStartsAtTheNextMessage) {
    GuiQueue gui;
    TestBoard board(gui);
    board.set_SearchDepth(1);
    // Neither side is the computer's yet, so this move starts no search and leaves Black to move.
    ASSERT_TRUE(board.Move(E2, E4));
    board.set_ComputerPlaysBlack(true);
    EXPECT_FALSE(board.Thinking()) << "the setter itself must not start the engine";
    // Time passes without pumping, which shows that the wake-up waits for the GUI queue and that
    // no other thread acts on it.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(board.Engine().SearchesStarted(), 0u);

    ASSERT_TRUE(gui.PumpUntil([&] { return board.Moves == 2; }));
    EXPECT_EQ(board.Engine().SearchesStarted(), 1u);
}

TEST(EngineThread, SwitchingTheSideOffDuringASearchStopsForGood) {
    GuiQueue gui;
    TestBoard board(gui);
    board.set_SearchDepth(10);
    board.set_ComputerPlaysBlack(true);
    ASSERT_TRUE(board.Move(E2, E4));
    ASSERT_TRUE(WaitFor([&] { return board.Engine().SearchesStarted() == 1; }));
    // Unlike a plain cancel, this also takes away the reason to restart, so the pumping below must
    // not bring a second search.
    board.set_ComputerPlaysBlack(false);
    EXPECT_FALSE(board.Thinking());
    gui.PumpFor(50ms);
    EXPECT_EQ(board.Engine().SearchesStarted(), 1u);
    EXPECT_EQ(board.Moves, 1);
    EXPECT_TRUE(board.Move(E7, E5)) << "the user plays black now";
}

// Lowers the board's depth as iteration 4 ends; the engine reads the depth
// only between iterations, so this is the same as lowering it during 4.
void LowerDepthAfterFour(void* board, const ChessEngine& engine) {
    // The pointer must be the TestBoard given to SetIterationHook, as the cast cannot check it.
    // Ends of other iterations change nothing.
    if (engine.CompletedDepth() == 4) static_cast<TestBoard*>(board)->set_SearchDepth(2);
}

TEST(EngineThread, LoweringTheDepthFinishesTheRunningIteration) {
    GuiQueue gui;
    TestBoard board(gui);
    // The hook is set before the first move, while no search is running that could call it.
    board.Engine().Engine().SetIterationHook(&LowerDepthAfterFour, &board);
    board.set_SearchDepth(6);
    board.set_ComputerPlaysBlack(true);
    ASSERT_TRUE(board.Move(E2, E4));
    ASSERT_TRUE(gui.PumpUntil([&] { return board.Moves == 2; }));
    const ChessEngine& engine = board.Engine().Engine();
    // The limit falls from 6 to 2 when depth 4 is already complete, so the search ends with 4: it
    // neither goes on to 5 nor falls back to 2. Stopped stays false because the limit ended it,
    // not a cancel.
    EXPECT_EQ(engine.CompletedDepth(), 4);
    EXPECT_FALSE(engine.Stopped());
    EXPECT_EQ(board.SearchDepth(), 2);
}

TEST(EngineThread, RefusedDeliveryCallsTheHookOnceAndStaysIdle) {
    GuiQueue gui;
    TestBoard board(gui);
    // This stands in for a board that turns down every move the engine delivers.
    board.Engine().MoveCallback = [](Square, Square, char) { return false; };
    board.set_SearchDepth(1);
    board.set_ComputerPlaysBlack(true);
    ASSERT_TRUE(board.Move(E2, E4));
    ASSERT_TRUE(gui.PumpUntil([&] { return board.Refused > 0; }));
    // Were the side still the computer's, the unchanged position would be searched and refused
    // again during this time.
    gui.PumpFor(50ms);
    EXPECT_EQ(board.Refused, 1);
    EXPECT_FALSE(board.Thinking());
    EXPECT_EQ(board.Engine().SearchesStarted(), 1u);
    EXPECT_EQ(board.Moves, 1);
    EXPECT_FALSE(board.WhiteToMove());
    // The user takes over the side whose engine move was refused.
    EXPECT_FALSE(board.ComputerPlaysBlack());

    // Further wake-ups change nothing: with the side the user's, the refused
    // position is not searched again, so the refusal is not repeated.
    for (int i = 0; i < 3; ++i)
        board.WakeComputer();
    gui.PumpFor(30ms);
    EXPECT_EQ(board.Refused, 1);
    EXPECT_EQ(board.Engine().SearchesStarted(), 1u);
    EXPECT_FALSE(board.Thinking());

    // Given the side back, the engine plays again.
    board.Engine().MoveCallback = [&board](Square from, Square to, char) {
        return board.Move(from, to);
    };
    ASSERT_TRUE(board.Move(E7, E5)) << "the user moves for the side the computer left";
    // White is to move at this point, so the engine has to wait for d2d4 before it can answer.
    board.set_ComputerPlaysBlack(true);
    ASSERT_TRUE(board.Move(D2, D4));
    // The four moves are e2e4, e7e5, d2d4 and the engine's reply.
    ASSERT_TRUE(gui.PumpUntil([&] { return board.Moves == 4; }));
    EXPECT_EQ(board.Refused, 1);
}

TEST(EngineThread, ChangesWakeTheComputerThroughOneQueuedCall) {
    GuiQueue gui;
    TestBoard board(gui);
    board.set_SearchDepth(1);
    // Clears what the set-up posted, so that the sizes below count only the changes made here.
    gui.RunPending();
    board.NewGame();
    board.set_WhiteToMove(true);
    board.set_ComputerPlaysBlack(false);
    EXPECT_EQ(gui.Size(), 1u) << "one wake-up waits for all three changes";
    // RunPending returns how many calls it ran. This one finds no computer side and starts
    // nothing.
    EXPECT_EQ(gui.RunPending(), 1);
    EXPECT_FALSE(board.Thinking());

    board.set_ComputerPlaysWhite(true);
    EXPECT_FALSE(board.Thinking()) << "the computer starts from the queue, not inside the setter";
    EXPECT_EQ(gui.Size(), 1u);
    EXPECT_EQ(gui.RunPending(), 1);
    EXPECT_TRUE(board.Thinking());
    ASSERT_TRUE(gui.PumpUntil([&] { return board.Moves == 1; }));

    // After a wake-up has run, the next change posts another.
    board.set_ComputerPlaysWhite(false);
    // If running a wake-up did not make room for the next one, this change would post nothing and
    // the computer would miss it.
    EXPECT_EQ(gui.Size(), 1u);
    gui.RunPending();
}

TEST(EngineThread, WakeUpForAGoneBoardDoesNothing) {
    // The queue is declared outside the block so that it outlives the board and still holds the
    // board's wake-up.
    GuiQueue gui;
    {
        TestBoard board(gui);
        board.set_ComputerPlaysWhite(true);
        ASSERT_GE(gui.Size(), 1u);
    }
    // The queued call must notice that its board is gone before using it. There is nothing to
    // compare afterwards; getting through the pump is the result.
    gui.PumpFor(20ms);
}

TEST(EngineThread, TerminateEndsAnIdleThreadAndNotifiesTheBoard) {
    GuiQueue gui;
    TestBoard board(gui);
    int finished = 0;
    // Set before Terminate, so the notice cannot come while there is no handler.
    board.Engine().OnTerminate = [&] { ++finished; };
    board.Engine().Terminate();
    // This wait does not pump, so the thread has to end without help from the GUI queue; only the
    // notice is waited for with pumping.
    ASSERT_TRUE(WaitFor([&] { return board.Engine().Ended(); }));
    ASSERT_TRUE(gui.PumpUntil([&] { return finished == 1; }));
    // The id returns to 0, so a later priority call cannot pick up the number of a thread that no
    // longer exists.
    EXPECT_EQ(board.Engine().NativeId(), 0);
}

} // namespace
