#pragma once
// The two game clocks and which of them belongs to the side to move: the
// hand-over after a move, following the side of the position shown, the stop
// at a game's end and the hold of a pause. Under a time limit they count
// down: a side's time is its base and what its moves earned (increments, a
// new period) less the time it ran.

#include "game/Chronometer.h"
#include "game/TimeControl.h"
#include "game/TimeLeft.h"

#include <cstdint>

namespace skaki {

class GameClocks {
public:
    // now: the time source of both clocks (tests pass one they move).
    explicit GameClocks(Chronometer::TimeSource now = {});

    Chronometer& white() { return m_white; }
    Chronometer& black() { return m_black; }
    const Chronometer& white() const { return m_white; }
    const Chronometer& black() const { return m_black; }
    // True while white's clock is the one that runs or was started last.
    bool whiteRunning() const { return m_whiteRunning; }
    bool anyRunning() const { return m_white.isRunning() || m_black.isRunning(); }
    // Now, as the clocks' time source tells it.
    Chronometer::Clock::time_point now() const { return m_now(); }

    // Both at zero, white's running: the start of a new game, under the
    // time control set last.
    void restart();
    void setTimeControl(const TimeControl& control) { m_control = control; }
    const TimeControl& timeControl() const { return m_control; }
    bool limited() const { return m_control.limited(); }
    // Milliseconds left on a side's clock under a limit, below zero once its
    // flag has fallen; 0 without a limit.
    std::int64_t leftMs(bool white) const;
    bool flagFallen(bool white) const { return limited() && leftMs(white) <= 0; }
    // Under a limit, a side's time is short: below a tenth of the base
    // time, at least 10 and at most 60 seconds.
    bool shortOfTime(bool white) const;
    // What a player is told of the clocks when asked to move.
    TimeLeft timeLeft() const;

    // After a move: the side that made it (not whiteToMove) earns its
    // increment or its next period, and the clock of the side now to move
    // runs, whichever ran before (the side to move may have been changed by
    // hand).
    void handOver(bool whiteToMove);
    // After navigation or a change of sides: the clock of the side to move
    // runs if a clock ran at all; a clock stopped by a game's end or a pause
    // stays stopped.
    void follow(bool whiteToMove);
    // The side to move's clock is the current one, running only when asked.
    void setSide(bool whiteToMove, bool running);
    // Both stopped, as at a game's end.
    void stop();

    // A pause holds the current clock and gives it back afterwards; the side
    // to move may have changed meanwhile, so the clock is chosen again then.
    // A clock that was not running (the game is over) stays stopped.
    void pause();
    void resume();

    // What the clocks stood at, to return to with a position of the game.
    struct State {
        double elapsed[2] = {0, 0}; // white, black
        std::int64_t earnedMs[2] = {0, 0};
        int moves[2] = {0, 0};
    };
    State state() const;
    // Sets both clocks to a state; which runs stays as it is.
    void restore(const State& state);

private:
    Chronometer& current() { return m_whiteRunning ? m_white : m_black; }

    Chronometer::TimeSource m_now;
    Chronometer m_white;
    Chronometer m_black;
    bool m_whiteRunning = true;
    bool m_heldByPause = false;
    bool m_paused = false;
    TimeControl m_control;
    std::int64_t m_earnedMs[2] = {0, 0}; // white, black
    int m_moves[2] = {0, 0};
};

} // namespace skaki
