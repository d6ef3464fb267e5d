// skaki-engine: perft, a fixed-depth benchmark and a UCI front end.

#include "engine/cli/BenchPositions.h"
#include "engine/ChessEngine.h"
#include "engine/cli/UciSession.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

using namespace skaki;

namespace {

constexpr const char* UsageText =
    "usage: skaki-engine [uci]          talk UCI on standard input and output\n"
    "       skaki-engine perft DEPTH [FEN]\n"
    "                                   count the leaf nodes of the legal move tree;\n"
    "                                   takes any position, even one no game reaches\n"
    "       skaki-engine bench [DEPTH]  search fixed positions (depth 5) and count nodes\n"
    "       skaki-engine --help | -h | help\n"
    "       skaki-engine --version\n";

// Returns exit status 2, so a caller can write "return Usage(...)". The text goes to standard
// error, which keeps it out of results read from standard output.
int Usage(const std::string& why) {
    std::cerr << "skaki-engine: " << why << "\n" << UsageText;
    return 2;
}

// A whole number in [low, high], or -1.
int ParseDepth(const char* text, int low, int high) {
    // strtol leaves end at the first character it did not use: "5x" stops at the x and an empty
    // text never moves, so both give -1. A number too large for long comes back as the limit and
    // fails the range test. Callers pass 1 as low, so -1 cannot be mistaken for a depth.
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) return -1;
    return int(value);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Plays each legal root move and counts the tree below it one ply shallower, so the output splits
// the total by first move. At depth 3 each line shows Perft(2) after that move, and the last line
// is their sum.
int Perft(int argc, char** argv) {
    if (argc < 3) return Usage("perft needs a depth");
    const int depth = ParseDepth(argv[2], 1, ChessEngine::MaxPly - 1);
    if (depth < 0) return Usage(std::string("perft depth must be 1 to 63, not '") + argv[2] + "'");
    auto engine = std::make_unique<ChessEngine>();
    std::string fen;
    // A FEN contains spaces, so unquoted it arrives as several arguments, joined again here with
    // single spaces. With none given, the engine keeps the position it was constructed with.
    for (int i = 3; i < argc; ++i)
        fen += std::string(i > 3 ? " " : "") + argv[i];
    std::string error;
    if (!fen.empty() && !engine->SetFen(fen, &error)) {
        std::cerr << "skaki-engine: " << error << "\n";
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    engine->GenerateMoves();
    // The root moves are copied out before any is played, so the loop does not rely on what the
    // deeper counts leave on the move stack.
    std::uint32_t moves[ChessEngine::MoveStackSize];
    const int count = engine->MovesAtPly();
    for (int i = 0; i < count; ++i)
        moves[i] = engine->MoveAtPly(i);
    std::uint64_t total = 0;
    for (int i = 0; i < count; ++i) {
        // A refused move is neither listed nor undone: UndoMove pairs only with a DoMove that
        // returned true.
        if (!engine->DoMove(moves[i])) continue;
        const std::uint64_t nodes = engine->Perft(depth - 1);
        engine->UndoMove();
        std::cout << ChessEngine::MoveText(moves[i]) << ": " << nodes << "\n";
        total += nodes;
    }
    const double seconds = Seconds(start);
    // Timing goes to standard error and the counts to standard output, so two runs can be compared
    // by their standard output alone. The 1e-9 avoids dividing by a zero interval.
    std::cerr << "perft " << depth << ": " << total << " leaf nodes in " << seconds << " s, "
              << static_cast<std::uint64_t>(total / (seconds > 0 ? seconds : 1e-9)) << " nodes/s\n";
    std::cout << total << std::endl;
    return 0;
}

int Bench(int argc, char** argv) {
    int depth = 5;
    if (argc >= 3) {
        depth = ParseDepth(argv[2], 1, 20);
        if (depth < 0)
            return Usage(std::string("bench depth must be 1 to 20, not '") + argv[2] + "'");
    }
    auto engine = std::make_unique<ChessEngine>();
    std::uint64_t totalNodes = 0;
    double totalSeconds = 0;
    int index = 0;
    for (const char* fen : BenchPositions) {
        // Each position starts from a fresh engine, as the principal line of
        // an earlier search would otherwise steer the first iteration.
        engine = std::make_unique<ChessEngine>();
        engine->SetFen(fen);
        std::atomic<int> searchDepth{depth};
        // Only the search is timed; building the engine and loading the FEN do not lower the nodes
        // per second.
        const auto start = std::chrono::steady_clock::now();
        engine->Search(searchDepth);
        const double seconds = Seconds(start);
        totalNodes += engine->Nodes();
        totalSeconds += seconds;
        std::cout << "Position " << ++index << ": " << fen << "\n"
                  << "  best " << ChessEngine::MoveText(engine->BestMove()) << "  score "
                  << engine->Score() << "  nodes " << engine->Nodes() << "  time (ms) "
                  << static_cast<std::uint64_t>(seconds * 1000) << "\n";
    }
    std::cout << "\nTotal nodes : " << totalNodes << "\n"
              << "Total time (ms) : " << static_cast<std::uint64_t>(totalSeconds * 1000) << "\n"
              << "Nodes/second : "
              << static_cast<std::uint64_t>(totalNodes / (totalSeconds > 0 ? totalSeconds : 1e-9))
              << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
                      std::strcmp(argv[1], "help") == 0)) {
        std::cout << "skaki-engine: the chess engine of Skaki, with a UCI front end\n" << UsageText;
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "skaki-engine " SKAKI_VERSION "\n";
        return 0;
    }
    // No argument at all also means UCI. The argc test must come first, as argv[1] is null in that
    // case.
    if (argc < 2 || std::strcmp(argv[1], "uci") == 0) {
        if (argc > 2) return Usage("uci takes no arguments");
        UciSession session(std::cin, std::cout);
        session.Run();
        return 0;
    }
    if (std::strcmp(argv[1], "perft") == 0) return Perft(argc, argv);
    if (std::strcmp(argv[1], "bench") == 0) {
        if (argc > 3) return Usage("bench takes at most a depth");
        return Bench(argc, argv);
    }
    return Usage(std::string("unknown command '") + argv[1] + "'");
}
