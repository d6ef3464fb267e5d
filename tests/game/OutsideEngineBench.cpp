// Figures for the outside engines, run by hand: how long an engine takes
// from its start to "uciok", and what a move costs beyond the time the
// engine was given (the conversation, the pipes and the GUI thread's queue).
// Prints one line per engine; asserts nothing.

#include "game/EngineCatalog.h"
#include "tests/engine/thread/GuiQueue.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace skaki;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Measure(const EngineCommand& command, int moves, int moveTimeMs) {
    GuiQueue queue;
    OutsideEngine engine(command, queue.Poster());
    bool identified = false, failed = false;
    int answers = 0;
    OutsideEngine::Handlers handlers;
    handlers.identified = [&](const UciIdentity&) { identified = true; };
    handlers.bestMove = [&](const PgnMove&, const std::string&) { ++answers; };
    handlers.fault = [&](OutsideEngine::Fault, const std::string&) { failed = true; };
    engine.setHandlers(std::move(handlers));

    const Clock::time_point started = Clock::now();
    engine.start();
    queue.PumpUntil([&] { return identified || failed; });
    const double toUciOk = Ms(Clock::now() - started);
    if (failed) {
        std::printf("%-40s did not start\n", command.path.c_str());
        return;
    }
    // The first search carries the isready round trip; the rest are alike.
    const std::string go = "go movetime " + std::to_string(moveTimeMs);
    std::vector<double> overheads;
    for (int i = 0; i < moves && !failed; ++i) {
        const Clock::time_point asked = Clock::now();
        engine.search("position startpos moves e2e4", go, moveTimeMs + 5000);
        queue.PumpUntil([&] { return answers > i || failed; });
        overheads.push_back(Ms(Clock::now() - asked) - moveTimeMs);
    }
    double sum = 0;
    for (std::size_t i = 1; i < overheads.size(); ++i)
        sum += overheads[i];
    const double mean = overheads.size() > 1 ? sum / double(overheads.size() - 1) : 0;
    std::printf("%-24s uciok after %7.1f ms; a %d ms move: first %+6.1f ms, then %+5.2f ms on "
                "average over %d\n",
                engine.name().c_str(), toUciOk, moveTimeMs, overheads.empty() ? 0 : overheads[0],
                mean, int(overheads.size()) - 1);
}

} // namespace

int main(int argc, char** argv) {
    const int moves = argc > 1 ? std::atoi(argv[1]) : 50;
    const char* path = std::getenv("PATH");
    std::vector<EngineCommand> engines = EngineCatalog::installed(path ? path : "");
    engines.insert(engines.begin(), EngineCommand{SKAKI_ENGINE_PATH, {}});
    for (const EngineCommand& command : engines)
        Measure(command, moves, 20);
    EngineProcess::waitUntilAllEnded(2000);
    return 0;
}
