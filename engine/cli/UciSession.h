#pragma once
// The UCI conversation: reads commands, keeps the position, and runs each
// search on a thread of its own so that "stop" and the clock can end it.

#include "ChessEngine.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class UciSession {
public:
    UciSession(std::istream& in, std::ostream& out);
    ~UciSession();
    UciSession(const UciSession&) = delete;
    UciSession& operator=(const UciSession&) = delete;

    // Answers commands until "quit" or the end of the input.
    void Run();
    // One command line; false after "quit".
    bool Handle(const std::string& line);

private:
    struct Limits {
        int Depth = ChessEngine::MaxPly - 1;
        std::int64_t HardMs = -1; // stop the search here; -1: no clock
        std::int64_t SoftMs = -1; // start no further iteration after this
        bool Infinite = false;    // answer only after "stop"
    };

    void Send(const std::string& line);
    void Position(const std::vector<std::string>& words);
    void Go(const std::vector<std::string>& words);
    void StopSearch();
    void FinishSearch();
    void SearchBody(Limits limits);
    static void OnIteration(void* context, const ChessEngine& engine);
    std::int64_t ElapsedMs() const;

    std::istream& FIn;
    std::ostream& FOut;
    std::mutex FOutLock;

    std::atomic<bool> FStop{false};
    std::atomic<int> FDepth{1};
    std::unique_ptr<ChessEngine> FEngine;
    std::thread FSearch;
    bool FInfinite = false; // of the search running on FSearch

    // Shared between the search thread, its clock and "stop".
    std::mutex FLock;
    std::condition_variable FWake;
    bool FSearchDone = false;
    bool FStopAsked = false;

    // Written by the search thread only.
    std::chrono::steady_clock::time_point FStart;
    Limits FLimits;
    std::uint32_t FBestMove = 0;
};
