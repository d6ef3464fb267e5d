// The analysis of the shown position by an outside engine, with real
// processes: our own skaki-engine reports as it deepens, is stopped and asked
// again as the position changes or the computer thinks, and its process ends
// with the analysis; a fake engine that crashes or falls silent is told once
// and the built-in engine takes over. Debian's stockfish, where installed,
// finds a mate from Black's side.

#include "game/EngineCatalog.h"
#include "game/EngineProcess.h"
#include "game/GameAnalysis.h"
#include "tests/game/GameFixture.h"
#include "tests/game/NoProcessLeft.h"

#include <cstdlib>
#include <optional>

using namespace std::chrono_literals;

namespace {

class OutsideAnalysisTest : public GameTest {
protected:
    OutsideAnalysisTest() {
        OutsideEngine::Bounds bounds;
        bounds.startMs = 4000;
        bounds.readyMs = 3000;
        analysis.setOutsideBounds(bounds, 1500);
        analysis.onOutsideFault = [this](const std::string& text) { faults.push_back(text); };
    }
    ~OutsideAnalysisTest() override {
        analysis.setActive(false);
        queue.PumpFor(20ms);
    }
    bool liveAtDepth(int depth) {
        return queue.PumpUntil([&] { return analysis.live() && analysis.live()->depth >= depth; });
    }

    GameAnalysis analysis{game, queue.Poster()};
    std::vector<std::string> faults;
};

const EngineCommand OwnEngine{SKAKI_ENGINE_PATH, {}};

TEST_F(OutsideAnalysisTest, ReportsFollowTheShownPositionAndTheProcessEndsWithTheAnalysis) {
    analysis.setOutsideEngine(OwnEngine);
    analysis.setActive(true);
    ASSERT_TRUE(liveAtDepth(3));
    EXPECT_TRUE(analysis.usesOutsideEngine());
    EXPECT_TRUE(analysis.outsideAnalysis()->searching());
    EXPECT_EQ(analysis.liveEngine().searchesStarted(), 0u);
    EXPECT_EQ(analysis.lineText().rfind("1. ", 0), 0u) << analysis.lineText();
    EXPECT_FALSE(analysis.evaluationText().empty());

    // A move: the old result goes at once, the new position's reports come
    // for Black to move, and evaluations stay White's.
    ASSERT_TRUE(board().Move(F2, F3));
    EXPECT_FALSE(analysis.live());
    ASSERT_TRUE(liveAtDepth(3));
    EXPECT_EQ(analysis.lineText().rfind("1... ", 0), 0u) << analysis.lineText();
    ASSERT_TRUE(board().Move(E7, E5));
    ASSERT_TRUE(board().Move(G2, G4));
    // Black mates in one: "mate 1" from Black's side.
    ASSERT_TRUE(queue.PumpUntil([&] { return analysis.live() && analysis.live()->eval.MateIn; }));
    EXPECT_EQ(analysis.live()->eval.MateIn, -1);
    EXPECT_EQ(analysis.evaluationText(), "Ματ σε 1 (μαύρα)");
    EXPECT_EQ(analysis.lineText(), "2... Qh4#");

    // An earlier position is given as FEN and analysed too.
    ASSERT_TRUE(game.showLine(0));
    ASSERT_TRUE(liveAtDepth(2));
    EXPECT_EQ(analysis.lineText().rfind("1... ", 0), 0u) << analysis.lineText();

    analysis.setActive(false);
    EXPECT_FALSE(analysis.outsideAnalysis()->running());
    EXPECT_TRUE(NoProcessLeft());
    EXPECT_TRUE(faults.empty());
}

TEST_F(OutsideAnalysisTest, WaitsWhileTheComputerThinks) {
    analysis.setOutsideEngine(OwnEngine);
    game.setPlayer(false, Player::builtInEngine(5));
    analysis.setActive(true);
    ASSERT_TRUE(liveAtDepth(2));
    ASSERT_TRUE(board().Move(E2, E4));
    EXPECT_TRUE(analysis.paused());
    EXPECT_FALSE(analysis.outsideAnalysis()->searching());
    ASSERT_TRUE(computerAnswers());
    analysis.followComputer();
    EXPECT_FALSE(analysis.paused());
    ASSERT_TRUE(queue.PumpUntil([&] { return analysis.outsideAnalysis()->searching(); }));
    ASSERT_TRUE(liveAtDepth(2));
    EXPECT_EQ(analysis.lineText().rfind("2. ", 0), 0u) << analysis.lineText();
    EXPECT_EQ(analysis.liveEngine().searchesStarted(), 0u);
    EXPECT_TRUE(faults.empty());
}

TEST_F(OutsideAnalysisTest, DebiansEngineFindsTheMateAndAMatedPositionNeedsNoEngine) {
    const char* path = std::getenv("PATH");
    std::optional<EngineCommand> stockfish;
    for (const EngineCommand& c : EngineCatalog::installed(path ? path : ""))
        if (c.path.ends_with("/stockfish")) stockfish = c;
    if (!stockfish) GTEST_SKIP() << "stockfish is not installed";
    ASSERT_EQ(Play(board(), "F2-F3 E7-E5 G2-G4"), 3);
    analysis.setOutsideEngine(stockfish);
    analysis.setActive(true);
    ASSERT_TRUE(queue.PumpUntil([&] { return analysis.live() && analysis.live()->eval.MateIn; }));
    EXPECT_EQ(analysis.evaluationText(), "Ματ σε 1 (μαύρα)");
    EXPECT_EQ(analysis.lineText(), "2... Qh4#");
    ASSERT_TRUE(board().Move(D8, H4));
    ASSERT_TRUE(queue.PumpUntil([&] { return analysis.live().has_value(); }));
    EXPECT_EQ(analysis.evaluationText(), "Ματ");
    EXPECT_TRUE(analysis.usesOutsideEngine());
    EXPECT_TRUE(faults.empty());
    analysis.setActive(false);
    EXPECT_TRUE(NoProcessLeft());
}

TEST_F(OutsideAnalysisTest, AFaultIsToldOnceAndTheBuiltInEngineTakesOver) {
    for (const char* mode : {"crash-on-go", "silent"}) {
        SCOPED_TRACE(mode);
        faults.clear();
        analysis.setOutsideEngine(EngineCommand{SKAKI_FAKE_ENGINE, {mode}});
        analysis.setActive(true);
        ASSERT_TRUE(queue.PumpUntil([&] { return !faults.empty(); }, 10s));
        EXPECT_FALSE(analysis.usesOutsideEngine());
        ASSERT_TRUE(liveAtDepth(2));
        EXPECT_GT(analysis.liveEngine().searchesStarted(), 0u);
        // Further positions stay with the built-in engine: no second message.
        ASSERT_TRUE(board().Move(D2, D4));
        ASSERT_TRUE(liveAtDepth(2));
        queue.PumpFor(100ms);
        EXPECT_EQ(faults.size(), 1u);
        EXPECT_NE(faults[0].find("Fake Engine"), std::string::npos) << faults[0];
        analysis.setActive(false);
        EXPECT_TRUE(NoProcessLeft());
        game.newGame();
        queue.PumpFor(20ms);
    }
}

} // namespace
