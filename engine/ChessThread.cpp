/*
 * Runs one engine on a detached thread that sleeps on a condition variable, copies the board's
 * position when woken, searches it and posts the move to the GUI thread. FLock guards the
 * handshake but is released during the search, so the GUI thread can still get in to stop it. Each
 * search takes a generation number, and a posted move is played only if that number is still
 * current. A board that goes away must call Detach first, because the thread reads the board's
 * fields through references.
 */
#include "ChessThread.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <utility>

// Shared by the threads of every board in the process.
std::atomic<int> ChessThread::FRunning{0};

namespace {

// The board's letter for the engine's promotion piece (1 knight ... 4 queen).
char PromotionLetter(int piece) {
    switch (piece) {
    case ChessEngine::Knight:
        return 'n';
    case ChessEngine::Bishop:
        return 'b';
    case ChessEngine::Rook:
        return 'r';
    default:
        return 'q';
    }
}

} // namespace

// The MoveCallback parameter hides the member of that name and is left moved-from, so code in the
// body must say this->MoveCallback.
ChessThread::ChessThread(const char* PosBuf, const std::atomic<bool>& WhiteToMove,
                         const std::atomic<Square>& EnPassant,
                         const std::atomic<CanStillCastle>& CastlingAllowed,
                         std::atomic<bool>& Thinking, const std::atomic<int>& SearchDepth,
                         MoveCallbackType MoveCallback, PostToGuiThread post)
    : MoveCallback(std::move(MoveCallback)), FEngine(&StopRequest), FPosBuf(PosBuf),
      FWhiteToMove(WhiteToMove), FEnPassant(EnPassant), FCastlingAllowed(CastlingAllowed),
      FThinking(Thinking), FSearchDepth(SearchDepth), FPost(std::move(post)) {
    // On Linux the nice value belongs to each thread; this is the creator's.
    errno = 0;
    // -1 is a valid nice value as well as the error result, so only errno tells them apart. On
    // failure the base stays 0.
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (errno == 0) FBaseNice = nice;
}

// There is nothing to join: a running thread holds a reference to this object, so it cannot be
// destroyed before Execute has returned.
ChessThread::~ChessThread() = default;

// Counts the thread before it exists, so Running never misses one that is just starting.
void ChessThread::Start(const std::shared_ptr<ChessThread>& thread) {
    ++FRunning;
    try {
        std::thread([self = thread]() mutable {
            self->Execute();
            self.reset(); // the last owner may be this thread: free before counting out
            --FRunning;
        }).detach();
    } catch (...) {
        --FRunning; // no thread could be made; the board's constructor fails
        throw;
    }
}

void ChessThread::Execute() {
    std::unique_lock lock(FLock);
    // The id is published under the lock, so a SetPriority call either comes earlier and is
    // applied here, or sees the id and acts itself.
    FTid = static_cast<int>(gettid());
    ApplyPriorityLocked();
    for (;;) {
        FWakeUp.wait(lock, [this] { return FTerminated || FRequested; });
        if (FTerminated) break;
        // Cleared before the search, so a Wake arriving during it stays pending for the next
        // round.
        FRequested = false;
        if (!FThinking.load()) continue;

        const std::uint64_t generation = ++FGeneration;
        // Set before the lock is released: AbortSearch and Detach then know they must wait while
        // the board's fields are being read.
        FSearching = true;
        ++FSearches;
        lock.unlock();
        CopyPosition();
        FEngine.Search(FSearchDepth);
        const std::uint32_t best = FEngine.BestMove();
        // Held from here until the next wait, so a waiter cannot go on before the result has been
        // dropped or posted.
        lock.lock();
        FSearching = false;

        if (generation != FGeneration || StopRequest.load() || FTerminated) {
            // Gave up: nothing is delivered.
            if (FAttached) FThinking = false;
        } else {
            const int from = ChessEngine::MoveFrom(best);
            const int to = ChessEngine::MoveTo(best);
            const char promotion = (ChessEngine::MoveFlags(best) & ChessEngine::MovePromote)
                                       ? PromotionLetter(ChessEngine::MovePromotion(best))
                                       : '\0';
            // Board squares count from 1, with 0 as None: engine square 0 becomes 1 and 63 becomes
            // 64.
            const auto square = [](int engineSquare) {
                return engineSquare >= 0 && engineSquare < 64
                           ? static_cast<Square>(engineSquare + 1)
                           : None;
            };
            // Thinking stays true until the delivery clears it, so no user
            // move can slip in between.
            FPost([self = shared_from_this(), generation, oldSq = square(from), newSq = square(to),
                   promotion] {
                if (self->IsCurrent(generation)) self->DeliverMove(oldSq, newSq, promotion);
            });
        }
        FIdle.notify_all();
    }
    // Cleared so that a later SetPriority does not reach a thread that has since been given the
    // same id.
    FTid = 0;
    FEnded = true;
    if (FAttached) {
        FPost([self = shared_from_this()] {
            bool attached;
            {
                // Detach may have come between posting and running, so this is read again. The
                // lock is dropped before the hook runs, which may then call methods that take it.
                std::lock_guard guard(self->FLock);
                attached = self->FAttached;
            }
            if (attached && self->OnTerminate) self->OnTerminate();
        });
    }
    FIdle.notify_all();
}

void ChessThread::CopyPosition() {
    char squares[64];
    for (int i = 0; i < 64; ++i)
        squares[i] = FPosBuf[i + 1];
    const CanStillCastle rights = FCastlingAllowed.load();
    unsigned castle = 0;
    if (rights & WhiteKingSide) castle |= 1;
    if (rights & WhiteQueenSide) castle |= 2;
    if (rights & BlackKingSide) castle |= 4;
    if (rights & BlackQueenSide) castle |= 8;
    const int ep = FEnPassant.load() - 1; // None becomes -1
    FEngine.LoadPosition(squares, FWhiteToMove.load(), castle, ep >= 0 && ep < 64 ? ep : -1);
}

// Takes FLock, so never call it with the lock held. FAttached is tested too because Detach leaves
// the generation unchanged.
bool ChessThread::IsCurrent(std::uint64_t generation) const {
    std::lock_guard guard(FLock);
    return FAttached && generation == FGeneration;
}

void ChessThread::Wake() {
    std::lock_guard guard(FLock);
    // The flag keeps a request made while the thread is busy, when a notification alone would be
    // lost; several requests merge into one.
    FRequested = true;
    FWakeUp.notify_one();
}

void ChessThread::AbortSearch() {
    std::unique_lock lock(FLock);
    ++FGeneration; // a finished search's move still on its way is now stale
    FRequested = false;
    if (FSearching) {
        // The wait releases FLock so the search can report back. With generation 5 running, the
        // counter is now 6, so its result is dropped even if it finished before seeing the stop.
        StopRequest = true;
        FIdle.wait(lock, [this] { return !FSearching; });
        // Lowered again, or the next search would stop at once, but left raised if the thread was
        // told to end in the meantime.
        StopRequest = FTerminated;
    }
    if (FAttached) FThinking = false;
}

void ChessThread::DeliverMove(Square oldSq, Square newSq, char promotion) {
    // Move refuses every move while Thinking is true.
    FThinking = false;
    // Counts refused moves as well as played ones.
    ++FDelivered;
    const bool played = MoveCallback && MoveCallback(oldSq, newSq, promotion);
    if (!played && OnMoveRefused) OnMoveRefused();
}

void ChessThread::Terminate() {
    std::lock_guard guard(FLock);
    FTerminated = true;
    StopRequest = true;
    FWakeUp.notify_one();
}

// Repeats Terminate's steps instead of calling it, as FLock is not recursive. FAttached falls only
// after the wait and under the same lock, so from then on the thread neither posts nor writes
// Thinking.
void ChessThread::Detach() {
    std::unique_lock lock(FLock);
    FTerminated = true;
    StopRequest = true;
    FWakeUp.notify_one();
    FIdle.wait(lock, [this] { return !FSearching; });
    FAttached = false;
}

// Nice values end at 19: from a base of 10, tpLower gives 15 and tpIdle 19 rather than 29.
int ChessThread::NiceValue(TThreadPriority priority) const {
    int offset = 0; // tpNormal and above
    if (priority == tpIdle) offset = 19;
    if (priority == tpLowest) offset = 10;
    if (priority == tpLower) offset = 5;
    return std::min(FBaseNice + offset, 19);
}

bool ChessThread::SetPriority(TThreadPriority priority) {
    std::lock_guard guard(FLock);
    FPriority = priority;
    // The id is also 0 after the thread has ended; the call then only stores the value and still
    // returns true.
    if (FTid == 0) return true; // applied when the thread starts
    return setpriority(PRIO_PROCESS, static_cast<id_t>(FTid), NiceValue(FPriority)) == 0;
}

int ChessThread::NativeId() const {
    std::lock_guard guard(FLock);
    return FTid;
}

void ChessThread::ApplyPriorityLocked() {
    // A refusal (raising the priority again without privileges) keeps the
    // thread at its current, lower level, which is harmless.
    setpriority(PRIO_PROCESS, static_cast<id_t>(FTid), NiceValue(FPriority));
}
