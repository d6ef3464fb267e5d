/*
 * Passes move requests and results between the GUI thread and a detached engine thread, with one
 * mutex guarding the handshake. Wake leaves a flag, Execute picks it up, copies the position,
 * searches with the mutex released and posts the move back as a task. A generation number ties
 * that task to its search, so an abort can void a move already queued. The object must be owned by
 * a shared_ptr, since both the thread and its posted tasks keep it alive. Thinking has to be true
 * before Wake and the clocks set before it, or the request is dropped or timed by old clocks.
 */
#include "engine/ChessThread.h"

#include "engine/BeginnerLevel.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace skaki {

std::atomic<int> ChessThread::m_running{0};

ChessThread::ChessThread(const char* PosBuf, const std::atomic<bool>& WhiteToMove,
                         const std::atomic<Square>& EnPassant,
                         const std::atomic<CanStillCastle>& CastlingAllowed,
                         std::atomic<bool>& Thinking, const std::atomic<int>& SearchDepth,
                         MoveCallbackType MoveCallback, PostToGuiThread post)
    : MoveCallback(std::move(MoveCallback)), m_engine(&StopRequest), m_posBuf(PosBuf),
      m_whiteToMove(WhiteToMove), m_enPassant(EnPassant), m_castlingAllowed(CastlingAllowed),
      m_thinking(Thinking), m_searchDepth(SearchDepth), m_post(std::move(post)),
      m_random(std::random_device{}()) {
    // On Linux the nice value belongs to each thread; this is the creator's.
    errno = 0;
    // -1 is a valid nice value, so only errno, cleared beforehand, tells a failure; the base then
    // stays 0.
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (errno == 0) m_baseNice = nice;
}

ChessThread::~ChessThread() = default;

void ChessThread::Start(const std::shared_ptr<ChessThread>& thread) {
    // Counted before the thread exists, so Running never misses one that has started. The counter
    // is static, which lets the thread lower it after the object is gone.
    ++m_running;
    try {
        std::thread([self = thread]() mutable {
            self->Execute();
            self.reset(); // the last owner may be this thread: free before counting out
            --m_running;
        }).detach();
    } catch (...) {
        --m_running; // no thread could be made; the board's constructor fails
        throw;
    }
}

void ChessThread::Execute() {
    std::unique_lock lock(m_lock);
    // SetPriority calls made before this point only stored their value, as m_tid was 0; it is
    // applied now that the id is known.
    m_tid = static_cast<int>(gettid());
    ApplyPriorityLocked();
    for (;;) {
        m_wakeUp.wait(lock, [this] { return m_terminated || m_requested; });
        if (m_terminated) break;
        // Several Wakes before this point merge into one search.
        m_requested = false;
        if (!m_thinking.load()) continue;

        const std::uint64_t generation = ++m_generation;
        // Set before the mutex is released: AbortSearch and Detach wait on it, which keeps the
        // board's fields valid while they are read below.
        m_searching = true;
        ++m_searches;
        const SideClock clock = m_clocks[m_whiteToMove.load() ? 0 : 1];
        const auto since = m_clocksSince;
        const bool byClockAlone = m_byClockAlone;
        lock.unlock();
        CopyPosition();
        const TimeBudget budget = TimeManager::ForClock(clock);
        // Deadlines run from the SetClocks call, so a slow wake-up is charged to the side: woken
        // 30 ms late with a soft limit of 500, the search has 470 left.
        if (budget.limited())
            m_engine.SetDeadlines(since + std::chrono::milliseconds(budget.SoftMs),
                                  since + std::chrono::milliseconds(budget.HardMs));
        // Depth is left to the clock only if there is a limit; otherwise no deadline would end the
        // deep search.
        const std::uint32_t best = FindMove(budget.limited() && byClockAlone);
        m_engine.ClearDeadlines();
        lock.lock();
        m_searching = false;

        if (generation != m_generation || StopRequest.load() || m_terminated) {
            // Gave up: nothing is delivered.
            if (m_attached) m_thinking = false;
        } else {
            const int from = ChessEngine::MoveFrom(best);
            const int to = ChessEngine::MoveTo(best);
            const char promotion =
                (ChessEngine::MoveFlags(best) & ChessEngine::MovePromote)
                    ? ChessEngine::PromotionLetter(ChessEngine::MovePromotion(best))
                    : '\0';
            // The engine counts squares 0 to 63, the board 1 to 64; anything else becomes None.
            const auto square = [](int engineSquare) {
                return engineSquare >= 0 && engineSquare < 64
                           ? static_cast<Square>(engineSquare + 1)
                           : None;
            };
            // Thinking stays true until the delivery clears it, so no user
            // move can slip in between.
            m_post([self = shared_from_this(), generation, oldSq = square(from), newSq = square(to),
                    promotion] {
                // Tested when the task runs, not when it is queued. m_post is called with m_lock
                // held and IsCurrent takes the same mutex, so the post function must queue the
                // task: running it at once would deadlock. IsCurrent has released the mutex before
                // the move is played, so the callbacks may call Wake or AbortSearch.
                if (self->IsCurrent(generation)) self->DeliverMove(oldSq, newSq, promotion);
            });
        }
        m_idle.notify_all();
    }
    // A later SetPriority must not reach an id the kernel may have given to another thread.
    m_tid = 0;
    m_ended = true;
    if (m_attached) {
        m_post([self = shared_from_this()] {
            bool attached;
            {
                // Checked again because Detach may come between posting and running; the guard
                // ends before the hook is called.
                std::lock_guard guard(self->m_lock);
                attached = self->m_attached;
            }
            if (attached && self->OnTerminate) self->OnTerminate();
        });
    }
    m_idle.notify_all();
}

void ChessThread::CopyPosition() {
    char squares[64];
    // The board's squares start at index 1 of its buffer.
    for (int i = 0; i < 64; ++i)
        squares[i] = m_posBuf[i + 1];
    const CanStillCastle rights = m_castlingAllowed.load();
    unsigned castle = 0;
    if (rights & WhiteKingSide) castle |= 1;
    if (rights & WhiteQueenSide) castle |= 2;
    if (rights & BlackKingSide) castle |= 4;
    if (rights & BlackQueenSide) castle |= 8;
    const int ep = m_enPassant.load() - 1; // None becomes -1
    m_engine.LoadPosition(squares, m_whiteToMove.load(), castle, ep >= 0 && ep < 64 ? ep : -1);
}

std::uint32_t ChessThread::FindMove(bool byClockAlone) {
    if (m_beginner.load()) {
        // A 64-bit linear congruential step that relies on unsigned wrap-around. The top 53 bits,
        // the better mixed ones, are scaled by 2^-53 to a number from 0 up to but not including 1.
        m_random = m_random * 6364136223846793005ULL + 1442695040888963407ULL;
        return BeginnerLevel::Pick(m_engine, double(m_random >> 11) * 0x1.0p-53);
    }
    if (byClockAlone) {
        // Search reads its depth from an atomic; this local one replaces the board's setting, so
        // changing SearchDepth has no effect on such a search.
        const std::atomic<int> deepest{ChessEngine::MaxPly - 1};
        m_engine.Search(deepest);
    } else {
        m_engine.Search(m_searchDepth);
    }
    // Out of time before the first iteration ended (a machine too busy to
    // let the search run): any legal move beats none.
    if (m_engine.TimedOut() && m_engine.CompletedDepth() == 0) return AnyLegalMove();
    return m_engine.BestMove();
}

// Uses DoMove's result as the legality test and takes an accepted move back at once, so the
// position is unchanged. Returns 0 when no move is legal.
std::uint32_t ChessThread::AnyLegalMove() {
    m_engine.GenerateMoves();
    for (int i = 0; i < m_engine.MovesAtPly(); ++i) {
        const std::uint32_t m = m_engine.MoveAtPly(i);
        if (m_engine.DoMove(m)) {
            m_engine.UndoMove();
            return m;
        }
    }
    return 0;
}

// A search already running keeps the values it copied; new ones count from the next search.
void ChessThread::SetClocks(const SideClock& white, const SideClock& black, bool byClockAlone) {
    std::lock_guard guard(m_lock);
    m_byClockAlone = byClockAlone;
    m_clocks[0] = white;
    m_clocks[1] = black;
    m_clocksSince = ChessEngine::Clock::now();
}

void ChessThread::SetBeginner(bool beginner) {
    m_beginner = beginner;
}

bool ChessThread::IsCurrent(std::uint64_t generation) const {
    std::lock_guard guard(m_lock);
    return m_attached && generation == m_generation;
}

// The flag is set under the mutex, so the request cannot fall between the thread's test and its
// sleep.
void ChessThread::Wake() {
    std::lock_guard guard(m_lock);
    m_requested = true;
    m_wakeUp.notify_one();
}

void ChessThread::AbortSearch() {
    std::unique_lock lock(m_lock);
    // If search 7 has posted its move, this makes the number 8 and IsCurrent(7) fails.
    ++m_generation; // a finished search's move still on its way is now stale
    m_requested = false;
    if (m_searching) {
        StopRequest = true;
        // Waiting releases the mutex, which Execute needs to report that it has stopped. Called on
        // the engine thread, this would never return.
        m_idle.wait(lock, [this] { return !m_searching; });
        // Not simply false: a Terminate that arrived during the wait must keep its stop request.
        StopRequest = m_terminated;
    }
    if (m_attached) m_thinking = false;
}

void ChessThread::DeliverMove(Square oldSq, Square newSq, char promotion) {
    // Move refuses every move while Thinking is true.
    m_thinking = false;
    ++m_delivered;
    // A missing callback counts as a refusal.
    const bool played = MoveCallback && MoveCallback(oldSq, newSq, promotion);
    if (!played && OnMoveRefused) OnMoveRefused();
}

void ChessThread::Terminate() {
    std::lock_guard guard(m_lock);
    m_terminated = true;
    StopRequest = true;
    m_wakeUp.notify_one();
}

void ChessThread::Detach() {
    std::unique_lock lock(m_lock);
    m_terminated = true;
    StopRequest = true;
    m_wakeUp.notify_one();
    // The board is let go only after this wait, because a search giving up still writes Thinking.
    m_idle.wait(lock, [this] { return !m_searching; });
    m_attached = false;
}

int ChessThread::NiceValue(TThreadPriority priority) const {
    int offset = 0; // tpNormal and above
    if (priority == tpIdle) offset = 19;
    if (priority == tpLowest) offset = 10;
    if (priority == tpLower) offset = 5;
    // 19 is the weakest level Linux has: base 15 with tpLowest gives 25, cut to 19.
    return std::min(m_baseNice + offset, 19);
}

bool ChessThread::SetPriority(TThreadPriority priority) {
    std::lock_guard guard(m_lock);
    m_priority = priority;
    if (m_tid == 0) return true; // applied when the thread starts
    // On Linux a thread id here changes that thread alone. The new priority stays stored even if
    // the system refuses it.
    return setpriority(PRIO_PROCESS, static_cast<id_t>(m_tid), NiceValue(m_priority)) == 0;
}

int ChessThread::NativeId() const {
    std::lock_guard guard(m_lock);
    return m_tid;
}

void ChessThread::ApplyPriorityLocked() {
    // A refusal (raising the priority again without privileges) keeps the
    // thread at its current, lower level, which is harmless.
    setpriority(PRIO_PROCESS, static_cast<id_t>(m_tid), NiceValue(m_priority));
}

} // namespace skaki
