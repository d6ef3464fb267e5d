#pragma once
// The engine thread of one board: sleeps until the board asks for a move,
// searches a fresh copy of the board's position and hands the best move back
// on the GUI thread, through the same Move a user's drop goes through.

#include "engine/ChessEngine.h"
#include "engine/TimeManager.h"
#include "rules/ChessTypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace skaki {

class ChessThread : public std::enable_shared_from_this<ChessThread> {
public:
    using Task = std::function<void()>;
    using PostToGuiThread = std::function<void(Task)>;
    // promotion: the piece the search chose for a pawn reaching the last
    // rank, "n", "b", "r" or "q"; '\0' for every other move.
    using MoveCallbackType = std::function<bool(Square oldSq, Square newSq, char promotion)>;

    // The references point into the owning board and are read live; they are
    // never used again once the board has let go of the thread (Detach).
    ChessThread(const char* PosBuf, const std::atomic<bool>& WhiteToMove,
                const std::atomic<Square>& EnPassant,
                const std::atomic<CanStillCastle>& CastlingAllowed, std::atomic<bool>& Thinking,
                const std::atomic<int>& SearchDepth, MoveCallbackType MoveCallback,
                PostToGuiThread post);
    ~ChessThread();
    ChessThread(const ChessThread&) = delete;
    ChessThread& operator=(const ChessThread&) = delete;

    // Starts the thread body; the thread keeps the object alive until it ends.
    static void Start(const std::shared_ptr<ChessThread>& thread);

    // GUI thread. Tells the thread that Thinking has just become true.
    void Wake();
    // GUI thread. Stops a running search, drops a finished search's move that
    // is still on its way, and returns once the engine is idle with Thinking
    // false.
    void AbortSearch();
    // GUI thread. The two sides' clocks as they stand now; a search for a
    // side with a limit ends within its time share, counted from this call,
    // and plays the best move found so far. byClockAlone: such a search
    // goes as deep as its time share lets it, past SearchDepth.
    void SetClocks(const SideClock& white, const SideClock& black, bool byClockAlone = false);
    // GUI thread. The beginner's level instead of the search to SearchDepth.
    void SetBeginner(bool beginner);
    bool Beginner() const { return m_beginner.load(); }
    // GUI thread (run through the posted delivery task). Plays the move.
    void DeliverMove(Square oldSq, Square newSq, char promotion = '\0');
    // Any thread. Asks the thread to end; does not wait. A running search is
    // told to give up.
    void Terminate();
    // GUI thread, from the owning board's destructor: Terminate, then wait
    // only until a running search has let go of the board's fields (a few
    // milliseconds), so the thread never reads or posts for a dead board.
    void Detach();

    // Applies the priority to the thread (now, or when it starts). Returns
    // false when the system refused it (raising needs privileges on Linux).
    bool SetPriority(TThreadPriority priority);
    // The nice value a priority stands for, counted from the level of the
    // thread that created this one (tpNormal: the same level, never higher).
    int NiceValue(TThreadPriority priority) const;
    // The kernel's id of the running thread, 0 before it starts and after it ends.
    int NativeId() const;

    // Hooks the board fills; called on the GUI thread while it is attached.
    MoveCallbackType MoveCallback;
    std::function<void()> OnMoveRefused;
    std::function<void()> OnTerminate;

    // Figures for tests and measuring programs.
    std::uint64_t SearchesStarted() const { return m_searches.load(); }
    std::uint64_t MovesDelivered() const { return m_delivered.load(); }
    bool Ended() const { return m_ended.load(); }
    // The search's storage; touch it only while the engine is idle.
    ChessEngine& Engine() { return m_engine; }
    // Engine threads whose body has not yet returned, over the whole process.
    static int Running() { return m_running.load(); }

private:
    void Execute();
    void CopyPosition();
    // The engine thread's move of the copied position.
    std::uint32_t FindMove(bool byClockAlone);
    std::uint32_t AnyLegalMove();
    void ApplyPriorityLocked(); // m_lock held, engine thread known
    bool IsCurrent(std::uint64_t generation) const;

    ChessEngine m_engine;
    std::atomic<bool> StopRequest{false};
    std::atomic<bool> m_beginner{false};

    const char* m_posBuf;
    const std::atomic<bool>& m_whiteToMove;
    const std::atomic<Square>& m_enPassant;
    const std::atomic<CanStillCastle>& m_castlingAllowed;
    std::atomic<bool>& m_thinking;
    const std::atomic<int>& m_searchDepth;
    PostToGuiThread m_post;

    // Protocol state, guarded by m_lock; m_wakeUp wakes the engine thread and
    // m_idle the GUI thread waiting in AbortSearch or Detach.
    mutable std::mutex m_lock;
    std::condition_variable m_wakeUp;
    std::condition_variable m_idle;
    bool m_terminated = false;
    bool m_attached = true;
    bool m_requested = false;
    bool m_searching = false;
    // Raised by every AbortSearch; a delivery made for an older value is stale.
    std::uint64_t m_generation = 0;
    SideClock m_clocks[2]; // white, black
    ChessEngine::Clock::time_point m_clocksSince{};
    bool m_byClockAlone = false;
    std::uint64_t m_random;
    int m_tid = 0;
    int m_baseNice = 0;
    TThreadPriority m_priority = tpLower;

    std::atomic<std::uint64_t> m_searches{0};
    std::atomic<std::uint64_t> m_delivered{0};
    std::atomic<bool> m_ended{false};
    static std::atomic<int> m_running;
};

} // namespace skaki
