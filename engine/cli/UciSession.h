#pragma once
// The UCI conversation: reads commands, keeps the position and the game that
// led to it, and runs each search on a thread of its own so that "stop",
// "isready", a new "position" and the clock are heard while it runs.

#include "engine/ChessEngine.h"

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

namespace skaki {

class UciSession {
public:
    UciSession(std::istream& in, std::ostream& out);
    ~UciSession();
    UciSession(const UciSession&) = delete;
    UciSession& operator=(const UciSession&) = delete;

    // Answers commands until "quit" or the end of the input, which counts
    // as "quit": a GUI that died must not leave a search running.
    void Run();
    // One command line; false after "quit".
    bool Handle(const std::string& line);
    // Waits for a search with an end of its own (an infinite one is
    // stopped), for callers that feed commands by Handle.
    void FinishSearch();

    // The deepest level; it caps nothing the engine can reach. Level 0 is
    // the beginner's (BeginnerLevel).
    static constexpr int MaxLevel = 20;
    static constexpr int BeginnerLevel = 0;
    // The game's own default depth: a search given nothing to end it
    // (no clock of its own, no depth, nodes or mate) goes this deep.
    static constexpr int NormalDepth = 4;
    // The playing levels UCI_Elo chooses from, weakest first, with the
    // rating measured for each.
    struct EloLevel {
        int Level;
        int Elo;
    };
    static const EloLevel EloLevels[];
    static const int EloLevelCount;

private:
    using Clock = std::chrono::steady_clock;
    struct Limits {
        int Depth = ChessEngine::MaxPly - 1;
        std::int64_t HardMs = -1; // stop the search here; -1: no clock
        std::int64_t SoftMs = -1; // start no further iteration after this
        std::uint64_t Nodes = 0;  // 0: no limit
        int Mate = 0;             // stop at a proven mate in this many moves
        bool Infinite = false;    // answer only after "stop"
        bool Beginner = false;    // the beginner's pick instead of a search
    };

    void Send(const std::string& line);
    void SendOptions();
    void SetOption(const std::vector<std::string>& words);
    int Level() const; // the depth cap from Level or UCI_Elo

    // UciSessionPosition.cpp
    void Position(const std::vector<std::string>& words);

    // UciSessionGo.cpp
    void Go(const std::vector<std::string>& words);
    void ParseGo(const std::vector<std::string>& words, Limits& limits);
    void StopSearch();
    void SearchBody(Limits limits);
    void Watch(Limits limits); // the clock and the progress lines
    void SendProgress();
    static void OnIteration(void* context, const ChessEngine& engine);
    std::int64_t ElapsedMs() const;

    std::istream& m_in;
    std::ostream& m_out;
    std::mutex m_outLock;

    std::atomic<bool> m_stop{false};
    std::atomic<int> m_depth{1};
    std::unique_ptr<ChessEngine> m_engine;
    // The game's positions since its last capture or pawn move, the
    // current one left out, and its fifty-move count (SetGameHistory).
    std::vector<std::uint64_t> m_gameKeys;
    int m_halfMoves = 0;
    std::vector<std::uint32_t> m_rootMoves; // of the running search
    ChessEngine::Progress m_progress;
    std::thread m_search;
    bool m_infinite = false; // of the search running on m_search

    // Options.
    int m_level = MaxLevel;
    bool m_limitStrength = false;
    int m_elo = 0; // set in the constructor: the weakest level's rating
    std::int64_t m_overheadMs; // Move Overhead
    std::uint64_t m_random;    // the beginner's picks

    // Shared between the search thread, its clock and "stop".
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_searchDone = false;
    bool m_stopAsked = false;
    Clock::time_point m_lastInfo; // the last line sent about the search

    // Written by the search thread only (and before it starts).
    Clock::time_point m_start;
    Limits m_limits;
    std::uint32_t m_bestMove = 0;
};

} // namespace skaki
