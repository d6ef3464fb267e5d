#pragma once
// The analysis's own engine on a thread of its own (never the game's engine
// thread): it searches one position at growing depth, reporting every depth
// completed, or a list of positions at one fixed depth, one report each. It
// can be paused (a running search gives up and is searched again on
// resuming) and stopped; with nothing to do it sleeps on a condition
// variable. Reports reach the GUI thread as values through `post`; those of
// a job that has been replaced or stopped are dropped there.

#include "engine/ChessEngine.h"
#include "game/AnalysisPosition.h"
#include "rules/PgnEval.h"
#include "rules/PgnMove.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace skaki {

// What one search of a position found.
struct AnalysisReport {
    std::uint64_t job = 0;
    int index = 0;      // of the position in its job's list
    int depth = 0;      // completed
    PgnEval eval;       // from White's side
    bool mated = false; // the side to move is mated: no line, eval.Centipawns at its edge
    std::vector<PgnMove> line;
    std::uint64_t nodes = 0;
    bool last = false; // the last report of its position
};

class AnalysisEngine {
public:
    using Task = std::function<void()>;
    using PostToGuiThread = std::function<void(Task)>;
    using ReportHandler = std::function<void(const AnalysisReport&)>;

    // The handler runs on the GUI thread, for the current job only.
    AnalysisEngine(PostToGuiThread post, ReportHandler onReport);
    // Stops the search and ends the thread.
    ~AnalysisEngine();
    AnalysisEngine(const AnalysisEngine&) = delete;
    AnalysisEngine& operator=(const AnalysisEngine&) = delete;

    // GUI thread. Each replaces the job before it and returns its number.
    std::uint64_t analyse(const AnalysisPosition& position, int maxDepth);
    std::uint64_t analyseAll(std::vector<AnalysisPosition> positions, int depth);
    // GUI thread. A pause keeps the job; a stop drops it. Both return once
    // no search runs.
    void setPaused(bool paused);
    bool paused() const;
    void stop();
    // The job has positions left to search (paused or not).
    bool hasWork() const;
    // The job whose reports are delivered; 0 for none.
    std::uint64_t currentJob() const { return m_deliveredJob; }

    // Figures for tests and benchmarks.
    std::uint64_t searchesStarted() const { return m_searches.load(); }
    std::uint64_t nodesSearched() const { return m_nodes.load(); }
    // CPU time the thread has used so far, in seconds.
    double cpuSeconds() const;
    // The kernel's id of the thread.
    int nativeId() const { return m_tid.load(); }

    // A search result in terms of White's side, for a side-to-move score.
    static PgnEval evalOf(int score, bool whiteToMove, bool& mated);

private:
    struct Delivery;
    void run();
    void haltLocked(std::unique_lock<std::mutex>& lock); // stops a running search
    std::uint64_t startLocked(std::vector<AnalysisPosition> positions, int depth, bool growing);
    static void iterationDone(void* context, const ChessEngine& engine);
    AnalysisReport reportOf(const ChessEngine& engine, bool last) const;
    void send(AnalysisReport report);

    ChessEngine m_engine;
    std::atomic<bool> m_stopRequest{false};
    std::atomic<int> m_depth{1};
    PostToGuiThread m_post;
    std::shared_ptr<Delivery> m_delivery;
    std::uint64_t m_deliveredJob = 0; // GUI thread

    mutable std::mutex m_lock;
    std::condition_variable m_wakeUp;
    std::condition_variable m_idle;
    bool m_terminated = false;
    bool m_paused = false;
    bool m_searching = false;
    bool m_halting = false; // a halt waits for the search to let go
    std::uint64_t m_job = 0;
    std::vector<AnalysisPosition> m_positions;
    std::size_t m_next = 0; // first position not yet reported in full
    bool m_growing = false;
    // The position being searched, for the iteration hook (engine thread).
    std::uint64_t m_searchJob = 0;
    int m_searchIndex = 0;
    bool m_searchWhite = true;
    bool m_searchGrowing = false;

    std::atomic<std::uint64_t> m_searches{0};
    std::atomic<std::uint64_t> m_nodes{0};
    std::atomic<int> m_tid{0};
    std::thread m_thread;
};

} // namespace skaki
