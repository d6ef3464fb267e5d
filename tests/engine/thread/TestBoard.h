#pragma once
// A computer board for the tests: its GUI thread is a GuiQueue that the test
// pumps, and it counts what the game tells it.

#include "engine/ChessThread.h"
#include "engine/ComputerBoard.h"
#include "tests/engine/thread/GuiQueue.h"

#include <chrono>
#include <string>
#include <thread>

namespace skaki {}
using namespace skaki;

class TestBoard : public ComputerBoard {
public:
    explicit TestBoard(GuiQueue& queue) : ComputerBoard(queue.Poster()) {
        OnLegalMove = [this](BoardModel*, Square, Square) { ++Moves; };
        OnMate = [this](BoardModel*, Square, Square) { Over = "mate"; };
        OnStaleMate = [this](BoardModel*, Square, Square) { Over = "stalemate"; };
        OnThreefoldPosition = [this](BoardModel*) { Over = "threefold"; };
    }

    void EngineMoveRefused() override { ++Refused; }

    ChessThread& Engine() { return *Thread(); }

    int Moves = 0;
    int Refused = 0;
    std::string Over; // how the game ended, empty while it goes on
};

// Waits, without pumping, for something another thread brings about.
template <class Pred>
bool WaitFor(Pred done, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}
