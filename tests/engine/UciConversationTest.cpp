// skaki-engine spoken to as a chess GUI does: the exchanges line by line,
// each read bounded in time, so that an answer that never comes fails.

#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTestSupport.h"

#include <algorithm>
#include <set>
#include <sstream>

using namespace skaki;

using namespace std::chrono_literals;

namespace {

using Lines = EngineProcess::Lines;

// The value after `key` in an info line, or -1.
long long Field(const std::string& line, const std::string& key) {
    // Compares whole words, so "depth" does not match "seldepth". The value is read into the same
    // variable as the key; a key at the very end of the line finds no value and falls through to
    // -1.
    std::istringstream in(line);
    for (std::string word; in >> word;)
        if (word == key && in >> word) {
            // stoll throws both for text that is no number and for one too large, and both come
            // out as -1. A caller cannot tell that from a real value of -1, so the tests use this
            // where -1 would fail or does not matter.
            try {
                return std::stoll(word);
            } catch (const std::exception&) {
                return -1;
            }
        }
    return -1;
}

std::string Word(const std::string& line, const std::string& key) {
    // Gives only the first word after the key: from "pv e2e4 e7e5" it takes "e2e4", the root move
    // of the line. The result is empty if the key or its value is absent.
    std::istringstream in(line);
    for (std::string word; in >> word;)
        if (word == key && in >> word) return word;
    return {};
}

bool Has(const Lines& lines, const std::string& part) {
    // A plain substring test, which is why some texts looked for below end in a space: "score mate
    // 1 " must not be found in "score mate 12 ".
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != line.npos; });
}

int DeepestIteration(const Lines& lines) {
    int deepest = 0;
    // Only lines that carry a principal line count as a reported iteration; progress lines with
    // currmove and no pv are passed over. Without such a line the result is 0, which the level 0
    // test relies on.
    for (const std::string& line : lines)
        if (line.rfind("info depth", 0) == 0 && line.find(" pv") != line.npos)
            deepest = std::max(deepest, int(Field(line, "depth")));
    return deepest;
}

std::string BestMove(const Lines& lines) {
    // Looks at the last line alone, where reading up to "bestmove" should have ended. If it timed
    // out, the last line has no such key and the result is empty.
    return lines.empty() ? "" : Word(lines.back(), "bestmove");
}

// Whether the text is a legal move of the position reached by `position`.
bool LegalAfter(const std::string& fen, const std::vector<std::string>& moves,
                const std::string& move) {
    // The judge is a ChessEngine inside the test, apart from the process under test. The earlier
    // moves are replayed first, and FindMove gives 0 for a text that names no move there.
    auto engine = EngineAt(fen);
    for (const std::string& m : moves)
        if (!engine->PlayMove(engine->FindMove(m))) return false;
    return engine->FindMove(move) != 0;
}

// Sends a command and reads up to its bestmove.
Lines Ask(EngineProcess& engine, const std::string& position, const std::string& go) {
    // The first command need not be a position: some tests pass isready or setoption here.
    // Whatever it prints is still unread when go is sent, so its replies are among the lines
    // returned.
    engine.Send(position);
    engine.Send(go);
    return engine.ReadUntil("bestmove");
}

TEST(UciConversation, EveryGoEndsInABestMove) {
    const struct {
        const char* Go;
        const char* Info; // an info string the engine must send first, or ""
    } rows[] = {
        {"go depth x", "info string go: 'depth' needs a number, not 'x', skipped"},
        {"go depth", "info string go: 'depth' needs a number, skipped"},
        {"go depth -3", "info string go: 'depth' needs a number, not '-3', skipped"},
        {"go depth 99999999999999999999", "needs a number, not '99999999999999999999'"},
        {"go foo 3", "info string go: unknown parameter 'foo', skipped"},
        {"go depth movetime 50", "info string go: 'depth' needs a number, skipped"},
        {"go searchmoves e2e5 depth 2", "info string go: searchmoves: 'e2e5' is no legal move"},
        {"go", ""},
        {"go btime 1000", ""},
        {"go winc 100 binc 100", ""},
        {"go wtime 300 btime 300 winc 0 binc 0 movestogo 10", ""},
        {"go movetime 30", ""},
        {"go movetime 0", ""},
        {"go nodes 1", ""},
        {"go depth 2 movetime 99999999999999999 wtime 99999999999999999", ""},
    };
    // One process serves all rows, so a bad go must not only be answered but also leave the engine
    // fit for the next one.
    EngineProcess engine;
    for (const auto& row : rows) {
        const Lines lines = Ask(engine, "position startpos", row.Go);
        ASSERT_FALSE(lines.empty()) << row.Go;
        EXPECT_TRUE(LegalAfter(StartFen, {}, BestMove(lines))) << row.Go << "\n"
                                                               << EngineProcess::Join(lines);
        // The info text is compared only where a row names one; the legal move is demanded of all
        // rows, the malformed ones included.
        if (*row.Info) {
            EXPECT_TRUE(Has(lines, row.Info)) << row.Go << "\n" << EngineProcess::Join(lines);
        }
    }
    EXPECT_EQ(engine.Finish(10s), 0);
}

// A side to move without a clock of its own, or a go without any end,
// searches as deep as a normal move of the game, and no deeper.
TEST(UciConversation, ASearchWithoutAnEndGoesToTheNormalDepth) {
    EngineProcess engine;
    for (const char* go : {"go", "go btime 1000", "go winc 100 binc 100", "go foo 3"}) {
        const Lines lines = Ask(engine, "position startpos", go);
        // Iterations are counted by their reported depth, so this fails for a search that stops
        // early as well as for one that goes on.
        EXPECT_EQ(DeepestIteration(lines), 4) << go << "\n" << EngineProcess::Join(lines);
    }
    // Black to move with only white's clock: the same.
    const Lines lines = Ask(engine, "position startpos moves e2e4", "go wtime 100000");
    EXPECT_EQ(DeepestIteration(lines), 4) << EngineProcess::Join(lines);
}

TEST(UciConversation, SearchMovesLimitsTheRootMoves) {
    EngineProcess engine;
    Lines lines = Ask(engine, "position startpos", "go searchmoves e2e4 d2d4 depth 3");
    const std::string best = BestMove(lines);
    EXPECT_TRUE(best == "e2e4" || best == "d2d4") << EngineProcess::Join(lines);
    // The limit must hold in every line reported on the way, not just in the final answer.
    for (const std::string& line : lines)
        if (line.find(" pv ") != line.npos) {
            const std::string first = Word(line, "pv");
            EXPECT_TRUE(first == "e2e4" || first == "d2d4") << line;
        }
    // A move the engine would never pick by itself, and an illegal one skipped.
    lines = Ask(engine, "position startpos", "go searchmoves h2h3 e7e5 depth 3");
    EXPECT_TRUE(Has(lines, "info string go: searchmoves: 'e7e5' is no legal move here, skipped"));
    EXPECT_EQ(BestMove(lines), "h2h3") << EngineProcess::Join(lines);
    // Stopped before its first iteration ends, it still plays one of them.
    lines = Ask(engine, "position startpos", "go searchmoves g1h3 nodes 1");
    EXPECT_EQ(BestMove(lines), "g1h3") << EngineProcess::Join(lines);
}

TEST(UciConversation, NodesStopsTheSearchAtTheCount) {
    EngineProcess engine;
    const Lines lines = Ask(engine,
                            "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/"
                            "R3K2R w KQkq - 0 1",
                            "go nodes 20000");
    // At least one iteration has to be finished within the count, while a depth of 8 or more would
    // mean that the count did not stop the search.
    EXPECT_GE(DeepestIteration(lines), 1) << EngineProcess::Join(lines);
    EXPECT_LT(DeepestIteration(lines), 8) << EngineProcess::Join(lines);
    for (const std::string& line : lines)
        if (line.rfind("info depth", 0) == 0) {
            // A line without a node count reads as -1 and passes, so only counts really reported
            // are held to the limit.
            EXPECT_LE(Field(line, "nodes"), 20000) << line;
        }
}

TEST(UciConversation, MateStopsAtAProvenMateOfThatLength) {
    EngineProcess engine;
    // Mate in two (1. Kb6 Kb8 2. Rh8#), none in one.
    Lines lines = Ask(engine, "position fen k7/8/2K5/8/8/8/8/7R w - - 0 1", "go mate 2");
    EXPECT_TRUE(Has(lines, "score mate 2 ")) << EngineProcess::Join(lines);
    // A mate in n moves is n moves of one side and n - 1 replies, 2n - 1 plies: three for a mate
    // in two, one for a mate in one.
    EXPECT_EQ(DeepestIteration(lines), 3) << EngineProcess::Join(lines);
    lines = Ask(engine, "position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go mate 1");
    EXPECT_TRUE(Has(lines, "score mate 1 ")) << EngineProcess::Join(lines);
    EXPECT_EQ(BestMove(lines), "a1a8");
    EXPECT_EQ(DeepestIteration(lines), 1) << EngineProcess::Join(lines);
    // Asked for a mate in one where there is none: it looks one ply deep and answers.
    lines = Ask(engine, "position startpos", "go mate 1");
    EXPECT_EQ(DeepestIteration(lines), 1) << EngineProcess::Join(lines);
    EXPECT_TRUE(LegalAfter(StartFen, {}, BestMove(lines)));
    // A mate in one found while asked for three ends the search at once.
    lines = Ask(engine, "position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go mate 3");
    // Three moves would allow five plies, so depth 1 shows that the shorter mate ended the search
    // and not the depth limit.
    EXPECT_EQ(DeepestIteration(lines), 1) << EngineProcess::Join(lines);
}

TEST(UciConversation, AMatedOrStalematedRootAnswersNullAfterItsScore) {
    const struct {
        const char* Fen;
        const char* Score;
    } rows[] = {
        {"7k/8/8/8/8/8/5PPP/r5K1 w - - 0 1", "score mate 0 "},
        {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", "score cp 0 "},
    };
    EngineProcess engine;
    for (const auto& row : rows)
        for (const char* go : {"go depth 3", "go movetime 2000", "go"}) {
            const Lines lines = Ask(engine, std::string("position fen ") + row.Fen, go);
            // Has to be an ASSERT: with fewer than two lines the index size() - 2 below would wrap
            // round.
            ASSERT_GE(lines.size(), 2u) << row.Fen << " " << go;
            // The line just before bestmove is the last info line, so the score must come first
            // and the null move after it.
            EXPECT_NE(lines[lines.size() - 2].find(row.Score), std::string::npos)
                << row.Fen << " " << go << "\n"
                << EngineProcess::Join(lines);
            EXPECT_EQ(lines.back(), "bestmove 0000");
            EXPECT_EQ(DeepestIteration(lines), 1) << "deeper finds nothing new";
        }
}

TEST(UciConversation, ABadMoveKeepsThePositionReachedBeforeIt) {
    EngineProcess engine;
    Lines lines = Ask(engine, "position startpos moves d2d4 d7d5 e1e3", "go depth 2");
    // The position quoted is the one after d2d4 d7d5, which shows that the moves before the bad
    // one were played.
    EXPECT_TRUE(Has(lines, "info string illegal move 'e1e3' in "
                           "rnbqkbnr/ppp1pppp/8/3p4/3P4/8/PPP1PPPP/RNBQKBNR w KQkq d6 0 1"))
        << EngineProcess::Join(lines);
    EXPECT_TRUE(LegalAfter(StartFen, {"d2d4", "d7d5"}, BestMove(lines)))
        << "a move of the wrong side:\n"
        << EngineProcess::Join(lines);
    lines = Ask(engine, "position startpos moves e2e4 e2e4", "go depth 1");
    EXPECT_TRUE(Has(lines, "info string illegal move 'e2e4'"));
    // After e2e4 black is to move. An engine that had fallen back to the start position would
    // answer with a white move and fail here.
    EXPECT_TRUE(LegalAfter(StartFen, {"e2e4"}, BestMove(lines))) << EngineProcess::Join(lines);
}

TEST(UciConversation, APositionNoGameReachesIsRefusedAndThePreviousKept) {
    // The row with seven queens still has all eight pawns, so none can have promoted. In the last
    // row two knights and the rook on e2 all attack e8 at once.
    const struct {
        const char* Fen;
        const char* Why;
    } rows[] = {
        {"4k3/8/8/8/8/8/8/3KK3 w - - 0 1", "white has 2 kings, not one"},
        {"8/8/8/8/8/8/8/4K3 w - - 0 1", "black has 0 kings, not one"},
        {"3Pk3/8/8/8/8/8/8/4K3 w - - 0 1", "a pawn stands on d8"},
        {"4k3/8/8/8/8/8/8/p3K3 b - - 0 1", "a pawn stands on a1"},
        {"4k3/8/8/8/8/8/8/P3K3 w - - 0 1", "a pawn stands on a1"},
        {"4k3/8/8/8/8/8/8/4K2r b - - 0 1", "the side not to move is in check"},
        {"4k3/8/8/8/QQQQ3Q/QQ6/PPPPPPPP/4K3 b - - 0 1",
         "a side has more queens, rooks, bishops or knights than its missing pawns allow"},
        {"4k3/8/3N1N2/8/8/8/4R3/4K3 b - - 0 1",
         "the side to move is in check from more than two pieces"},
    };
    EngineProcess engine;
    // Gives the engine a position to keep, with black to move. Each refused position below must
    // leave it in place, so each answer has to be a black reply to e2e4.
    engine.Send("position startpos moves e2e4");
    for (const auto& row : rows) {
        const Lines lines = Ask(engine, std::string("position fen ") + row.Fen, "go depth 1");
        EXPECT_TRUE(
            Has(lines, std::string("info string position refused, no game reaches it: ") + row.Why))
            << row.Fen << "\n"
            << EngineProcess::Join(lines);
        EXPECT_TRUE(LegalAfter(StartFen, {"e2e4"}, BestMove(lines))) << row.Fen;
    }
}

// The kings shuffle g1-h1 and g8-h8 until h1g1 would bring the same
// position, black to move, for the third time: for white, a queen down, the
// one move that saves the game, scored as a draw.
TEST(UciConversation, TheGameHistoryMakesRepetitionAndFiftyMovesDraws) {
    const std::string fen = "1q4k1/8/8/8/8/8/8/6K1 w - - 0 1";
    // h1g1 is the third and the seventh of these ten moves, so the position after it has occurred
    // twice already when the search begins.
    const std::string shuffle = " moves g1h1 g8h8 h1g1 h8g8 g1h1 g8h8 h1g1 h8g8 g1h1 g8h8";
    EngineProcess engine;
    Lines lines = Ask(engine, "position fen " + fen + shuffle, "go depth 3");
    EXPECT_TRUE(Has(lines, "info depth 3 seldepth")) << EngineProcess::Join(lines);
    EXPECT_NE(lines[lines.size() - 2].find(" score cp 0 "), std::string::npos)
        << EngineProcess::Join(lines);
    EXPECT_EQ(BestMove(lines), "h1g1");
    // The same position without the history that led to it is lost.
    lines = Ask(engine, "position fen 1q5k/8/8/8/8/8/8/7K w - - 0 1", "go depth 3");
    // A losing score is wanted in centipawns: a line with a mate score has no cp field, reads as
    // -1 and fails.
    EXPECT_LT(Field(lines[lines.size() - 2], "cp"), -500) << EngineProcess::Join(lines);

    // The fifth field of the position counts the half-moves. From 99 any quiet white move reaches
    // 100; from 98 black's reply does, which a search to depth 3 still sees.
    const struct {
        const char* Fen;
        const char* Score;
    } rows[] = {
        // The hundredth half-move without a capture or pawn move draws ...
        {"7k/8/8/8/8/8/Q7/6K1 w - - 99 80", " score cp 0 "},
        {"7k/8/8/8/8/8/Q7/6K1 w - - 98 80", " score cp 0 "},
        // ... unless it mates.
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 99 80", " score mate 1 "},
    };
    for (const auto& row : rows) {
        lines = Ask(engine, std::string("position fen ") + row.Fen, "go depth 3");
        EXPECT_NE(lines[lines.size() - 2].find(row.Score), std::string::npos)
            << row.Fen << "\n"
            << EngineProcess::Join(lines);
    }
    // The same pieces with the count at 0 are clearly won, so the draws above come from the count
    // and not from the evaluation.
    lines = Ask(engine, "position fen 7k/8/8/8/8/8/Q7/6K1 w - - 0 80", "go depth 3");
    EXPECT_GT(Field(lines[lines.size() - 2], "cp"), 500) << EngineProcess::Join(lines);
}

TEST(UciConversation, IsReadyAndPositionAreHeardDuringATimedSearch) {
    EngineProcess engine;
    engine.Send("position startpos");
    engine.Send("go movetime 8000");
    engine.Send("isready");
    // The limit is well below the 8 seconds of the search, so readyok must come while it is still
    // running.
    Lines lines = engine.ReadUntil("readyok", 2s);
    EXPECT_FALSE(Has(lines, "bestmove")) << "readyok came only after the search";
    // A new position stops the search, which still answers.
    const auto sent = std::chrono::steady_clock::now();
    engine.Send("position startpos moves e2e4");
    lines = engine.ReadUntil("bestmove", 2s);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, 2s);
    // The stopped search answers for the start position it was given, so its move is white's. The
    // new position shows only in the answer to the next go.
    EXPECT_TRUE(LegalAfter(StartFen, {}, BestMove(lines)));
    lines = Ask(engine, "isready", "go depth 1");
    EXPECT_TRUE(Has(lines, "readyok"));
    EXPECT_TRUE(LegalAfter(StartFen, {"e2e4"}, BestMove(lines))) << EngineProcess::Join(lines);
}

TEST(UciConversation, ALongIterationReportsAtLeastEverySecond) {
    EngineProcess engine;
    engine.Send(
        "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
    engine.Send("go infinite");
    // Lines are gathered before stop is sent, so the progress lines counted below were written
    // during the search and not at its end.
    const Lines lines = engine.ReadFor(3500ms);
    engine.Send("stop");
    engine.ReadUntil("bestmove", 2s);
    int progress = 0;
    for (const std::string& line : lines)
        if (line.find(" currmove ") != line.npos) {
            ++progress;
            // Field gives -1 for a missing key, so this asks both that each value is there and
            // that it is a number.
            for (const char* key : {"depth", "nodes", "nps", "time", "currmovenumber"})
                EXPECT_GE(Field(line, key), 0) << key << " in " << line;
            EXPECT_TRUE(LegalAfter("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w "
                                   "KQkq - 0 1",
                                   {}, Word(line, "currmove")))
                << line;
        }
    EXPECT_GE(progress, 1) << EngineProcess::Join(lines);
}

TEST(UciConversation, OptionsAreListedAndHonoured) {
    EngineProcess engine;
    engine.Send("uci");
    Lines lines = engine.ReadUntil("uciok");
    EXPECT_TRUE(Has(lines, "option name Level type spin default 20 min 0 max 20"));
    EXPECT_TRUE(Has(lines, "option name Move Overhead type spin default 30 min 0 max 5000"));
    EXPECT_TRUE(Has(lines, "option name UCI_LimitStrength type check default false"));
    EXPECT_TRUE(Has(lines, "option name UCI_Elo type spin default 1120 min 1120 max 1500"));

    engine.Send("setoption name Level value 2");
    for (const char* go : {"go", "go movetime 3000", "go infinite"}) {
        engine.Send("position startpos");
        engine.Send(go);
        lines.clear();
        // An infinite search gives its bestmove only after stop. What it printed before that is
        // read first and joined with the rest, or the iterations would be missing from the count.
        if (std::string(go) == "go infinite") {
            lines = engine.ReadFor(300ms);
            engine.Send("stop");
        }
        const Lines rest = engine.ReadUntil("bestmove", 5s);
        lines.insert(lines.end(), rest.begin(), rest.end());
        EXPECT_EQ(DeepestIteration(lines), 2) << go << "\n" << EngineProcess::Join(lines);
    }
    lines = Ask(engine, "position startpos", "go depth 3");
    EXPECT_EQ(DeepestIteration(lines), 3) << "an explicit depth overrides the level";

    // A rating plays the strongest level measured at or below it; a bad
    // one keeps the rating before it, at first the weakest.
    engine.Send("setoption name Level value 20");
    engine.Send("setoption name UCI_LimitStrength value true");
    // The order of the rows matters, since a refused rating leaves the one before it: "0" keeps
    // the default 1120 and depth 1, "1501" keeps 1500 and depth 4. 1389 and 1390 lie on either
    // side of a step from depth 2 to depth 3.
    const struct {
        const char* Elo;
        int Depth;
    } ratings[] = {{"0", 1}, {"1389", 2}, {"1390", 3}, {"1500", 4}, {"1501", 4}, {"1120", 1}};
    // Collects the lines of all ratings, because the two refusals are printed in different rounds.
    Lines all;
    for (const auto& row : ratings) {
        engine.Send(std::string("setoption name UCI_Elo value ") + row.Elo);
        lines = Ask(engine, "position startpos", "go wtime 60000 btime 60000");
        EXPECT_EQ(DeepestIteration(lines), row.Depth) << row.Elo << "\n"
                                                      << EngineProcess::Join(lines);
        all.insert(all.end(), lines.begin(), lines.end());
    }
    EXPECT_TRUE(Has(all, "info string setoption: UCI_Elo takes 1120 to 1500, not '0'"));
    EXPECT_TRUE(Has(all, "info string setoption: UCI_Elo takes 1120 to 1500, not '1501'"));
    engine.Send("setoption name UCI_LimitStrength value false");
    lines = Ask(engine, "position startpos", "go movetime 300");
    // The last rating, 1120, searched to depth 1, so anything deeper shows that it no longer
    // applies.
    EXPECT_GT(DeepestIteration(lines), 1) << "the level again, not the rating";

    lines = Ask(engine, "setoption name Hash value 64", "go depth 1");
    EXPECT_TRUE(Has(lines, "info string setoption: unknown option 'Hash'"));
    lines = Ask(engine, "setoption name Level value -1", "go depth 1");
    EXPECT_TRUE(Has(lines, "info string setoption: Level takes 0 to 20, not '-1'"));
    lines = Ask(engine, "setoption name Move Overhead value 5001", "go depth 1");
    EXPECT_TRUE(Has(lines, "info string setoption: Move Overhead takes 0 to 5000, not '5001'"));
}

TEST(UciConversation, TheEndOfInputDuringASearchEndsTheEngine) {
    // A GUI that dies leaves no engine searching for minutes behind it.
    EngineProcess engine;
    engine.Send("position startpos");
    engine.Send("go depth 40");
    // Waits until the search is well under way, so that the input ends during it and not before it
    // has begun. Depth 40 would not be finished in the time allowed.
    engine.ReadUntil("info depth 3");
    EXPECT_EQ(engine.Finish(10s), 0);
}

TEST(UciConversation, LevelZeroIsTheBeginnersPickWithoutASearch) {
    EngineProcess engine;
    engine.Send("setoption name Level value 0");
    std::set<std::string> moves;
    for (int i = 0; i < 30; ++i) {
        const Lines lines = Ask(engine, "position startpos moves e2e4", "go wtime 60000 btime 60000");
        // No iteration may be reported at all, although the clocks given would allow a search.
        EXPECT_EQ(DeepestIteration(lines), 0) << EngineProcess::Join(lines);
        ASSERT_TRUE(LegalAfter(StartFen, {"e2e4"}, BestMove(lines))) << BestMove(lines);
        moves.insert(BestMove(lines));
    }
    // Each go repeats the same position, so two different answers in thirty are enough to show a
    // choice.
    EXPECT_GT(moves.size(), 1u) << "a pick, not one fixed move";
    const Lines lines = Ask(engine, "position startpos", "go depth 3");
    EXPECT_EQ(DeepestIteration(lines), 3) << "an explicit depth is a search";
}

TEST(UciConversation, HelpAndVersionGoToStandardOutput) {
    for (const char* arg : {"--help", "-h", "help"}) {
        EngineProcess engine({arg});
        const Lines lines = engine.ReadFor(3s);
        EXPECT_TRUE(Has(lines, "usage: skaki-engine [uci]")) << arg;
        EXPECT_TRUE(Has(lines, "even one no game reaches")) << arg;
        EXPECT_EQ(engine.Finish(5s), 0) << arg;
    }
    EngineProcess version({"--version"});
    const Lines lines = version.ReadFor(3s);
    // Also guards lines[0] below, which an engine that printed nothing would not have.
    ASSERT_EQ(lines.size(), 1u);
    // Found at place 0 means that the line begins with this text; what follows the "1." is left
    // open.
    EXPECT_EQ(lines[0].rfind("skaki-engine 1.", 0), 0u) << lines[0];
    EXPECT_EQ(version.Finish(5s), 0);
    EngineProcess wrong({"--frobnicate"});
    wrong.ReadFor(2s);
    // An unknown argument ends the program with status 2, so a caller can tell it from the 0 of a
    // normal end.
    EXPECT_EQ(wrong.Finish(5s), 2);
}

} // namespace
