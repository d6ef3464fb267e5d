#pragma once
// A Game for the tests: its GUI thread is a queue the test pumps, its clocks
// read a time the test moves by hand, and a listener writes down what the
// game tells.

#include "game/Game.h"
#include "game/GameListener.h"
#include "tests/engine/thread/GuiQueue.h"
#include "tests/rules/ModelFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace skaki {}
using namespace skaki;

// A steady clock moved by hand.
struct FakeClock {
    Chronometer::Clock::time_point now{std::chrono::hours(1000)};
    Chronometer::TimeSource Source() {
        return [this] { return now; };
    }
};

// Everything the game tells, in order, as short words; the sounds apart.
struct GameLog : GameListener {
    std::vector<std::string> events;
    std::vector<std::string> sounds;
    std::vector<GameEnd> ends;
    std::vector<std::string> messages;

    void moveMade(Square, Square) override { events.push_back("move"); }
    void announce(const std::vector<std::string>& files) override {
        sounds.insert(sounds.end(), files.begin(), files.end());
    }
    void recordChanged() override { events.push_back("record"); }
    void positionShown() override { events.push_back("shown"); }
    void clocksChanged() override { events.push_back("clocks"); }
    void gameEnded(const GameEnd& end) override { ends.push_back(end); }
    void message(const std::string& text) override { messages.push_back(text); }
    void clear() {
        events.clear();
        sounds.clear();
        ends.clear();
        messages.clear();
    }
};

class GameTest : public ::testing::Test {
protected:
    GameTest() {
        game.addListener(&log);
        // Two users unless a test gives a side to the engine.
        game.setPlayer(false, Player::user());
    }
    ~GameTest() override { game.removeListener(&log); }

    ComputerBoard& board() { return game.board(); }
    // The half-moves from the record's start to the position shown.
    int shownHalfMove() {
        return BoardModel::HalfMoveIndex(board().CurrentMove(), board().WhiteToMove()) -
               BoardModel::HalfMoveIndex(board().FirstMove, board().FirstWhiteToMove);
    }
    // Runs the GUI thread's tasks until the engine has answered.
    bool computerAnswers() {
        return queue.PumpUntil([&] {
            const bool computerToMove =
                board().WhiteToMove() ? board().ComputerPlaysWhite() : board().ComputerPlaysBlack();
            return !board().Thinking() && !computerToMove;
        });
    }

    GuiQueue queue;
    FakeClock clock;
    Game game{queue.Poster(), clock.Source()};
    GameLog log;
};
