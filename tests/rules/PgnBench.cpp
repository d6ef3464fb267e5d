// Figures for opening a PGN file of 10,000 games: indexing it, reading the
// game chosen, and the two together as opening the file does; and for
// reading every game of a file, the one SKAKI_PGN_FILE names or those
// 10,000, in games and bytes per second.

#include "rules/PgnIndex.h"
#include "rules/PgnReader.h"
#include "tests/rules/PgnFixture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace skaki;

namespace {

// 10,000 real games, each under its own players' names.
const std::string& TenThousandGames() {
    // The lambda runs on the first call only, which both callers make before their timed loop, so
    // building the text is not measured.
    static const std::string file = [] {
        std::string text;
        const auto& names = RealGames();
        for (int k = 0; k < 10000; ++k) {
            std::string game = GameFile(names[std::size_t(k) % names.size()]);
            // The 8 is the length of the text searched for, so the insertion falls just inside the
            // opening quote: game 0 gets "Player 0 " in front of the name it had. This relies on
            // each real game carrying a White tag.
            const std::size_t white = game.find("[White \"");
            game.insert(white + 8, "Player " + std::to_string(k) + " ");
            text += game;
        }
        return text;
    }();
    return file;
}

void BM_IndexTenThousandGames(benchmark::State& state) {
    const std::string& file = TenThousandGames();
    for (auto _ : state) {
        // The index is built inside the loop because building it is what is measured. A wrong
        // count ends the run instead of giving a time for wrong work.
        PgnIndex index(file);
        if (index.size() != 10000) throw std::runtime_error("games miscounted");
        benchmark::DoNotOptimize(index.Games().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
}
BENCHMARK(BM_IndexTenThousandGames)->Unit(benchmark::kMillisecond);

void BM_ReadOneGame(benchmark::State& state) {
    const std::string text = GameFile("immortal.pgn");
    for (auto _ : state) {
        PgnGame game;
        PgnError error;
        if (!PgnReader::Read(text, 1, game, error))
            throw std::runtime_error("PGN fault " + std::to_string(error.What));
        benchmark::DoNotOptimize(game.Moves.data());
    }
}
BENCHMARK(BM_ReadOneGame)->Unit(benchmark::kMicrosecond);

void BM_OpenTenThousandGameFile(benchmark::State& state) {
    const std::string& file = TenThousandGames();
    for (auto _ : state) {
        PgnIndex index(file);
        PgnGame game;
        PgnError error;
        if (!PgnReader::Read(PgnIndex::TextOf(file, index.Games().front()), 1, game, error))
            throw std::runtime_error("PGN fault " + std::to_string(error.What));
        benchmark::DoNotOptimize(game.Moves.data());
    }
}
BENCHMARK(BM_OpenTenThousandGameFile)->Unit(benchmark::kMillisecond);

// A game of 80,000 distinct tags (about 1.4 MB), as a hostile file brings
// them: the time grows with the text, not with its square.
const std::string& FileOfManyGames() {
    static const std::string text = [] {
        const char* path = std::getenv("SKAKI_PGN_FILE");
        if (!path || !*path) return TenThousandGames();
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error(std::string("cannot read ") + path);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }();
    return text;
}

// Every game indexed and read, as a program that checks a whole file would;
// a game with a fault counts as read (its fault found).
void BM_ReadEveryGame(benchmark::State& state) {
    const std::string& file = FileOfManyGames();
    std::int64_t games = 0, faults = 0;
    for (auto _ : state) {
        PgnIndex index(file);
        int number = 0;
        for (const PgnIndex::Game& entry : index.Games()) {
            PgnGame game;
            PgnError error;
            faults += !PgnReader::Read(PgnIndex::TextOf(file, entry), ++number, game, error);
            benchmark::DoNotOptimize(game.Moves.data());
        }
        games += std::int64_t(index.size());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(file.size()));
    state.counters["games/s"] = benchmark::Counter(double(games), benchmark::Counter::kIsRate);
    state.counters["faults"] = double(faults) / double(state.iterations());
}
BENCHMARK(BM_ReadEveryGame)->Unit(benchmark::kMillisecond);

void BM_ReadGameOfManyTags(benchmark::State& state) {
    std::string text;
    for (int k = 0; k < state.range(0); ++k)
        text += "[Tag" + std::to_string(k) + " \"v\"]\n";
    text += "\n1. e4 *\n";
    for (auto _ : state) {
        PgnGame game;
        PgnError error;
        if (!PgnReader::Read(text, 1, game, error) ||
            game.Tags.size() != std::size_t(state.range(0)))
            throw std::runtime_error("tags misread");
        benchmark::DoNotOptimize(game.Tags.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ReadGameOfManyTags)->Arg(20000)->Arg(80000)->Arg(160000)->Arg(320000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
