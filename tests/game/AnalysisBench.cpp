// Figures of the analysis: how long the graph of a 40-move game takes at
// each depth, and how much CPU the analysis takes while the computer plays
// (it should wait). The game is the engine's own at depth 3, the same every run.
// Usage: analysis_bench [deepest graph depth]   (default 5)

#include "game/Game.h"
#include "game/GameAnalysis.h"
#include "tests/engine/thread/GuiQueue.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace skaki;
using namespace std::chrono_literals;

namespace {

double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The computer plays both sides until the record has this many half-moves.
bool PlaySelf(Game& game, GuiQueue& queue, int halfMoves, int depth) {
    game.setPlayer(true, Player::builtInEngine(depth));
    game.setPlayer(false, Player::builtInEngine(depth));
    // Until the record is that long, or the game has ended (a repetition).
    int lines = -1;
    auto changed = std::chrono::steady_clock::now();
    const bool done = queue.PumpUntil(
        [&] {
            if (game.lineCount() != lines) {
                lines = game.lineCount();
                changed = std::chrono::steady_clock::now();
            }
            return lines >= halfMoves || std::chrono::steady_clock::now() - changed > 3s;
        },
        600s);
    game.setPlayer(true, Player::user());
    game.setPlayer(false, Player::user());
    queue.PumpUntil([&] { return !game.board().Thinking(); }, 60s);
    queue.PumpFor(50ms);
    return done;
}

} // namespace

int main(int argc, char** argv) {
    const int deepest = argc > 1 ? std::atoi(argv[1]) : 5;
    GuiQueue queue;
    Game game(queue.Poster());
    if (!PlaySelf(game, queue, 80, 3) || game.lineCount() < 78) {
        std::printf("the computer's game ended after %d half-moves\n", game.lineCount());
        return 1;
    }
    std::printf("game: %d half-moves\n", game.lineCount());

    for (int depth = 2; depth <= deepest; ++depth) {
        GameAnalysis analysis(game, queue.Poster());
        analysis.setGraphDepth(depth);
        const auto start = std::chrono::steady_clock::now();
        analysis.setActive(true);
        if (!queue.PumpUntil([&] { return analysis.graphComplete(); }, 1800s)) {
            std::printf("depth %d: not complete in 30 minutes\n", depth);
            break;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("graph at depth %d: %d points in %.2f s, %llu nodes, %zu blunders\n", depth,
                    analysis.halfMoves(), seconds,
                    static_cast<unsigned long long>(analysis.graphEngine().nodesSearched()),
                    analysis.blunders().size());
        analysis.setActive(false);
    }

    // The analysis open while the computer plays both sides: it waits.
    game.newGame();
    game.setPlayer(false, Player::user());
    queue.PumpFor(50ms);
    GameAnalysis analysis(game, queue.Poster());
    analysis.setActive(true);
    queue.PumpUntil([&] { return analysis.live() && analysis.live()->depth >= 4; }, 60s);
    const double analysisBefore =
        analysis.liveEngine().cpuSeconds() + analysis.graphEngine().cpuSeconds();
    const double processBefore = ProcessCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    game.setPlayer(true, Player::builtInEngine(5));
    game.setPlayer(false, Player::builtInEngine(5));
    queue.PumpUntil([&] { return game.lineCount() >= 20; }, 600s);
    // Read while the computer still plays: giving the sides back resumes it.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double analysisCpu =
        analysis.liveEngine().cpuSeconds() + analysis.graphEngine().cpuSeconds() - analysisBefore;
    const double processCpu = ProcessCpuSeconds() - processBefore;
    game.setPlayer(true, Player::user());
    game.setPlayer(false, Player::user());
    std::printf("the computer plays 20 half-moves at depth 5 in %.2f s (process CPU %.2f s); "
                "the analysis took %.3f s CPU meanwhile\n",
                wall, processCpu, analysisCpu);
    // Against the same analysis running freely for as long.
    const double freeBefore =
        analysis.liveEngine().cpuSeconds() + analysis.graphEngine().cpuSeconds();
    queue.PumpFor(std::chrono::milliseconds(static_cast<int>(wall * 1000)));
    std::printf("the analysis running freely for as long takes %.2f s CPU\n",
                analysis.liveEngine().cpuSeconds() + analysis.graphEngine().cpuSeconds() -
                    freeBefore);
    return 0;
}
