#pragma once
// The analysis of a game while it is played or stepped through: the position
// shown searched at growing depth, and an evaluation of every position of
// the record at one fixed depth for the game's graph, with the blunders it
// shows. Each has an AnalysisEngine of its own, never the game's engine
// thread; both hold while the computer thinks for its move, and neither
// runs while the analysis is not active.

#include "game/AnalysisEngine.h"
#include "game/GameListener.h"
#include "game/Notation.h"
#include "game/OutsideAnalysis.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace skaki {

class Game;

class GameAnalysis : private GameListener {
public:
    // The deepest the shown position is searched; the engine takes minutes
    // long before it.
    static constexpr int LiveDepth = 20;
    // The graph's depth: a 40-move game in about two seconds on one core
    // (depth 6 takes five times as long).
    static constexpr int DefaultGraphDepth = 5;
    // A half-move that loses more than this for its side (in centipawns)
    // is a blunder.
    static constexpr int BlunderDrop = 200;
    // The graph's values stop here; a mate counts as this much.
    static constexpr int GraphLimit = 1000;

    GameAnalysis(Game& game, AnalysisEngine::PostToGuiThread post);
    ~GameAnalysis() override;
    GameAnalysis(const GameAnalysis&) = delete;
    GameAnalysis& operator=(const GameAnalysis&) = delete;

    // On: both searches follow the game. Off: both stop and their threads sleep.
    void setActive(bool active);
    bool active() const { return m_active; }
    // True while the searches wait for the computer's move.
    bool paused() const { return m_paused; }
    // Pauses or resumes as the computer starts or ends thinking. The game's
    // events call it; the engine may also start between them (a wake-up
    // after new players), so a view calls it now and then too.
    void followComputer();

    // --- The position shown ----------------------------------------------------
    // The deepest result so far, if any.
    const std::optional<AnalysisReport>& live() const { return m_live; }
    std::string evaluationText() const;
    std::string depthText() const;
    // The best line in the notation the user reads (SAN unless set).
    std::string lineText() const;
    void setNotation(Notation notation) { m_notation = notation; }

    // --- An outside engine for the position shown --------------------------------
    // The shown position is analysed by this engine instead of the built-in
    // one (nothing: the built-in one). A fault is told through onOutsideFault
    // and the built-in engine takes over until the engine is chosen again or
    // the analysis is turned on again.
    void setOutsideEngine(const std::optional<EngineCommand>& command);
    void setOutsideBounds(OutsideEngine::Bounds bounds, int silenceMs = OutsideAnalysis::SilenceMs);
    // The outside engine analyses now (it has not failed).
    bool usesOutsideEngine() const { return m_outside != nullptr; }
    const OutsideAnalysis* outsideAnalysis() const { return m_outside.get(); }
    std::function<void(const std::string& text)> onOutsideFault;

    // --- The game's graph ------------------------------------------------------
    int halfMoves() const { return static_cast<int>(m_positions.size()) - 1; }
    // The evaluation after half-move k (from 0), once known.
    std::optional<PgnEval> evaluationAfter(int k) const;
    // The value drawn for it, in centipawns from White's side, capped at GraphLimit.
    static int graphValue(const PgnEval& eval);
    // Per half-move, for the PGN saved (a mated position has none).
    std::vector<std::optional<PgnEval>> evaluations() const;
    // The half-moves that lose more than BlunderDrop for the side that made them.
    std::vector<int> blunders() const;
    bool graphComplete() const;
    void setGraphDepth(int depth) { m_graphDepth = depth; }
    int graphDepth() const { return m_graphDepth; }

    // Told on the GUI thread.
    std::function<void()> onLiveChanged;
    std::function<void()> onGraphChanged;

    const AnalysisEngine& liveEngine() const { return m_liveEngine; }
    const AnalysisEngine& graphEngine() const { return m_graphEngine; }

private:
    void recordChanged() override;
    void positionShown() override;
    void moveMade(Square, Square) override;
    void clocksChanged() override;

    void followRecord();
    void followShownPosition();
    // Asks the engine of the position shown to search it.
    void startLive();
    void outsideFailed(const std::string& text);
    void startGraph();
    void liveReport(const AnalysisReport& report);
    void graphReport(const AnalysisReport& report);
    // True while the game's engine searches, or is about to, for its move.
    bool computerThinks() const;

    Game& m_game;
    AnalysisEngine::PostToGuiThread m_post;
    // Tasks this object posts run only while it lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // The record is read once the event that changed it is over: during a
    // move the position it reaches is not yet in the record.
    bool m_recordPending = false;
    AnalysisEngine m_liveEngine;
    AnalysisEngine m_graphEngine;
    bool m_active = false;
    bool m_paused = false;
    int m_graphDepth = DefaultGraphDepth;
    Notation m_notation = Notation::San;

    std::optional<EngineCommand> m_outsideCommand;
    OutsideEngine::Bounds m_outsideBounds;
    int m_outsideSilenceMs = OutsideAnalysis::SilenceMs;
    std::unique_ptr<OutsideAnalysis> m_outside;
    std::unique_ptr<OutsideAnalysis> m_retired; // failed, deleted outside its handler
    bool m_outsideFailed = false;

    AnalysisPosition m_livePosition;
    std::string m_liveKey;
    std::optional<AnalysisReport> m_live;

    // The record's start and the position after each half-move, with what
    // is known of each; m_mated marks a position whose side to move is mated.
    std::vector<AnalysisPosition> m_positions;
    std::vector<std::string> m_keys;
    std::vector<std::optional<PgnEval>> m_evals;
    std::vector<bool> m_mated;
    std::vector<int> m_graphJob; // the record's index of each position of the graph's job
};

} // namespace skaki
