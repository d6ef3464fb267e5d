#include "game/GameClocks.h"

namespace skaki {

GameClocks::GameClocks(Chronometer::TimeSource now) : m_white(now), m_black(now) {}

void GameClocks::restart() {
    m_white.reset();
    m_black.reset();
    m_whiteRunning = true;
    m_white.start();
}

void GameClocks::handOver(bool whiteToMove) {
    m_whiteRunning = whiteToMove;
    (whiteToMove ? m_black : m_white).stop();
    (whiteToMove ? m_white : m_black).start();
}

void GameClocks::follow(bool whiteToMove) {
    if (whiteToMove == m_whiteRunning) return;
    setSide(whiteToMove, anyRunning());
}

void GameClocks::setSide(bool whiteToMove, bool running) {
    m_white.stop();
    m_black.stop();
    m_whiteRunning = whiteToMove;
    if (running) current().start();
}

void GameClocks::pause() {
    m_heldByPause = current().isRunning();
    current().stop();
}

void GameClocks::resume() {
    if (m_heldByPause) current().start();
    m_heldByPause = false;
}

void GameClocks::stop() {
    m_white.stop();
    m_black.stop();
}

} // namespace skaki
