// Many fast start, cancel and restart cycles and boards destroyed in the
// middle of a search: no stale move, no deadlock, nothing left behind.

#include "tests/engine/thread/TestBoard.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace skaki;

using namespace std::chrono_literals;

namespace {

void Pause(std::mt19937& random, int maxMicroseconds) {
    const int us = std::uniform_int_distribution<int>(0, maxMicroseconds)(random);
    if (us > 0) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

TEST(Stress, CancelRestartCyclesNeverPlayAStaleMove) {
    GuiQueue gui;
    TestBoard board(gui);
    board.set_ComputerPlaysWhite(true);
    std::mt19937 random(7);
    int stale = 0;
    for (int cycle = 0; cycle < 2000; ++cycle) {
        // Every task run here was posted before the last cancel: a move
        // among them is stale, and the message restarts the engine.
        board.set_SearchDepth(cycle % 2 == 0 ? 1 : 5);
        gui.RunPending();
        if (cycle % 2 == 0) {
            // A search that finishes and posts its move before the cancel.
            if (board.Thinking() && WaitFor([&] { return gui.Size() > 0; }, 2s)) ++stale;
        } else {
            Pause(random, 300); // cancelled somewhere inside the search
        }
        board.CancelThinking();
        ASSERT_FALSE(board.Thinking()) << "cycle " << cycle;
    }
    gui.RunPending(); // a last round of stale moves, and one more restart
    board.CancelThinking();
    gui.Clear();
    EXPECT_EQ(board.Moves, 0);
    EXPECT_EQ(board.Refused, 0);
    EXPECT_TRUE(board.WhiteToMove());
    EXPECT_GT(stale, 100) << "the stale-move path was hardly exercised";
}

TEST(Stress, BoardsDestroyedWhileTheyThinkOrDeliver) {
    GuiQueue gui;
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i) {
        auto board = std::make_unique<TestBoard>(gui);
        board->set_SearchDepth(i % 3 == 0 ? 1 : 7);
        board->set_ComputerPlaysWhite(true);
        board->WakeComputer();
        if (i % 3 == 0)
            WaitFor([&] { return gui.Size() > 1; }, 2s); // its move is posted
        else
            Pause(random, 500);
        if (i % 5 == 0) board->set_ThinkingPriority(tpIdle);
        board.reset();
        gui.RunPending(); // moves and messages for a board that is gone
    }
    // The threads end by themselves once told; nothing waits for them.
    EXPECT_TRUE(WaitFor([] { return ChessThread::Running() == 0; }, 30s));
    gui.Clear();
}

TEST(Stress, ComputerGamesInterruptedByNewGames) {
    GuiQueue gui;
    TestBoard board(gui);
    board.set_SearchDepth(2);
    board.set_ComputerPlaysWhite(true);
    board.set_ComputerPlaysBlack(true);
    std::mt19937 random(3);
    for (int round = 0; round < 100; ++round) {
        const auto until =
            std::chrono::steady_clock::now() +
            std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random));
        gui.PumpUntil([&] { return std::chrono::steady_clock::now() >= until; }, 50ms);
        board.NewGame();
        ASSERT_FALSE(board.Thinking());
        ASSERT_EQ(board.CurrentMove(), 1);
        ASSERT_TRUE(board.WhiteToMove());
    }
    gui.Clear();
    EXPECT_EQ(board.Refused, 0);
}

} // namespace
