// Figures for the board's drawing: a full Paint against the small repaints
// a move and a jump through the record use. Run by hand.

#include "board/TChessBoard.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

using namespace skaki;

namespace {

void BM_FullPaint(benchmark::State& state) {
    TChessBoard board(nullptr);
    board.set_SizeOfSquare(static_cast<int>(state.range(0)));
    for (auto _ : state)
        board.Paint();
}
BENCHMARK(BM_FullPaint)->Arg(29)->Arg(40)->Arg(80);

// The main board's wooden set at the smallest, the start and a large square.
void BM_WoodenPaint(benchmark::State& state) {
    TChessBoard board(nullptr);
    const QImage wooden(QStringLiteral(":/pieces/Wooden36.bmp"));
    board.set_CustomPieceSet(&wooden);
    board.set_SizeOfSquare(static_cast<int>(state.range(0)));
    for (auto _ : state)
        board.Paint();
}
BENCHMARK(BM_WoodenPaint)->Arg(16)->Arg(38)->Arg(100);

// What the cache saves each paint: one set rendered for a size.
void BM_WoodenRender(benchmark::State& state) {
    const QImage wooden(QStringLiteral(":/pieces/Wooden36.bmp"));
    PieceImageList cut;
    int index[12];
    cut.Build(wooden, index);
    ShownPieces pieces;
    pieces.setSource(wooden, cut);
    for (auto _ : state) {
        ShownPieces::DropRendered();
        pieces.setSource(wooden, cut);
        benchmark::DoNotOptimize(pieces.forSquare(static_cast<int>(state.range(0)), 1.0));
    }
}
BENCHMARK(BM_WoodenRender)->Arg(16)->Arg(100);

void BM_MoveAndBack(benchmark::State& state) {
    TChessBoard board(nullptr);
    for (auto _ : state) {
        board.Move(G1, F3);
        board.MoveBackward();
    }
}
BENCHMARK(BM_MoveAndBack);

void BM_TexturedPaint(benchmark::State& state) {
    TChessBoard board(nullptr);
    QImage texture(16, 16, QImage::Format_RGB32);
    texture.fill(Qt::darkGreen);
    board.set_SquareLight(texture);
    board.set_SquareDark(texture);
    board.set_BorderBitmap(texture);
    for (auto _ : state)
        board.Paint();
}
BENCHMARK(BM_TexturedPaint);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
