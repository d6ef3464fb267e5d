// Figures for opening a PGN file of 10,000 games in the program: reading
// the file, indexing it, replaying its first game onto the board and
// showing the list of games; run by hand.

#include "app/platform/Application.h"
#include "app/windows/GameListDialog.h"
#include "app/windows/MainWindow.h"
#include "app/windows/ProgramWindows.h"
#include "board/TChessBoard.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

using namespace skaki;

namespace {

QString TenThousandGameFile(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("many.pgn"));
    QFile in(QStringLiteral(SKAKI_GAMES_DIR "/immortal.pgn"));
    if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error("no game to copy");
    const QByteArray game = in.readAll();
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the file");
    for (int k = 0; k < 10000; ++k)
        out.write(QByteArray(game).replace("Anderssen", "Anderssen " + QByteArray::number(k)));
    return path;
}

// The main window of the windows main() makes.
MainWindow* Main = nullptr;

void BM_OpenTenThousandGameFile(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = TenThousandGameFile(dir);
    state.counters["bytes"] = double(QFile(path).size());
    for (auto _ : state) {
        if (!Main->openGameFrom(path)) throw std::runtime_error("not opened");
        if (Main->gameListDialog()->gameCount() != 10000)
            throw std::runtime_error("games miscounted");
        QCoreApplication::processEvents(); // the list drawn once
    }
}
BENCHMARK(BM_OpenTenThousandGameFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application app(argc, argv);
    auto program = std::make_unique<ProgramWindows>();
    Main = program->mainWindow();
    Main->show();
    Main->board()->set_ComputerPlaysBlack(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    program.reset();
    return 0;
}
