// Figures for writing the move list in each notation, as the main window
// does after every move: a game as long as the record holds.

#include "game/Notation.h"
#include "rules/BoardModel.h"
#include "tests/rules/ModelFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace skaki;

namespace {

// 510 half-moves: the kings walk their rings beside two pawns.
const BoardModel& LongGame() {
    static const auto board = [] {
        auto b = std::make_unique<BoardModel>();
        if (!Arrange(*b, "Ka1 ka8 Pd2 pd7")) throw std::runtime_error("no position");
        for (int half = 0; half < 510; ++half)
            if (!WalkStep(*b, half)) throw std::runtime_error("walk refused");
        return b;
    }();
    return *board;
}

void BM_MoveList(benchmark::State& state) {
    const auto notation = static_cast<Notation>(state.range(0));
    const BoardModel& board = LongGame();
    for (auto _ : state) {
        const std::vector<std::string> lines = MoveListLines(board, notation);
        if (lines.size() != 510) throw std::runtime_error("lines miscounted");
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_MoveList)
    ->Arg(int(Notation::Coordinates))
    ->Arg(int(Notation::San))
    ->Arg(int(Notation::GreekSan))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
