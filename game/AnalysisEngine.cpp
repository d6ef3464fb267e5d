/*
 * Runs an engine on a worker thread and hands its findings to the GUI thread as numbered jobs. A
 * job is replaced, paused or stopped under m_lock, with haltLocked first bringing a running search
 * to rest; run picks the next position under that lock and searches it with the lock released.
 * Reports leave through send, from iterationDone for each depth or from run once per position, and
 * are checked against the current job number on arrival.
 */
#include "game/AnalysisEngine.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace skaki {

namespace {

// Scores this close to the edge of the window are mates; the rest of the
// evaluation stays far below.
constexpr int MateRange = 256;

// The engine numbers squares 0 to 63 and the board 1 to 64, so 0 becomes 1 and 63 becomes 64.
// Anything outside gives None, at which reportOf cuts the line short.
Square BoardSquare(int engineSquare) {
    return engineSquare >= 0 && engineSquare < 64 ? static_cast<Square>(engineSquare + 1) : None;
}

} // namespace

// What a posted report needs of its engine on the GUI thread; the engine
// lets go of it when it is destroyed, so a late report finds nobody.
struct AnalysisEngine::Delivery {
    AnalysisEngine* owner = nullptr;
    ReportHandler onReport;
};

AnalysisEngine::AnalysisEngine(PostToGuiThread post, ReportHandler onReport)
    : m_engine(&m_stopRequest), m_post(std::move(post)), m_delivery(std::make_shared<Delivery>()) {
    m_delivery->owner = this;
    m_delivery->onReport = std::move(onReport);
    m_engine.SetIterationHook(&AnalysisEngine::iterationDone, this);
    m_thread = std::thread([this] { run(); });
}

AnalysisEngine::~AnalysisEngine() {
    m_delivery->owner = nullptr;
    {
        // Changed under the lock so that run cannot test its condition and then fall asleep past
        // the notify. The join keeps the members alive until the thread has finished with them.
        std::unique_lock lock(m_lock);
        m_terminated = true;
        m_stopRequest = true;
        m_wakeUp.notify_one();
    }
    m_thread.join();
}

void AnalysisEngine::run() {
    m_tid = static_cast<int>(gettid());
    // Below the GUI and the game's own engine, which wins any contest for a core.
    errno = 0;
    // getpriority may return -1 as a real value, so only errno tells a failure. The thread becomes
    // 5 steps nicer, up to 19: from 0 it goes to 5, from 17 to 19.
    const int nice = getpriority(PRIO_PROCESS, 0);
    if (errno == 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(m_tid.load()), std::min(nice + 5, 19));

    std::unique_lock lock(m_lock);
    for (;;) {
        m_wakeUp.wait(lock, [this] {
            return m_terminated || (!m_paused && !m_halting && m_next < m_positions.size());
        });
        if (m_terminated) break;
        const AnalysisPosition position = m_positions[m_next];
        m_searchJob = m_job;
        m_searchIndex = static_cast<int>(m_next);
        m_searchWhite = position.WhiteToMove;
        const bool growing = m_searchGrowing = m_growing;
        m_searching = true;
        ++m_searches;
        // Released for the search so that the GUI thread can ask for a halt and iterationDone can
        // take the lock itself; were it still held, that second lock would hang the thread.
        lock.unlock();

        // PosStr keeps its squares from index 1, behind a marker character, while the engine takes
        // them from 0. The en-passant square below is shifted by the same one.
        char squares[64];
        for (int i = 0; i < 64; ++i)
            squares[i] = position.Info.PosStr[i + 1];
        const CanStillCastle rights = position.Info.Castling;
        unsigned castle = 0;
        if (rights & WhiteKingSide) castle |= 1;
        if (rights & WhiteQueenSide) castle |= 2;
        if (rights & BlackKingSide) castle |= 4;
        if (rights & BlackQueenSide) castle |= 8;
        const int ep = position.Info.EnPassant - 1;
        m_engine.LoadPosition(squares, position.WhiteToMove, castle, ep >= 0 && ep < 64 ? ep : -1);
        m_engine.Search(m_depth);
        m_nodes += m_engine.Nodes();
        const bool complete = !m_engine.Stopped();

        lock.lock();
        m_searching = false;
        // m_next moves on only after a complete search, so a position interrupted by a pause is
        // taken again and hasWork still counts it.
        if (complete && m_searchJob == m_job && !m_terminated) {
            // A growing search has reported each depth as it went.
            if (!growing) send(reportOf(m_engine, true));
            ++m_next;
        }
        m_idle.notify_all();
    }
}

void AnalysisEngine::iterationDone(void* context, const ChessEngine& engine) {
    auto* self = static_cast<AnalysisEngine*>(context);
    if (!self->m_searchGrowing) return;
    AnalysisReport report = self->reportOf(engine, false);
    // A mate within the depth searched is the shortest there is; deeper
    // iterations would only find it again.
    const int plies = report.eval.MateIn != 0 ? 2 * std::abs(report.eval.MateIn) - 1 : 0;
    // Lowering m_depth makes the next line mark this report as the last. A mate in 3 by the side
    // to move takes 5 plies, so it qualifies once depth 5 is complete.
    if (report.mated || (plies > 0 && plies <= report.depth)) self->m_depth = report.depth;
    report.last = report.depth >= self->m_depth.load();
    std::lock_guard guard(self->m_lock);
    if (self->m_searchJob == self->m_job) self->send(std::move(report));
}

// Mate scores count plies inward from Infinity. With White to move, Infinity - 5 gives (5 + 1) /
// 2, a mate in 3 for White; -Infinity + 4 gives -2, Black mating in 2; exactly -Infinity means
// White is already mated. With Black to move the signs flip.
PgnEval AnalysisEngine::evalOf(int score, bool whiteToMove, bool& mated) {
    const int sign = whiteToMove ? 1 : -1;
    PgnEval eval;
    mated = false;
    if (score >= ChessEngine::Infinity - MateRange) {
        const int plies = ChessEngine::Infinity - score; // to the mated side's node
        eval.MateIn = sign * ((plies + 1) / 2);
    } else if (score <= -ChessEngine::Infinity + MateRange) {
        const int plies = ChessEngine::Infinity + score;
        if (plies == 0) {
            mated = true;
            eval.Centipawns = -sign * ChessEngine::Infinity;
        } else {
            eval.MateIn = -sign * (plies / 2);
        }
    } else {
        eval.Centipawns = sign * score;
    }
    return eval;
}

AnalysisReport AnalysisEngine::reportOf(const ChessEngine& engine, bool last) const {
    AnalysisReport report;
    report.job = m_searchJob;
    report.index = m_searchIndex;
    report.depth = engine.CompletedDepth();
    report.eval = evalOf(engine.Score(), m_searchWhite, report.mated);
    report.nodes = engine.Nodes();
    report.last = last;
    if (!report.mated) {
        const std::uint32_t* moves = engine.PrincipalMoves();
        for (int i = 0; i < engine.PrincipalLength() && i < ChessEngine::MaxPly; ++i) {
            const std::uint32_t move = moves[i];
            PgnMove step{BoardSquare(ChessEngine::MoveFrom(move)),
                         BoardSquare(ChessEngine::MoveTo(move)), 0};
            if (step.From == None || step.To == None) break;
            if (ChessEngine::MoveFlags(move) & ChessEngine::MovePromote)
                step.Promotion = ChessEngine::PromotionLetter(ChessEngine::MovePromotion(move));
            report.line.push_back(step);
        }
    }
    return report;
}

void AnalysisEngine::send(AnalysisReport report) {
    // Both callers hold m_lock here, so m_post must queue the task and not run it in place, or a
    // handler calling hasWork would wait for ever. The task shares ownership of the delivery,
    // which can therefore outlive this object, and tests owner before reading through it.
    m_post([delivery = m_delivery, report = std::move(report)] {
        if (delivery->owner && report.job == delivery->owner->m_deliveredJob && delivery->onReport)
            delivery->onReport(report);
    });
}

void AnalysisEngine::haltLocked(std::unique_lock<std::mutex>& lock) {
    if (!m_searching) return;
    // Held until the caller has changed the job, so that the thread does not
    // start the old one again in between.
    m_halting = true;
    m_stopRequest = true;
    // Waiting releases the lock, which the thread needs to finish its search. The stop request is
    // cleared afterwards, or it would also stop the next search.
    m_idle.wait(lock, [this] { return !m_searching; });
    m_stopRequest = false;
    m_halting = false;
}

// The caller must hold m_lock and have halted the search. m_paused is left alone, so a job started
// during a pause waits for the resume.
std::uint64_t AnalysisEngine::startLocked(std::vector<AnalysisPosition> positions, int depth,
                                          bool growing) {
    m_positions = std::move(positions);
    m_next = 0;
    m_growing = growing;
    m_depth = depth < 1 ? 1 : depth;
    m_deliveredJob = ++m_job;
    m_wakeUp.notify_one();
    return m_job;
}

std::uint64_t AnalysisEngine::analyse(const AnalysisPosition& position, int maxDepth) {
    std::unique_lock lock(m_lock);
    haltLocked(lock);
    return startLocked({position}, maxDepth, true);
}

std::uint64_t AnalysisEngine::analyseAll(std::vector<AnalysisPosition> positions, int depth) {
    std::unique_lock lock(m_lock);
    haltLocked(lock);
    return startLocked(std::move(positions), depth, false);
}

void AnalysisEngine::setPaused(bool paused) {
    std::unique_lock lock(m_lock);
    if (paused == m_paused) return;
    m_paused = paused;
    if (paused) {
        // The position given up is searched again from its start on resuming.
        haltLocked(lock);
    } else {
        m_wakeUp.notify_one();
    }
}

bool AnalysisEngine::paused() const {
    std::lock_guard guard(m_lock);
    return m_paused;
}

void AnalysisEngine::stop() {
    std::unique_lock lock(m_lock);
    haltLocked(lock);
    m_positions.clear();
    m_next = 0;
    ++m_job;
    // Job numbers start at 1, so 0 matches no report still waiting on the GUI thread.
    m_deliveredJob = 0;
}

bool AnalysisEngine::hasWork() const {
    std::lock_guard guard(m_lock);
    return m_next < m_positions.size();
}

// Reads the thread's own CPU clock, so time spent asleep is not counted; 0 also stands for a
// failed query.
double AnalysisEngine::cpuSeconds() const {
    clockid_t clock;
    // The thread lives as long as this object.
    if (pthread_getcpuclockid(const_cast<std::thread&>(m_thread).native_handle(), &clock) != 0)
        return 0;
    timespec time{};
    if (clock_gettime(clock, &time) != 0) return 0;
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

} // namespace skaki
