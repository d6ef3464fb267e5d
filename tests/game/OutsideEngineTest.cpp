// Outside UCI engines as players, with real processes: our own skaki-engine
// and Debian's engines play, and a fake engine misbehaves in every way the
// game must survive (it crashes, moves illegally, stays silent, floods, starts
// slowly). After each, the side is the user's, the position is as it was and
// no process is left running or unreaped.

#include "game/EngineCatalog.h"
#include "game/EngineTexts.h"
#include "game/GameAnalysis.h"
#include "game/GameTexts.h"
#include "tests/game/GameFixture.h"
#include "tests/game/NoProcessLeft.h"

#include <cstdlib>

namespace {

const std::string FakeEngine = SKAKI_FAKE_ENGINE;

Player Fake(const std::string& mode, const std::string& arg = {}) {
    EngineCommand command{FakeEngine, {mode}};
    if (!arg.empty()) command.args.push_back(arg);
    return Player::outsideEngine(command, {EngineLevel::Kind::Skill, 0});
}

class OutsideEngineGame : public GameTest {
protected:
    OutsideEngineGame() {
        // Short enough for the silent engines' rows, long enough for a
        // script's start on a loaded two-core machine under a sanitizer.
        OutsideEngine::Bounds bounds;
        bounds.startMs = 4000;
        bounds.readyMs = 3000;
        bounds.moveMarginMs = 3000;
        game.setEngineBounds(bounds);
        game.setOutsideMoveTime(100);
    }
    ~OutsideEngineGame() override {
        game.newGame();
        queue.PumpFor(std::chrono::milliseconds(20));
    }
    // White plays 1. e2e4 against the engine given Black.
    void openWith(const Player& black) {
        game.setPlayer(false, black);
        ASSERT_TRUE(board().Move(E2, E4));
        afterE4 = board().Position();
    }
    bool blackAnswered() {
        return queue.PumpUntil([&] { return board().WhiteToMove() || !log.messages.empty(); });
    }
    std::string afterE4;
};

TEST_F(OutsideEngineGame, OurOwnEngineAnswersAsBlack) {
    openWith(Player::outsideEngine({SKAKI_ENGINE_PATH, {}}, {EngineLevel::Kind::Depth, 2}));
    ASSERT_TRUE(blackAnswered());
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(game.lineCount(), 2);
    EXPECT_FALSE(board().Thinking());
    const OutsideEngine* engine = game.outsideEngine(false);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->name(), "Skaki 1.0");
    // Its analysis is kept: the depth-2 line at least, with a move to show.
    ASSERT_FALSE(engine->info().empty());
    EXPECT_EQ(engine->info().back().depth, 2);
    EXPECT_FALSE(engine->info().back().pv.empty());
    EXPECT_EQ(game.player(false).kind, Player::Kind::OutsideEngine);
    // A game saved names it as it named itself.
    EXPECT_NE(game.pgnText(2026, 12, 31).find("[Black \"Skaki 1.0\"]"), std::string::npos);
}

TEST_F(OutsideEngineGame, TheAnalysisWaitsWhileItThinks) {
    GameAnalysis analysis(game, queue.Poster());
    analysis.setActive(true);
    openWith(Player::outsideEngine({SKAKI_ENGINE_PATH, {}}, {EngineLevel::Kind::Depth, 5}));
    EXPECT_TRUE(analysis.paused());
    const std::uint64_t live = analysis.liveEngine().searchesStarted();
    const std::uint64_t graph = analysis.graphEngine().searchesStarted();
    bool searchedMeanwhile = false;
    ASSERT_TRUE(queue.PumpUntil([&] {
        if (board().Thinking())
            searchedMeanwhile |= analysis.liveEngine().searchesStarted() != live ||
                                 analysis.graphEngine().searchesStarted() != graph;
        return board().WhiteToMove() || !log.messages.empty();
    }));
    EXPECT_TRUE(log.messages.empty());
    EXPECT_FALSE(searchedMeanwhile);
    EXPECT_FALSE(analysis.paused());
    EXPECT_TRUE(queue.PumpUntil([&] { return analysis.live().has_value(); }));
}

TEST_F(OutsideEngineGame, IsToldThePositionAndTheClocks) {
    game.setTimeLeftSource([] { return TimeLeft{true, 60000, 55000, 1000, 1000, 0}; });
    openWith(Fake("good"));
    ASSERT_TRUE(blackAnswered());
    ASSERT_TRUE(log.messages.empty()) << log.messages.front();
    ASSERT_EQ(game.lineCount(), 2);
    const std::vector<UciInfo>& info = game.outsideEngine(false)->info();
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[0].text, "info string position startpos moves e2e4");
    EXPECT_EQ(info[1].text, "info string go wtime 60000 btime 55000 winc 1000 binc 1000");
    EXPECT_EQ(info[2].scoreCp, 17);

    // Unlimited clocks: the level's move time.
    game.setTimeLeftSource({});
    ASSERT_TRUE(board().Move(G1, F3));
    ASSERT_TRUE(queue.PumpUntil([&] { return !board().Thinking() || !log.messages.empty(); }));
    // The fake's one move is no answer now: refused, and the side is the user's.
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(game.player(false), Player::user());
}

TEST_F(OutsideEngineGame, FaultsGiveTheSideToTheUserAndKeepThePosition) {
    const struct {
        Player black;
        const char* said;
    } rows[] = {
        {Fake("crash-on-go"), "τερματίστηκε απρόσμενα"},
        {Fake("illegal"), "έδωσε παράνομη κίνηση: «e7e4»"},
        {Fake("garbled"), "κίνηση που δεν διαβάζεται: «zz99»"},
        {Fake("none"), "κίνηση που δεν διαβάζεται: «(none)»"},
        {Fake("silent"), "δεν έδωσε κίνηση μέσα στον χρόνο της"},
        {Fake("flood"), "υπερβολικά πολλά δεδομένα"},
        {Fake("long-line"), "γραμμή υπερβολικά μεγάλη"},
        {Fake("no-readyok"), "δεν δήλωσε ότι είναι έτοιμη"},
        {Fake("no-uci"), "δεν απάντησε ως μηχανή UCI"},
        {Fake("slow-start", "5"), "δεν απάντησε ως μηχανή UCI"},
        {Player::outsideEngine({"/nonexistent/engine", {}}, {}), "το αρχείο δεν υπάρχει"},
        {Player::outsideEngine({SKAKI_FAKE_ENGINE_DIR, {}}, {}), "δεν επιτρέπεται η εκτέλεσή του"},
    };
    for (const auto& row : rows) {
        const std::string what =
            row.black.engine.args.empty() ? row.black.engine.path : row.black.engine.args[0];
        game.newGame();
        game.setPlayer(false, Player::user());
        log.clear();
        openWith(row.black);
        ASSERT_TRUE(queue.PumpUntil([&] { return !log.messages.empty(); })) << what;
        ASSERT_EQ(log.messages.size(), 1u) << what;
        EXPECT_NE(log.messages[0].find(row.said), std::string::npos)
            << what << ": " << log.messages[0];
        EXPECT_NE(log.messages[0].find(SideToUserText()), std::string::npos) << what;
        EXPECT_EQ(game.player(false), Player::user()) << what;
        EXPECT_EQ(board().Position(), afterE4) << what;
        EXPECT_FALSE(board().WhiteToMove()) << what;
        EXPECT_FALSE(board().Thinking()) << what;
        EXPECT_EQ(game.lineCount(), 1) << what;
        // The user plays on for Black.
        EXPECT_TRUE(board().MoveIsLegal(E7, E5)) << what;
        queue.PumpFor(std::chrono::milliseconds(10));
        EXPECT_TRUE(NoProcessLeft()) << what;
    }
}

TEST_F(OutsideEngineGame, SlowStartWithinItsBoundPlays) {
    openWith(Fake("slow-start", "0.5"));
    ASSERT_TRUE(blackAnswered());
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(game.lineCount(), 2);
}

TEST_F(OutsideEngineGame, AStoppedSearchPlaysNothing) {
    // This engine answers only "stop", with a move that must be dropped.
    openWith(Fake("stop-answer"));
    ASSERT_TRUE(queue.PumpUntil([&] {
        const OutsideEngine* e = game.outsideEngine(false);
        return e && !e->info().empty();
    }));
    ASSERT_TRUE(board().Thinking());
    EXPECT_FALSE(board().MoveIsLegal(E7, E5)); // while it thinks the user may not move

    game.stepBack();
    queue.PumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(board().Position(), InitialPosition);
    EXPECT_EQ(game.lineCount(), 1);
    EXPECT_FALSE(board().Thinking());

    // Back at the end it thinks again; taking the side away stops it.
    game.stepForward();
    ASSERT_TRUE(queue.PumpUntil([&] { return board().Thinking(); }));
    queue.PumpFor(std::chrono::milliseconds(100));
    game.setPlayer(false, Player::user());
    queue.PumpFor(std::chrono::milliseconds(300));
    EXPECT_EQ(board().Position(), afterE4);
    EXPECT_EQ(game.lineCount(), 1);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(NoProcessLeft());
}

TEST_F(OutsideEngineGame, TheEngineOutlivesTheQuestionItsMateAsks) {
    // The question's own event loop runs the GUI thread's tasks while the
    // engine's handler is still on the stack; "yes" starts a new game there.
    int asked = 0;
    game.setAsker([&](const std::string&) {
        ++asked;
        queue.PumpFor(std::chrono::milliseconds(100));
        return true;
    });
    game.setPlayer(false, Fake("fools-mate"));
    ASSERT_TRUE(board().Move(F2, F3));
    ASSERT_TRUE(queue.PumpUntil([&] { return board().WhiteToMove(); }));
    ASSERT_TRUE(board().Move(G2, G4));
    ASSERT_TRUE(queue.PumpUntil([&] { return asked == 1; }));
    EXPECT_EQ(log.messages, std::vector<std::string>{});
    ASSERT_EQ(log.ends.size(), 1u);
    EXPECT_EQ(log.ends[0].result, "0-1");
    // The new game has begun, against the same engine.
    EXPECT_EQ(game.lineCount(), 0);
    EXPECT_EQ(game.player(false).kind, Player::Kind::OutsideEngine);
    queue.PumpFor(std::chrono::milliseconds(20));
    EXPECT_TRUE(NoProcessLeft());
}

TEST_F(OutsideEngineGame, ANewGameEndsTheEngineProcessButKeepsItAsBlack) {
    openWith(Fake("good"));
    ASSERT_TRUE(blackAnswered());
    ASSERT_NE(game.outsideEngine(false), nullptr);
    EXPECT_EQ(EngineProcess::running(), 1);
    game.newGame();
    EXPECT_EQ(game.outsideEngine(false), nullptr);
    // It stays Black's player; its process starts afresh when it is to move.
    EXPECT_EQ(game.player(false).kind, Player::Kind::OutsideEngine);
    queue.PumpFor(std::chrono::milliseconds(10));
    EXPECT_TRUE(NoProcessLeft());
    ASSERT_TRUE(board().Move(D2, D4));
    ASSERT_TRUE(blackAnswered());
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(game.lineCount(), 2); // d4 and the engine's answer
}

TEST_F(OutsideEngineGame, AnEngineThatIgnoresQuitIsKilled) {
    openWith(Fake("ignore-quit"));
    ASSERT_TRUE(blackAnswered());
    game.setPlayer(false, Player::user());
    queue.PumpFor(std::chrono::milliseconds(10));
    EXPECT_TRUE(NoProcessLeft());
}

// Debian's engines at their lowest level, against the built-in engine at
// depth 1, to the end of a game.
class RealEngineGame : public GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RealEngineGame, PlaysToTheEndAtItsLowestLevel) {
    const char* path = std::getenv("PATH");
    EngineCommand found;
    for (const EngineCommand& c : EngineCatalog::installed(path ? path : ""))
        if (c.path.ends_with(std::string("/") + GetParam())) found = c;
    if (found.path.empty()) GTEST_SKIP() << GetParam() << " is not installed";

    EngineCatalog catalog(queue.Poster());
    catalog.add(found, false);
    catalog.askAll();
    ASSERT_TRUE(queue.PumpUntil(
        [&] { return catalog.entries()[0].state != EngineCatalog::Entry::State::Asking; }));
    const EngineCatalog::Entry& entry = catalog.entries()[0];
    ASSERT_EQ(entry.state, EngineCatalog::Entry::State::Known) << entry.failure;
    const EngineLevel lowest = EngineLevels(entry.identity).front();

    game.setOutsideMoveTime(20);
    game.setPlayer(true, Player::builtInEngine(1));
    game.setPlayer(false, Player::outsideEngine(found, lowest));
    const auto over = [&] {
        const GameEnd::Reason r = game.end().reason;
        return r == GameEnd::Reason::Mate || r == GameEnd::Reason::StaleMate ||
               r == GameEnd::Reason::Threefold || board().RecordIsFull() ||
               (!log.messages.empty() && log.messages.back() != RecordFullText());
    };
    ASSERT_TRUE(queue.PumpUntil(over, std::chrono::seconds(240)));
    for (const std::string& m : log.messages)
        EXPECT_EQ(m, RecordFullText());
    EXPECT_GT(game.lineCount(), 4);
    EXPECT_EQ(game.player(false).kind, Player::Kind::OutsideEngine);
    game.newGame();
    queue.PumpFor(std::chrono::milliseconds(10));
    EXPECT_TRUE(NoProcessLeft());
}

INSTANTIATE_TEST_SUITE_P(Debian, RealEngineGame, ::testing::Values("stockfish", "gnuchess"));

TEST(EngineCatalogTest, FindsKnownProgramsAndAsksThem) {
    const std::string dir = ::testing::TempDir() + "catalog-" + std::to_string(::getpid());
    ASSERT_EQ(std::system(("rm -rf " + dir + " && mkdir -p " + dir + "/a " + dir + "/b").c_str()),
              0);
    // A program by a known name; a known name that cannot run; another
    // folder's copy of a name found first; a relative PATH entry.
    ASSERT_EQ(std::system(("cp " + FakeEngine + " " + dir + "/a/stockfish && touch " + dir +
                           "/a/toga2 && cp " + FakeEngine + " " + dir + "/b/stockfish && cp " +
                           FakeEngine + " " + dir + "/b/gnuchess")
                              .c_str()),
              0);
    const auto found = EngineCatalog::installed(dir + "/a:.:relative/dir", {dir + "/b"});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], (EngineCommand{dir + "/a/stockfish", {}}));
    EXPECT_EQ(found[1], (EngineCommand{dir + "/b/gnuchess", {"--uci"}}));
    EXPECT_EQ(EngineCatalog::commandFor("/opt/x/gnuchess").args, std::vector<std::string>{"--uci"});
    EXPECT_TRUE(EngineCatalog::commandFor("/opt/x/engine").args.empty());

    GuiQueue queue;
    EngineCatalog catalog(queue.Poster());
    catalog.add({FakeEngine, {"good"}}, true);
    catalog.add({FakeEngine, {"ignored"}}, false); // same path: listed once
    catalog.add({dir + "/a/toga2", {}}, true);
    ASSERT_EQ(catalog.entries().size(), 2u);
    int changes = 0;
    catalog.setChanged([&] { ++changes; });
    catalog.askAll();
    ASSERT_TRUE(queue.PumpUntil([&] { return changes == 2; }));
    const EngineCatalog::Entry& fake = *catalog.find(FakeEngine);
    EXPECT_EQ(fake.state, EngineCatalog::Entry::State::Known);
    EXPECT_EQ(fake.shownName(), "Fake Engine good");
    ASSERT_NE(fake.identity.option("skill level"), nullptr);
    const EngineCatalog::Entry& toga = *catalog.find(dir + "/a/toga2");
    EXPECT_EQ(toga.state, EngineCatalog::Entry::State::Failed);
    EXPECT_EQ(toga.shownName(), "toga2");
    EXPECT_NE(toga.failure.find("δεν επιτρέπεται"), std::string::npos) << toga.failure;
    // Asked once a session: a second call starts nothing.
    catalog.askAll();
    queue.PumpFor(std::chrono::milliseconds(20));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(NoProcessLeft());
    std::system(("rm -rf " + dir).c_str());
}

} // namespace
