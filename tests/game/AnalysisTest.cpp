// The analysis: its own engine thread searching at growing depth or a list
// at one depth, pausing, stopping and dropping what a stopped job still had
// on its way; and the game's analysis following the board, pausing while
// the computer thinks, drawing its graph and finding the blunders.

#include "tests/game/GameFixture.h"

#include "engine/ChessThread.h"
#include "game/AnalysisText.h"
#include "game/GameAnalysis.h"
#include "game/OutsideAnalysis.h"
#include "rules/FenPosition.h"
#include "rules/PgnReader.h"

#include <thread>

using namespace skaki;
using namespace std::chrono_literals;

namespace {

// A FEN that cannot be read is reported with EXPECT because ASSERT needs a void function; the test
// then goes on with whatever the reader left.
AnalysisPosition FromFen(const std::string& fen) {
    FenPosition read;
    EXPECT_TRUE(FenPosition::Read(fen, read)) << fen;
    AnalysisPosition position;
    position.Info = read.Info;
    position.Info.PosStr[0] = '_';
    position.WhiteToMove = read.WhiteToMove;
    position.MoveNumber = read.MoveNumber;
    return position;
}

// Waits, without running them, until reports are queued.
bool WaitForPosted(GuiQueue& queue) {
    // Only the queue's size is looked at, so the posted reports stay undelivered. That lets a test
    // stop or destroy the engine while a report is still on its way.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (queue.Size() == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// An engine whose reports the test collects from its pumped queue.
struct EngineUnderTest {
    // The order of the members matters: the engine's poster points at the queue and its callback
    // writes to reports, so both must be built before the engine and destroyed after it. The
    // callback also holds this, so the struct must stay where it was created.
    GuiQueue queue;
    // There is no lock here: reports are appended by tasks that run on the thread pumping the
    // queue, which is the test's own.
    std::vector<AnalysisReport> reports;
    AnalysisEngine engine{queue.Poster(),
                          [this](const AnalysisReport& r) { reports.push_back(r); }};

    // Counts the reports marked last instead of looking at the newest one, because a list job
    // marks one for each position: three positions need a count of 3, a single deepening search
    // the default 1. Returns false if PumpUntil times out.
    bool pumpUntilLast(std::size_t count = 1) {
        return queue.PumpUntil([&] {
            return std::count_if(reports.begin(), reports.end(), [](const AnalysisReport& r) {
                       return r.last;
                   }) >= static_cast<std::ptrdiff_t>(count);
        });
    }
};

TEST(AnalysisEngine, GrowingDepthReportsEachDepthAndEndsAtAMateItHasSeen) {
    const struct {
        const char* fen;
        // Centipawns first, then the mate distance, both seen from White: {0, -1} is a mate in one
        // for Black. A side already mated has no distance left, so the third row carries Infinity
        // in the first field and the mated flag. The fourth row is a stalemate and scores zero.
        PgnEval eval;
        bool mated;
        const char* text;
    } rows[] = {
        {"k7/8/1K6/8/8/8/7Q/8 w - - 0 1", {0, 1}, false, "Ματ σε 1 (λευκά)"},
        {"8/7q/8/8/8/1k6/8/K7 b - - 0 1", {0, -1}, false, "Ματ σε 1 (μαύρα)"},
        {"k6Q/8/1K6/8/8/8/8/8 b - - 0 1", {ChessEngine::Infinity, 0}, true, "Ματ"},
        {"k7/8/1QK5/8/8/8/8/8 b - - 0 1", {0, 0}, false, "0.00"},
    };
    for (const auto& row : rows) {
        // A fresh engine and queue for each row, so no report of one position can be counted for
        // the next.
        EngineUnderTest t;
        t.engine.analyse(FromFen(row.fen), GameAnalysis::LiveDepth);
        ASSERT_TRUE(t.pumpUntilLast()) << row.fen;
        ASSERT_FALSE(t.reports.empty());
        // The first report must be for depth 1 and each later one exactly a depth deeper, so a
        // skipped or repeated depth fails here.
        for (std::size_t i = 0; i < t.reports.size(); ++i)
            EXPECT_EQ(t.reports[i].depth, int(i) + 1) << row.fen;
        const AnalysisReport& last = t.reports.back();
        EXPECT_EQ(last.eval, row.eval) << row.fen;
        EXPECT_EQ(last.mated, row.mated) << row.fen;
        EXPECT_EQ(EvaluationText(last.eval, last.mated), row.text) << row.fen;
        // Holds for the first two rows only. The mated and the stalemated side have no move, so
        // there would be no line to write.
        if (row.eval.MateIn != 0) {
            // A mate seen at depth 1 ends the deepening there.
            EXPECT_EQ(last.depth, 1) << row.fen;
            const std::string line = AnalysisLineText(FromFen(row.fen), last.line);
            EXPECT_NE(line.find('#'), std::string::npos) << line;
            // The queen's move, in the Greek letters where asked for.
            const std::string greek =
                AnalysisLineText(FromFen(row.fen), last.line, Notation::GreekSan);
            EXPECT_EQ(greek, WithGreekPieceLetters(line)) << greek;
            // Guards the comparison above: were there no piece letter to replace, both texts would
            // be equal and the check would prove nothing.
            EXPECT_NE(greek, line);
        }
        // Nothing is left to do once the last depth is in.
        EXPECT_TRUE(t.queue.PumpUntil([&] { return !t.engine.hasWork(); }));
    }
}

// Compares each report of a list job with a separate ChessEngine searching the same position to
// the same depth.
TEST(AnalysisEngine, AListAtOneDepthScoresAsTheGamesOwnSearch) {
    const std::vector<std::string> fens = {
        "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
        "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
        "4k3/8/8/3q4/8/8/3R4/3K4 w - - 0 1",
    };
    std::vector<AnalysisPosition> positions;
    for (const std::string& fen : fens)
        positions.push_back(FromFen(fen));
    EngineUnderTest t;
    t.engine.analyseAll(positions, 3);
    ASSERT_TRUE(t.pumpUntilLast(fens.size()));
    // One report for each position and no more: a list job sends nothing for the depths below the
    // one asked for.
    ASSERT_EQ(t.reports.size(), fens.size());
    for (std::size_t i = 0; i < fens.size(); ++i) {
        EXPECT_EQ(t.reports[i].index, int(i));
        EXPECT_EQ(t.reports[i].depth, 3);
        // A new engine for each position, so nothing learnt from the previous one can change the
        // reference score or node count.
        auto engine = std::make_unique<ChessEngine>();
        ASSERT_TRUE(engine->SetFen(fens[i]));
        const std::atomic<int> depth{3};
        engine->Search(depth);
        bool mated = false;
        // evalOf is told who is to move because the expected score is White's. The first position
        // has Black to move, so both signs of the conversion are used.
        EXPECT_EQ(t.reports[i].eval,
                  AnalysisEngine::evalOf(engine->Score(), positions[i].WhiteToMove, mated));
        // Equal node counts are a stricter test than equal scores: two searches could agree on the
        // score after visiting different trees.
        EXPECT_EQ(t.reports[i].nodes, engine->Nodes()) << fens[i];
    }
}

TEST(AnalysisEngine, PausedItSearchesNothingStoppedItDeliversNothing) {
    EngineUnderTest t;
    t.engine.analyse(FromFen("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3"),
                     GameAnalysis::LiveDepth);
    // Three reports in means the job is well into its deepening when the pause comes.
    ASSERT_TRUE(t.queue.PumpUntil([&] { return t.reports.size() >= 3; }));
    t.engine.setPaused(true);
    // Delivers what was posted before the pause, so that the count taken next is not raised by old
    // reports.
    t.queue.RunPending();
    const std::size_t reports = t.reports.size();
    const std::uint64_t searches = t.engine.searchesStarted();
    const double cpu = t.engine.cpuSeconds();
    t.queue.PumpFor(300ms);
    EXPECT_EQ(t.engine.searchesStarted(), searches);
    // A search that kept running would use close to 0.3 s of CPU in this span; the 0.05 s leaves
    // room for the running search to wind down.
    EXPECT_LT(t.engine.cpuSeconds() - cpu, 0.05);
    EXPECT_TRUE(t.engine.hasWork());
    // Resumed, the position is searched again from its first depth.
    t.engine.setPaused(false);
    ASSERT_TRUE(t.queue.PumpUntil([&] { return t.reports.size() > reports; }));
    // The old count is the index of the first report after resuming: with 4 reports before, this
    // is reports[4].
    EXPECT_EQ(t.reports[reports].depth, 1);
    // A whole deepening run counts as one search, not one for each depth.
    EXPECT_EQ(t.engine.searchesStarted(), searches + 1);

    // What a stopped job had already sent is dropped where it arrives.
    ASSERT_TRUE(WaitForPosted(t.queue));
    t.engine.stop();
    // Emptied after the stop, so anything found here later can only have come from the stopped
    // job.
    t.reports.clear();
    t.queue.PumpFor(100ms);
    EXPECT_TRUE(t.reports.empty());
    EXPECT_FALSE(t.engine.hasWork());
}

// The queued tasks may run after the engine has been destroyed; they must then leave the callback
// alone.
TEST(AnalysisEngine, ReportsLeftInTheQueueOutliveTheirEngine) {
    GuiQueue queue;
    int delivered = 0;
    auto engine = std::make_unique<AnalysisEngine>(queue.Poster(),
                                                   [&](const AnalysisReport&) { ++delivered; });
    // A deep limit, so that the engine still has depths to search when it is destroyed.
    engine->analyse(FromFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"), 20);
    ASSERT_TRUE(WaitForPosted(queue));
    engine.reset();
    const int before = delivered;
    queue.RunPending();
    EXPECT_EQ(delivered, before);
}

// --- The game's analysis --------------------------------------------------------------

class GameAnalysisTest : public GameTest {
protected:
    // Built on the fixture's game and queue, which belong to the base class and therefore exist
    // before the analysis and outlive it.
    GameAnalysis analysis{game, queue.Poster()};
    int liveChanges = 0;
    GameAnalysisTest() {
        analysis.onLiveChanged = [this] { ++liveChanges; };
    }
    std::string shownKey() { return AnalysisPosition::shownOn(board()).key(); }
};

TEST_F(GameAnalysisTest, TheGraphHasAPointPerHalfMoveAndMarksTheBlunder) {
    // 3. Qxf7+ gives the queen for a pawn.
    ASSERT_EQ(Play(board(), "E2-E4 E7-E5 D1-H5 B8-C6 H5-F7 E8-F7"), 6);
    analysis.setGraphDepth(3);
    analysis.setActive(true);
    ASSERT_TRUE(queue.PumpUntil([&] { return analysis.graphComplete(); }, 60s));
    EXPECT_EQ(analysis.halfMoves(), 6);
    EXPECT_EQ(analysis.evaluations().size(), 6u);
    // Points count from 0, and point k is the position after half-move k. Six half-moves give 0 to
    // 5, so asking for 6 yields nothing.
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(analysis.evaluationAfter(k)) << k;
    EXPECT_FALSE(analysis.evaluationAfter(6));
    // Half-move 4 is White's third move: 0 is e4, 1 e5, 2 Qh5, 3 Nc6, 4 Qxf7+.
    EXPECT_EQ(analysis.blunders(), std::vector<int>{4});
    // After the king has retaken, White is a queen down for a pawn, hence a clearly negative score
    // from White's side.
    EXPECT_LT(analysis.evaluationAfter(5)->Centipawns, -500);

    // A move more: the known points stay, the new one is searched alone.
    const std::uint64_t searches = analysis.graphEngine().searchesStarted();
    ASSERT_TRUE(board().Move(G1, F3));
    // Both conditions are needed: the graph was complete before the move, so graphComplete alone
    // might still answer for the six old points.
    ASSERT_TRUE(queue.PumpUntil(
        [&] { return analysis.halfMoves() == 7 && analysis.graphComplete(); }, 60s));
    EXPECT_EQ(analysis.halfMoves(), 7);
    EXPECT_EQ(analysis.graphEngine().searchesStarted(), searches + 1);
}

TEST_F(GameAnalysisTest, FollowsTheShownPositionAndStopsWhenInactive) {
    ASSERT_EQ(Play(board(), "E2-E4 E7-E5 G1-F3"), 3);
    analysis.setActive(true);
    // live() is empty until a first result arrives, so it is tested before it is read.
    ASSERT_TRUE(queue.PumpUntil([&] { return analysis.live() && analysis.live()->depth >= 2; }));
    EXPECT_FALSE(analysis.lineText().empty());
    // rfind with position 0 finds the text only at the very start. After 2. Nf3 Black is to move,
    // so the line opens with "2... ".
    EXPECT_EQ(analysis.lineText().rfind("2... ", 0), 0u) << analysis.lineText();

    ASSERT_TRUE(game.showLine(0)); // after 1. e4: Black to move
    // Nothing is pumped between showLine and this check, so the old result has to be dropped
    // within the call itself.
    EXPECT_FALSE(analysis.live()); // the old position's result is gone at once
    ASSERT_TRUE(queue.PumpUntil([&] { return analysis.live().has_value(); }));
    EXPECT_EQ(analysis.lineText().rfind("1... ", 0), 0u) << analysis.lineText();

    analysis.setActive(false);
    EXPECT_FALSE(analysis.liveEngine().hasWork());
    EXPECT_FALSE(analysis.graphEngine().hasWork());
    const double cpu = analysis.liveEngine().cpuSeconds() + analysis.graphEngine().cpuSeconds();
    queue.PumpFor(300ms);
    EXPECT_LT(analysis.liveEngine().cpuSeconds() + analysis.graphEngine().cpuSeconds() - cpu, 0.05);
}

TEST_F(GameAnalysisTest, HoldsWhileTheComputerThinksAndNeverUsesItsThread) {
    // Deep enough that the computer thinks for a while.
    game.setPlayer(false, Player::builtInEngine(5));
    analysis.setActive(true);
    EXPECT_FALSE(analysis.paused());
    for (const auto& [from, to] : {std::pair{E2, E4}, std::pair{D2, D4}}) {
        ASSERT_TRUE(board().Move(from, to));
        // The computer is to move: the analysis waits from that moment.
        EXPECT_TRUE(analysis.paused());
        ASSERT_TRUE(queue.PumpUntil([&] { return board().Thinking(); }));
        const std::uint64_t live = analysis.liveEngine().searchesStarted();
        const std::uint64_t graph = analysis.graphEngine().searchesStarted();
        const double cpu = analysis.liveEngine().cpuSeconds() + analysis.graphEngine().cpuSeconds();
        // Sleeps without pumping, so a move the computer finds meanwhile is not delivered and the
        // analysis has no cause to resume during the measurement.
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(analysis.liveEngine().searchesStarted(), live);
        EXPECT_EQ(analysis.graphEngine().searchesStarted(), graph);
        EXPECT_LT(analysis.liveEngine().cpuSeconds() + analysis.graphEngine().cpuSeconds() - cpu,
                  0.02);
        ASSERT_TRUE(computerAnswers());
        EXPECT_FALSE(analysis.paused());
        // A result after the computer's answer shows that the analysis has really resumed, not
        // merely dropped its paused flag.
        ASSERT_TRUE(queue.PumpUntil([&] { return analysis.live().has_value(); }));
        EXPECT_EQ(analysis.liveEngine().nativeId() == board().Thread()->NativeId(), false);
        EXPECT_EQ(analysis.graphEngine().nativeId() == board().Thread()->NativeId(), false);
    }
    // The game's engine searched once for each of its moves, and only then.
    EXPECT_EQ(board().Thread()->SearchesStarted(), 2u);
}

TEST_F(GameAnalysisTest, EvaluationsOfAnOpenedGameFillItsGraphAndAreSavedAgain) {
    PgnGame opened;
    PgnError error;
    // The last move carries no evaluation on purpose, leaving a gap for the graph to fill.
    ASSERT_TRUE(
        PgnReader::Read("1. e4 {[%eval 0.30]} e5 {[%eval 0.25]} 2. Nf3 *", 1, opened, error));
    game.playQuietly(opened);
    queue.RunPending();
    // Before any search: the file's values are the graph's.
    EXPECT_EQ(analysis.evaluationAfter(0), (PgnEval{30, 0}));
    EXPECT_EQ(analysis.evaluationAfter(1), (PgnEval{25, 0}));
    EXPECT_FALSE(analysis.evaluationAfter(2));
    const std::string text = game.pgnText(2026, 12, 31, analysis.evaluations());
    // A move without a value is written without a comment, so the saved text matches what was
    // read, apart from the move number 1... put before Black's move after a comment.
    EXPECT_NE(text.find("1. e4 {[%eval 0.30]} 1... e5 {[%eval 0.25]} 2. Nf3 *"), std::string::npos)
        << text;
    // Only the missing positions are searched: the start and the last.
    analysis.setActive(true);
    ASSERT_TRUE(queue.PumpUntil([&] { return analysis.graphComplete(); }, 60s));
    // The values read from the file must survive the completed search unchanged.
    EXPECT_EQ(analysis.evaluationAfter(0), (PgnEval{30, 0}));
    EXPECT_EQ(analysis.evaluationAfter(1), (PgnEval{25, 0}));
}

} // namespace

// --- An outside engine's info lines --------------------------------------------------

TEST(OutsideAnalysisReport, ScoresTurnToWhitesSideAndThePvStopsWhereTheRulesDo) {
    const char* const start = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
    const struct {
        const char* fen;
        const char* info;
        bool reported;
        // From White's side, whereas the info line scores for the side to move: "cp 20" with Black
        // to move is expected as -20, and "mate -2" with White to move stays -2.
        PgnEval eval;
        bool mated;
        // The moves of the pv up to the first one refused; empty if that is the very first.
        const char* line;
    } rows[] = {
        {start, "info depth 12 score cp 35 nodes 900 pv e2e4 e7e5 g1f3", true, {35, 0}, false,
         "1. e4 e5 2. Nf3"},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1",
         "info depth 8 seldepth 10 score cp 20 pv c7c5 g1f3", true, {-20, 0}, false,
         "1... c5 2. Nf3"},
        // Mates: from the side to move, either way.
        {"k7/8/1K6/8/8/8/7Q/8 w - - 0 1", "info depth 3 score mate 1 pv h2h8", true, {0, 1}, false,
         "1. Qh8#"},
        {"8/7q/8/8/8/1k6/8/K7 b - - 0 1", "info depth 3 score mate 1 pv h7h1", true, {0, -1},
         false, "1... Qh1#"},
        {"8/7q/8/8/8/2k5/8/K7 w - - 0 1", "info depth 5 score mate -2 pv a1a2", true, {0, -2}, false,
         "1. Ka2"},
        {"k6Q/8/1K6/8/8/8/8/8 b - - 0 1", "info depth 0 score mate 0", true,
         {ChessEngine::Infinity, 0}, true, ""},
        // A refused move ends the line: the same move twice, a promotion
        // without its piece, a word that is no move.
        {start, "info depth 5 score cp 10 pv e2e4 e2e4 g1f3", true, {10, 0}, false, "1. e4"},
        {"8/P6k/8/8/8/8/8/K7 w - - 0 1", "info depth 4 score cp 900 pv a7a8q h7g6", true,
         {900, 0}, false, "1. a8=Q Kg6"},
        {"8/P6k/8/8/8/8/8/K7 w - - 0 1", "info depth 4 score cp 900 pv a7a8 h7g6", true, {900, 0},
         false, ""},
        {start, "info depth 5 score cp 10 pv zz99 e2e4", true, {10, 0}, false, ""},
        {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "info depth 6 score cp -5 pv e8c8 e1g1", true,
         {5, 0}, false, "1... O-O-O 2. O-O"},
        // Lines that are no report.
        {start, "info depth 9 currmove e2e4 currmovenumber 1", false, {}, false, ""},
        {start, "info depth 9 multipv 2 score cp 3 pv d2d4", false, {}, false, ""},
        {start, "info string hello", false, {}, false, ""},
    };
    for (const auto& row : rows) {
        const UciReply reply = ParseUciLine(row.info);
        // The parser accepts the rows that are no report as info lines too; telling them apart is
        // left to ReportOfInfo.
        ASSERT_EQ(reply.kind, UciReply::Kind::Info) << row.info;
        const AnalysisPosition position = FromFen(row.fen);
        const std::optional<AnalysisReport> report = ReportOfInfo(reply.info, position);
        // An ASSERT, since the checks below read the report and make sense only if its presence is
        // as expected.
        ASSERT_EQ(report.has_value(), row.reported) << row.info;
        if (!report) continue;
        EXPECT_EQ(report->eval, row.eval) << row.info;
        EXPECT_EQ(report->mated, row.mated) << row.info;
        EXPECT_EQ(AnalysisLineText(position, report->line), row.line) << row.info;
    }
}
