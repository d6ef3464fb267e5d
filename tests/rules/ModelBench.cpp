// Figures for the model's hot paths on a long record: Move, LegalMoveAvailable
// and the repetition scan they run.

#include "tests/rules/ModelFixture.h"

#include <benchmark/benchmark.h>

using namespace skaki;

namespace {

// A record of 200 full moves by the two walking kings, White to move.
void LongRecord(BoardModel& b) {
    Arrange(b, "Ka1 ka8 Pa2 pa7 Ph2 ph7");
    b.SetUpPosition(Info(Placement("Ka1 ka8")), 1, true);
    for (int half = 0; half < 400; ++half)
        if (!WalkStep(b, half)) throw std::runtime_error("walk refused");
}

void BM_MoveOnLongRecord(benchmark::State& state) {
    BoardModel b;
    LongRecord(b);
    for (auto _ : state) {
        benchmark::DoNotOptimize(WalkStep(b, 400));
        b.GotoMove(201, true);
    }
}
BENCHMARK(BM_MoveOnLongRecord);

void BM_GotoMoveOnLongRecord(benchmark::State& state) {
    BoardModel b;
    LongRecord(b);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.GotoMove(201, true));
}
BENCHMARK(BM_GotoMoveOnLongRecord);

void BM_LegalMoveAvailableOnLongRecord(benchmark::State& state) {
    BoardModel b;
    LongRecord(b);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.LegalMoveAvailable());
}
BENCHMARK(BM_LegalMoveAvailableOnLongRecord);

void BM_MoveIsLegalOnLongRecord(benchmark::State& state) {
    BoardModel b;
    LongRecord(b);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.MoveIsLegal(A1, B1));
}
BENCHMARK(BM_MoveIsLegalOnLongRecord);

// No legal move at all: every pair of squares is tried.
void BM_LegalMoveAvailableStalemate(benchmark::State& state) {
    BoardModel b;
    Arrange(b, "Kh8 qf7 kg6 Pa4 pa5 Pb4 pb5 Pc4 pc5 Pd4 pd5 Pe4 pe5");
    for (auto _ : state)
        benchmark::DoNotOptimize(b.LegalMoveAvailable());
}
BENCHMARK(BM_LegalMoveAvailableStalemate);

// A full game position, to compare with the walk's near-empty board.
void BM_MoveInOpening(benchmark::State& state) {
    BoardModel b;
    Play(b, "E2-E4 E7-E5 G1-F3 B8-C6");
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.Move(F1, C4));
        b.GotoMove(3, true);
    }
}
BENCHMARK(BM_MoveInOpening);

} // namespace

BENCHMARK_MAIN();
