/*
 * Keeps two searches in step with a game: one of the position shown and one over the record's
 * positions that have no evaluation yet. Game events first pause or resume both searches; a newly
 * shown position is then followed at once, while a changed record is read in a posted task. The
 * record's positions, keys, evaluations and mated flags are parallel vectors, replaced together by
 * followRecord and indexed alike everywhere. startGraph turns the gaps into a job, and graphReport
 * puts each result back in its slot. A chosen outside engine takes over the live search until it
 * fails.
 */
#include "game/GameAnalysis.h"

#include "game/AnalysisText.h"
#include "game/Game.h"
#include "rules/FenPosition.h"
#include "rules/PgnGame.h"

#include <algorithm>

namespace skaki {

GameAnalysis::GameAnalysis(Game& game, AnalysisEngine::PostToGuiThread post)
    : m_game(game), m_post(post),
      m_liveEngine(post, [this](const AnalysisReport& report) { liveReport(report); }),
      m_graphEngine(post, [this](const AnalysisReport& report) { graphReport(report); }) {
    m_game.addListener(this);
    // A listener hears only of later changes, so the record that already exists is read here;
    // until then halfMoves() would give -1.
    followRecord();
}

GameAnalysis::~GameAnalysis() {
    m_game.removeListener(this);
}

void GameAnalysis::setActive(bool active) {
    if (active == m_active) return;
    m_active = active;
    if (!active) {
        m_liveEngine.stop();
        m_graphEngine.stop();
        // Not analysing, it holds no process.
        if (m_outside) m_outside->end();
        // Without a key, followShownPosition starts a search again on reactivation even if the
        // position is the same, and followComputer does not restart the outside engine meanwhile.
        m_liveKey.clear();
        return;
    }
    m_outsideFailed = false;
    followRecord();
    // Comes before the searches are started, because startLive reads m_paused to decide whether
    // the outside engine may be asked.
    followComputer();
    followShownPosition();
    startGraph();
}

// --- Following the game ------------------------------------------------------------

bool GameAnalysis::computerThinks() const {
    return m_game.board().Thinking() || m_game.computerMayMoveNow();
}

void GameAnalysis::followComputer() {
    // An inactive analysis is not paused, so the first event after it is turned off lifts a pause
    // left over from before.
    const bool pause = m_active && computerThinks();
    if (pause == m_paused) return;
    m_paused = pause;
    m_liveEngine.setPaused(pause);
    m_graphEngine.setPaused(pause);
    // The built-in engines are held by setPaused, but the outside one is stopped and has to be
    // asked again through startLive. An empty key means there is no position to ask about.
    if (m_outside) {
        if (pause)
            m_outside->stop();
        else if (!m_liveKey.empty())
            startLive();
    }
    if (onLiveChanged) onLiveChanged();
}

void GameAnalysis::recordChanged() {
    followComputer();
    // Several changes before the task runs share one reading, since the task takes the record as
    // it stands by then.
    if (m_recordPending) return;
    m_recordPending = true;
    // The weak pointer is tested before any member is touched, because the captured this dangles
    // once the object is destroyed.
    m_post([this, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired()) return;
        m_recordPending = false;
        followRecord();
        followComputer();
        if (m_active) startGraph();
        // Told even while inactive, as the number of half-moves may have changed without any
        // search.
        if (onGraphChanged) onGraphChanged();
    });
}

void GameAnalysis::positionShown() {
    followComputer();
    if (m_active) followShownPosition();
}

void GameAnalysis::moveMade(Square, Square) {
    followComputer();
}

void GameAnalysis::clocksChanged() {
    followComputer();
}

void GameAnalysis::followShownPosition() {
    const AnalysisPosition shown = AnalysisPosition::shownOn(m_game.board());
    const std::string key = shown.key();
    // The same position keeps its running search and the depth it has reached.
    if (key == m_liveKey) return;
    m_livePosition = shown;
    m_liveKey = key;
    // lineText reads the report's line from m_livePosition, so a report on the former position
    // must not stay beside the new one.
    m_live.reset();
    startLive();
    if (onLiveChanged) onLiveChanged();
}

void GameAnalysis::startLive() {
    const bool outside = m_outsideCommand && !m_outsideFailed;
    if (!outside && m_outside) {
        m_outside->end();
        m_retired = std::move(m_outside);
    }
    if (outside && !m_outside) {
        m_retired.reset();
        m_outside = std::make_unique<OutsideAnalysis>(*m_outsideCommand, m_post, m_outsideBounds,
                                                      m_outsideSilenceMs);
        m_outside->setHandlers([this](const AnalysisReport& report) { liveReport(report); },
                               [this](const std::string& text) { outsideFailed(text); });
    }
    const BoardModel& board = m_game.board();
    // Where the side to move has no move there is nothing to search, and an
    // endless search of it might never say so: the built-in engine tells
    // mate from stalemate at once.
    if (!m_outside || !board.LegalMoveAvailable()) {
        // Keeps the outside engine from searching beside the built-in one, as both report to
        // liveReport.
        if (m_outside) m_outside->stop();
        m_liveEngine.analyse(m_livePosition, LiveDepth);
        return;
    }
    m_liveEngine.stop();
    m_outside->stop();
    // Nothing is queued during a pause; followComputer calls startLive again when it ends.
    if (m_paused) return;
    // The record's moves when the end of the record is shown, so that the
    // engine knows the repetitions; during a move the record does not hold
    // it yet, so the engine is asked once the event is over.
    m_post([this, alive = std::weak_ptr<bool>(m_alive), key = m_liveKey] {
        // Everything may have changed since the task was posted. After two quick steps through the
        // game, the first task finds its key out of date and only the second asks the engine.
        if (alive.expired() || !m_outside || !m_active || m_paused || key != m_liveKey) return;
        const BoardModel& now = m_game.board();
        m_outside->analyse(m_livePosition, now.ShowsEarlierPosition()
                                               ? "position fen " + FenPosition::Of(now).Text()
                                               : UciPositionLine(PgnGame::FromRecord(now)));
    });
}

void GameAnalysis::setOutsideEngine(const std::optional<EngineCommand>& command) {
    if (command == m_outsideCommand && !m_outsideFailed) return;
    m_outsideCommand = command;
    m_outsideFailed = false;
    if (m_outside && (!command || m_outside->command() != *command)) {
        m_outside->end();
        m_retired = std::move(m_outside);
    }
    // While inactive only the choice is kept; setActive reaches startLive later, which creates the
    // engine.
    if (!m_active) return;
    m_live.reset();
    if (!m_liveKey.empty()) startLive();
    if (onLiveChanged) onLiveChanged();
}

// Restarts nothing: the values are passed on when startLive next makes an OutsideAnalysis.
void GameAnalysis::setOutsideBounds(OutsideEngine::Bounds bounds, int silenceMs) {
    m_outsideBounds = bounds;
    m_outsideSilenceMs = silenceMs;
}

void GameAnalysis::outsideFailed(const std::string& text) {
    // The process has gone; the object goes once its handler is over.
    m_retired = std::move(m_outside);
    // Must be set before startLive, which would otherwise create the same outside engine again
    // instead of falling back to the built-in one.
    m_outsideFailed = true;
    if (onOutsideFault) onOutsideFault(text);
    if (!m_active) return;
    m_live.reset();
    if (!m_liveKey.empty()) startLive();
    if (onLiveChanged) onLiveChanged();
}

// Keeps what is known of positions that stayed where they were, and takes
// the evaluations of the game opened where the record still follows it.
void GameAnalysis::followRecord() {
    std::vector<AnalysisPosition> positions = AnalysisPosition::ofRecord(m_game.board());
    std::vector<std::string> keys;
    std::vector<std::optional<PgnEval>> evals(positions.size());
    std::vector<bool> mated(positions.size(), false);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        keys.push_back(positions[i].key());
        // Index and key must both match. If a new record differs from half-move 8 (from 0) on,
        // slots 0 to 8 keep their evaluations and slot 9 starts empty.
        if (i < m_keys.size() && m_keys[i] == keys[i]) {
            evals[i] = m_evals[i];
            mated[i] = m_mated[i];
        }
    }
    if (const PgnGame* opened = m_game.openedGame(); opened && !opened->Evals.empty()) {
        const PgnGame record = PgnGame::FromRecord(m_game.board());
        const std::size_t common = std::min(record.Moves.size(), opened->Moves.size());
        FenPosition start = record.Start;
        // The clock is made equal so that a difference in it alone does not make the two starts
        // count as different.
        start.HalfMoveClock = opened->Start.HalfMoveClock;
        const bool follows =
            start.Text() == opened->Start.Text() &&
            std::equal(record.Moves.begin(), record.Moves.begin() + common, opened->Moves.begin());
        // Slot 0 is the start, so the evaluation of half-move 0 goes to slot 1. One already known
        // here is not overwritten, and a slot filled here is not searched by startGraph.
        for (std::size_t i = 0; follows && i < common && i < opened->Evals.size(); ++i)
            if (opened->Evals[i] && !evals[i + 1]) evals[i + 1] = opened->Evals[i];
    }
    m_positions = std::move(positions);
    m_keys = std::move(keys);
    m_evals = std::move(evals);
    m_mated = std::move(mated);
}

// Collects the slots without an evaluation. With slots 2 and 4 of five empty, m_graphJob is {2,
// 4}, and a report with index 1 belongs to slot 4.
void GameAnalysis::startGraph() {
    std::vector<AnalysisPosition> missing;
    m_graphJob.clear();
    for (std::size_t i = 0; i < m_positions.size(); ++i)
        if (!m_evals[i]) {
            missing.push_back(m_positions[i]);
            m_graphJob.push_back(static_cast<int>(i));
        }
    if (missing.empty()) {
        m_graphEngine.stop();
        return;
    }
    // What an earlier job had not reported is still empty, so it is part of this list again.
    m_graphEngine.analyseAll(std::move(missing), m_graphDepth);
}

void GameAnalysis::liveReport(const AnalysisReport& report) {
    m_live = report;
    if (onLiveChanged) onLiveChanged();
}

void GameAnalysis::graphReport(const AnalysisReport& report) {
    if (report.index < 0 || report.index >= static_cast<int>(m_graphJob.size())) return;
    const auto at = static_cast<std::size_t>(m_graphJob[std::size_t(report.index)]);
    // followRecord can shorten the vectors without a new job being made while the analysis is
    // inactive.
    if (at >= m_evals.size()) return;
    m_evals[at] = report.eval;
    m_mated[at] = report.mated;
    if (onGraphChanged) onGraphChanged();
}

// --- What it shows -------------------------------------------------------------------

std::string GameAnalysis::evaluationText() const {
    return m_live ? EvaluationText(m_live->eval, m_live->mated) : std::string();
}

std::string GameAnalysis::depthText() const {
    return m_live ? std::to_string(m_live->depth) : std::string();
}

std::string GameAnalysis::lineText() const {
    return m_live ? AnalysisLineText(m_livePosition, m_live->line, m_notation) : std::string();
}

std::optional<PgnEval> GameAnalysis::evaluationAfter(int k) const {
    // With five slots the last valid k is 3, which reads slot 4.
    if (k < 0 || k + 1 >= static_cast<int>(m_evals.size())) return std::nullopt;
    return m_evals[std::size_t(k) + 1];
}

// The sign of a mate decides before the centipawns are looked at: MateIn 3 gives 1000, and -1500
// centipawns give -1000.
int GameAnalysis::graphValue(const PgnEval& eval) {
    if (eval.MateIn > 0) return GraphLimit;
    if (eval.MateIn < 0) return -GraphLimit;
    return std::clamp(eval.Centipawns, -GraphLimit, GraphLimit);
}

std::vector<std::optional<PgnEval>> GameAnalysis::evaluations() const {
    std::vector<std::optional<PgnEval>> evals;
    for (std::size_t i = 1; i < m_evals.size(); ++i)
        evals.push_back(m_mated[i] ? std::nullopt : m_evals[i]);
    return evals;
}

std::vector<int> GameAnalysis::blunders() const {
    std::vector<int> found;
    for (std::size_t i = 0; i + 1 < m_evals.size(); ++i) {
        // A half-move needs the evaluations on both sides of it, so the list can grow while the
        // graph fills.
        if (!m_evals[i] || !m_evals[i + 1]) continue;
        const int before = graphValue(*m_evals[i]);
        const int after = graphValue(*m_evals[i + 1]);
        // Values are from White's side, so the difference is turned round for Black. White going
        // from 50 to -180 drops 230, a blunder; a drop of exactly 200 is not. Beyond the cap
        // nothing counts: 1500 to 1000 is a drop of 0.
        const int drop = m_positions[i].WhiteToMove ? before - after : after - before;
        if (drop > BlunderDrop) found.push_back(static_cast<int>(i));
    }
    return found;
}

bool GameAnalysis::graphComplete() const {
    return std::all_of(m_evals.begin(), m_evals.end(), [](const auto& e) { return e.has_value(); });
}

} // namespace skaki
