/*
 * Builds the game's two clocks on chronometers that count up, with m_whiteRunning choosing the
 * current one. Time left is derived on demand, so increments and new periods are booked in
 * m_earnedMs and the chronometers are left alone. handOver books a move, while follow and setSide
 * only change sides.
 */
#include "game/GameClocks.h"

#include <algorithm>
#include <utility>

namespace skaki {

// m_now has to stay declared before the two clocks, which are constructed from it.
GameClocks::GameClocks(Chronometer::TimeSource now)
    : m_now(now ? std::move(now) : Chronometer::TimeSource([] { return Chronometer::Clock::now(); })),
      m_white(m_now), m_black(m_now) {}

void GameClocks::restart() {
    m_paused = false;
    m_heldByPause = false;
    m_white.reset();
    m_black.reset();
    m_earnedMs[0] = m_earnedMs[1] = 0;
    m_moves[0] = m_moves[1] = 0;
    m_whiteRunning = true;
    m_white.start();
}

void GameClocks::handOver(bool whiteToMove) {
    const int mover = whiteToMove ? 1 : 0;
    ++m_moves[mover];
    if (m_control.kind == TimeControl::Kind::Increment) m_earnedMs[mover] += m_control.incMs;
    // With 40 moves in 90 minutes, a side's 40th and 80th moves each add 5,400,000 ms. The test
    // for moves above zero also guards the remainder.
    if (m_control.kind == TimeControl::Kind::MovesInTime && m_control.moves > 0 &&
        m_moves[mover] % m_control.moves == 0)
        m_earnedMs[mover] += m_control.baseMs;
    m_whiteRunning = whiteToMove;
    (whiteToMove ? m_black : m_white).stop();
    // A move made during a pause (the computer's, found meanwhile) hands
    // the clock over for the pause's end to start.
    if (m_paused) {
        m_heldByPause = true;
        return;
    }
    (whiteToMove ? m_white : m_black).start();
}

void GameClocks::follow(bool whiteToMove) {
    if (whiteToMove == m_whiteRunning) return;
    // anyRunning is evaluated before setSide stops both clocks.
    setSide(whiteToMove, anyRunning());
}

void GameClocks::setSide(bool whiteToMove, bool running) {
    m_white.stop();
    m_black.stop();
    m_whiteRunning = whiteToMove;
    if (running) current().start();
}

void GameClocks::pause() {
    // A second pause would find the clock stopped, and resume would then not start it.
    if (m_paused) return;
    m_paused = true;
    m_heldByPause = current().isRunning();
    current().stop();
}

void GameClocks::resume() {
    if (m_heldByPause) current().start();
    m_heldByPause = false;
    m_paused = false;
}

std::int64_t GameClocks::leftMs(bool white) const {
    if (!limited()) return 0;
    const double ran = (white ? m_white : m_black).elapsed();
    // A base of 300,000 ms with 6,000 earned and 12.5 seconds run leaves 293,500.
    return m_control.baseMs + m_earnedMs[white ? 0 : 1] - static_cast<std::int64_t>(ran * 1000.0);
}

bool GameClocks::shortOfTime(bool white) const {
    // A 5-minute base gives 30 seconds, 1 minute gives 10 and 20 minutes give 60.
    const std::int64_t threshold = std::clamp<std::int64_t>(m_control.baseMs / 10, 10000, 60000);
    return limited() && leftMs(white) < threshold;
}

TimeLeft GameClocks::timeLeft() const {
    TimeLeft left;
    if (!limited()) return left;
    left.limited = true;
    left.whiteMs = std::max<std::int64_t>(0, leftMs(true));
    left.blackMs = std::max<std::int64_t>(0, leftMs(false));
    if (m_control.kind == TimeControl::Kind::Increment) left.whiteIncMs = left.blackIncMs = m_control.incMs;
    if (m_control.kind == TimeControl::Kind::MovesInTime && m_control.moves > 0) {
        // The side to move's moves until its next period.
        const int side = m_whiteRunning ? 0 : 1;
        // For 40 moves this is 40 at the start, 1 after 39 moves and 40 again after the 40th, so
        // never 0.
        left.movesToGo = m_control.moves - m_moves[side] % m_control.moves;
    }
    return left;
}

GameClocks::State GameClocks::state() const {
    State s;
    s.elapsed[0] = m_white.elapsed();
    s.elapsed[1] = m_black.elapsed();
    for (int side = 0; side < 2; ++side) {
        s.earnedMs[side] = m_earnedMs[side];
        s.moves[side] = m_moves[side];
    }
    return s;
}

// The move counts return with the earned time, or the next period would be granted at the wrong
// move. The time control is not part of the state.
void GameClocks::restore(const State& s) {
    m_white.setElapsed(s.elapsed[0]);
    m_black.setElapsed(s.elapsed[1]);
    for (int side = 0; side < 2; ++side) {
        m_earnedMs[side] = s.earnedMs[side];
        m_moves[side] = s.moves[side];
    }
}

void GameClocks::stop() {
    m_white.stop();
    m_black.stop();
}

} // namespace skaki
