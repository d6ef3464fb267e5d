// The UCI front end of skaki-engine, driven by whole scripts of commands.

#include "engine/cli/BenchPositions.h"
#include "engine/cli/UciSession.h"

#include "tests/engine/EngineTestSupport.h"

#include <sstream>

using namespace skaki;

namespace {

// Runs the commands of the script one by one and waits for the last
// search, so that every search has answered to its own end.
std::string Converse(const std::string& script) {
    // The session is built on an empty input because the lines go to Handle directly; its answers
    // collect in out.
    std::istringstream in(script), none;
    std::ostringstream out;
    UciSession session(none, out);
    // A false from Handle ends the script, so lines after a quit are not handed over.
    for (std::string line; std::getline(in, line);)
        if (!session.Handle(line)) break;
    // The text may be read only after this wait: a search still running has yet to write its
    // bestmove.
    session.FinishSearch();
    return out.str();
}

// Counts overlapping matches too, since each search resumes one character after the last hit: "aa"
// is found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(Uci, AnswersTheHandshake) {
    const std::string out = Converse("uci\nisready\n");
    EXPECT_NE(out.find("id name"), std::string::npos);
    EXPECT_NE(out.find("uciok\n"), std::string::npos);
    EXPECT_NE(out.find("readyok\n"), std::string::npos);
}

TEST(Uci, SearchesLikeTheEngineAndReportsEachIteration) {
    const std::string out = Converse("ucinewgame\nposition startpos moves e2e4 e7e5\ngo depth 4\n");
    // A second engine is led to the same position by the same two moves, so the expected score,
    // nodes and move come from a direct search instead of fixed numbers.
    auto engine = EngineAt(StartFen);
    ASSERT_TRUE(engine->PlayMove(engine->FindMove("e2e4")));
    ASSERT_TRUE(engine->PlayMove(engine->FindMove("e7e5")));
    const SearchOutcome expected = SearchTo(*engine, 4);
    // The space after the number keeps depth 1 from being found in "info depth 10".
    for (int depth = 1; depth <= 4; ++depth)
        EXPECT_NE(out.find("info depth " + std::to_string(depth) + " "), std::string::npos) << out;
    // Score and nodes are sought as one piece, so they must stand side by side in one report; the
    // closing space stops 123 from matching 1234.
    EXPECT_NE(out.find(" score cp " + std::to_string(expected.Score) + " nodes " +
                       std::to_string(expected.Nodes) + " "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("bestmove " + expected.Best + "\n"), std::string::npos) << out;
    EXPECT_EQ(Count(out, "bestmove"), 1);
}

TEST(Uci, ScriptsAndTheirAnswers) {
    // Each row gets a session of its own, so no position carries over. A script appears twice
    // where two parts of its output matter.
    struct Row {
        const char* Script;
        const char* Expected;
    } rows[] = {
        {"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 2\n", "score mate 1 "},
        {"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\ngo depth 2\n", "bestmove a1a8\n"},
        {"position fen 8/P7/8/8/8/8/6kp/K7 w - - 0 1\ngo depth 2\n", "bestmove a7a8q\n"},
        // Mated: nothing legal to answer with.
        {"position fen 7k/8/8/8/8/8/5PPP/r5K1 w - - 0 1\ngo depth 2\n", "bestmove 0000\n"},
        {"position fen 7k/8/8/8/8/8/5PPP/r5K1 w - - 0 1\ngo depth 2\n", "score mate 0 "},
        {"position fen xx\n", "info string bad position: "},
        {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNX w KQkq - 0 1\n",
         "info string bad position: FEN placement has an unknown character 'X'\n"},
        {"position startpos moves e2e5\n", "info string illegal move 'e2e5'"},
        {"position startpos moves e2e4 e2e4\n", "info string illegal move 'e2e4'"},
        {"position startpos e2e4\n", "info string position: unexpected 'e2e4'\n"},
        {"position\n", "info string position needs 'startpos' or 'fen'\n"},
        {"castle\n", "info string unknown command 'castle'\n"},
        {"go infinite\nstop\n", "bestmove "},
        {"go movetime 30\n", "bestmove "},
        {"go wtime 300 btime 300 winc 0 binc 0 movestogo 10\n", "bestmove "},
        {"go depth 1\nquit\nisready\n", "bestmove "},
    };
    for (const Row& row : rows) {
        const std::string out = Converse(row.Script);
        EXPECT_NE(out.find(row.Expected), std::string::npos) << row.Script << "---\n" << out;
        // At most one, not exactly one: the rows with a refused position or an unknown command
        // start no search.
        EXPECT_LE(Count(out, "bestmove"), 1) << row.Script;
    }
    // The last row above shows only that the search answers before quitting; this shows that a
    // command after quit gets no reply.
    EXPECT_EQ(Converse("quit\nisready\n").find("readyok"), std::string::npos);
}

TEST(Uci, ABadPositionKeepsTheOneBefore) {
    // After 1. e4 black is to move; the refused command changes nothing.
    const std::string out =
        Converse("position startpos moves e2e4\nposition fen 8/8 w\ngo depth 2\n");
    // "bestmove " is nine characters long, so in "bestmove e7e5" the from-square starts at offset
    // 9 and its rank, '7', is at offset 10. Black's first move leaves rank 7 or 8, while a fall
    // back to the starting position would give White's 1 or 2.
    const size_t at = out.find("bestmove ");
    ASSERT_NE(at, std::string::npos) << out;
    const char rank = out[at + 10];
    EXPECT_TRUE(rank == '7' || rank == '8') << out;
}

TEST(Uci, StopEndsAnInfiniteSearchWithALegalMove) {
    // isready is sent before stop, while the search has no limit of its own to end it.
    const std::string out = Converse("position startpos\ngo infinite\nisready\nstop\n");
    EXPECT_NE(out.find("readyok"), std::string::npos);
    const size_t at = out.find("bestmove ");
    ASSERT_NE(at, std::string::npos) << out;
    auto engine = EngineAt(StartFen);
    // Four characters hold the whole move, as no promotion is possible from the starting position.
    // FindMove gives 0 for a move it does not find.
    EXPECT_NE(engine->FindMove(out.substr(at + 9, 4)), 0u) << out;
    EXPECT_EQ(Count(out, "bestmove"), 1);
}

// The bench's positions are valid and its node count repeats (the command
// prints the same total for the same depth).
TEST(Bench, PositionsLoadAndTheTotalNodeCountIsFixed) {
    EXPECT_GE(std::size(BenchPositions), 20u);
    std::uint64_t total = 0;
    for (const char* fen : BenchPositions) {
        auto engine = EngineAt(fen);
        // Only the piece placement, the text up to the first space, is compared; the other FEN
        // fields are left out.
        EXPECT_EQ(engine->Fen().substr(0, engine->Fen().find(' ')),
                  std::string(fen).substr(0, std::string(fen).find(' ')));
        // A new engine for each position keeps the count free of anything an earlier search left
        // behind.
        total += SearchTo(*engine, 3).Nodes;
    }
    EXPECT_EQ(total, 159803u);
}

// What `skaki-engine bench` prints at its own depth, timing left out: each
// position's move, score and nodes, 5,485,276 nodes in all. A faster search
// must give exactly these.
TEST(Bench, EveryPositionKeepsItsMoveScoreAndNodesAtDepthFive) {
    // Rows are matched to BenchPositions by index, so a position added, removed or moved there
    // needs the same change here.
    const SearchOutcome expected[] = {
        {"e2e4", 25, 38336},   {"b1c3", 44, 88551},    {"d5c4", 20, 83052},
        {"g8f6", -9, 87760},   {"f3g5", 15, 124865},   {"e2a6", -10, 2154826},
        {"c3d5", 46, 351749},  {"c1g5", 42, 524594},   {"c1g5", 94, 527027},
        {"a1c1", -58, 570203}, {"d7c8q", 407, 104753}, {"c4c5", -482, 274429},
        {"b4c4", -33, 26880},  {"e2e3", 272, 1595},    {"c1d1", 305, 18643},
        {"f2e3", 0, 37521},    {"d3e4", 910, 298229},  {"f2e3", 5, 4096},
        {"d1d8", 9999, 11504}, {"e5f7", 464, 131595},  {"c1c8", 9999, 11034},
        {"a7a8q", 610, 14034},
    };
    // This has to be an ASSERT: with fewer positions than rows the loop below would read past the
    // end of BenchPositions.
    ASSERT_EQ(std::size(BenchPositions), std::size(expected));
    std::uint64_t total = 0;
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        auto engine = EngineAt(BenchPositions[k]);
        const SearchOutcome outcome = SearchTo(*engine, 5);
        EXPECT_EQ(outcome.Best, expected[k].Best) << BenchPositions[k];
        EXPECT_EQ(outcome.Score, expected[k].Score) << BenchPositions[k];
        EXPECT_EQ(outcome.Nodes, expected[k].Nodes) << BenchPositions[k];
        total += outcome.Nodes;
    }
    // The 22 node counts in the table add up to this number, so a row edited alone shows up here
    // as well.
    EXPECT_EQ(total, 5485276u);
}

} // namespace
