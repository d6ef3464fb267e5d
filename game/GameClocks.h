#pragma once
// The two game clocks and which of them belongs to the side to move: the
// hand-over after a move, following the side of the position shown, the stop
// at a game's end and the hold of a pause.

#include "game/Chronometer.h"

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

    // Both at zero, white's running: the start of a new game.
    void restart();
    // After a move: the clock of the side now to move runs, whichever ran
    // before (the side to move may have been changed by hand).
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

private:
    Chronometer& current() { return m_whiteRunning ? m_white : m_black; }

    Chronometer m_white;
    Chronometer m_black;
    bool m_whiteRunning = true;
    bool m_heldByPause = false;
};

} // namespace skaki
