// Measures what an engine thread costs: CPU time of an idle board over a
// span, and how long CancelThinking takes to return during deep searches.
// Usage: thread_bench [idle-seconds]   (default 10)

#include "tests/engine/thread/TestBoard.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

using namespace skaki;

using namespace std::chrono_literals;

namespace {

double ProcessCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Time the kernel has run one thread, from its scheduler statistics.
double ThreadCpuMs(int tid) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns / 1e6;
}

void MeasureIdle(int seconds) {
    GuiQueue gui;
    TestBoard board(gui);
    WaitFor([&] { return board.Engine().NativeId() != 0; });
    std::this_thread::sleep_for(100ms); // let the thread settle into its wait
    const int tid = board.Engine().NativeId();
    const double thread0 = ThreadCpuMs(tid), process0 = ProcessCpuMs();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double thread1 = ThreadCpuMs(tid), process1 = ProcessCpuMs();
    std::printf("idle board, %d s: engine thread %.3f ms CPU, whole process %.3f ms CPU\n", seconds,
                thread1 - thread0, process1 - process0);
}

// A lively middle game, white to move.
const std::string MiddleGame = "r bq rk "
                               "pp  bppp"
                               "  n pn  "
                               "  pp    "
                               "  PP    "
                               "  N PN  "
                               "PP  BPPP"
                               "R BQ RK ";
// Nine queens a side: the capture search alone runs for minutes.
const std::string Crowded = "rnbqkbnrqqqqqqqq" + std::string(32, ' ') + "QQQQQQQQRNBQKBNR";

void MeasureCancel(int depth, const std::string& position = MiddleGame, const char* label = "") {
    GuiQueue gui;
    TestBoard board(gui);
    board.set_SearchDepth(depth);
    board.set_PosStr(position);
    board.set_ComputerPlaysWhite(true);
    std::vector<double> ms;
    for (int i = 0; i < 20; ++i) {
        board.WakeComputer();
        WaitFor([&] { return board.Engine().SearchesStarted() == static_cast<unsigned>(i + 1); });
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + 10 * i));
        const auto t0 = std::chrono::steady_clock::now();
        board.CancelThinking();
        const auto t1 = std::chrono::steady_clock::now();
        gui.Clear();
        // Only cancels that met a running search count.
        if (board.Engine().Engine().Stopped())
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    if (ms.empty()) {
        std::printf("depth %d: every search ended before the cancel\n", depth);
        return;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("depth %2d%s: CancelThinking during the search, %zu runs: min %.3f ms, median "
                "%.3f ms, max %.3f ms\n",
                depth, label, ms.size(), ms.front(), ms[ms.size() / 2], ms.back());
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    MeasureIdle(seconds);
    for (int depth : {6, 8, 10})
        MeasureCancel(depth);
    MeasureCancel(3, Crowded, ", nine queens a side");
    return 0;
}
