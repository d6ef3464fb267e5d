// Outside engines through the windows: the players dialog adds one by path,
// lists it under the name it gives with its levels, and the game plays it;
// the hint window asks the engine chosen for hints, and the analysis window
// the one chosen for it; both fall back to the built-in engine when that
// engine fails.
#include "tests/app/CommandsFixture.h"

#include "app/widgets/Button3D.h"
#include "app/widgets/Label3D.h"
#include "app/windows/AnalysisWindow.h"
#include "app/windows/ProgramSettings.h"
#include "game/GameAnalysis.h"
#include "app/windows/HintWindow.h"
#include "app/windows/PlayersDialog.h"
#include "game/EngineProcess.h"
#include "game/Game.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

using namespace skaki;

namespace {

const QString OurEngine = QStringLiteral(SKAKI_ENGINE_PATH);

class OutsideEnginesTest : public CommandsTest {
protected:
    PlayersDialog* dialog() { return program->playersDialog(); }
    Game& game() { return program->mainWindow()->game(); }

    // Shows the dialog and adds our own engine, until its levels are listed.
    void addOurEngine() {
        dialog()->show();
        dialog()->addEngine(OurEngine);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                const int at = dialog()->blackEngineBox->findData(OurEngine);
                return at > 0 &&
                       !dialog()->blackEngineBox->itemText(at).endsWith(QStringLiteral("…"));
            },
            10000));
    }
    // Chooses an engine in a box as the user does.
    static void choose(QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
};

TEST_F(OutsideEnginesTest, AnEngineAddedByPathPlaysBlack) {
    addOurEngine();
    QComboBox* engines = dialog()->blackEngineBox;
    const int at = engines->findData(OurEngine);
    EXPECT_EQ(engines->itemText(at), QStringLiteral("Skaki 1.0"));
    EXPECT_EQ(engines->itemText(0), QStringLiteral("Ενσωματωμένη μηχανή"));
    EXPECT_FALSE(dialog()->blackLevelBox->isEnabled()); // the built-in one's depth is the slider's
    choose(engines, at);
    // It offers UCI_LimitStrength and UCI_Elo: its levels are ratings.
    QComboBox* levels = dialog()->blackLevelBox;
    ASSERT_TRUE(levels->isEnabled());
    ASSERT_GT(levels->count(), 1);
    EXPECT_TRUE(levels->itemText(0).startsWith(QStringLiteral("Elo ")))
        << levels->itemText(0).toStdString();
    choose(levels, 0);
    dialog()->computerPlaysBlackBox->setChecked(true);
    game().setOutsideMoveTime(50);
    dialog()->okButton->click();

    const Player black = game().player(false);
    ASSERT_EQ(black.kind, Player::Kind::OutsideEngine);
    EXPECT_EQ(black.engine.path, OurEngine.toStdString());
    ASSERT_TRUE(board->Move(E2, E4));
    ASSERT_TRUE(QTest::qWaitFor([this] { return board->WhiteToMove(); }, 15000));
    EXPECT_EQ(MoveListLines().size(), 2);
    EXPECT_TRUE(MessageText().isEmpty()) << MessageText().toStdString();

    // Shown again, the dialog shows what plays.
    dialog()->show();
    EXPECT_EQ(dialog()->blackEngineBox->currentData().toString(), OurEngine);
    EXPECT_TRUE(dialog()->computerPlaysBlackBox->isChecked());
    dialog()->close();
}

TEST_F(OutsideEnginesTest, WhatIsNoEngineIsToldInGreekAndNotListed) {
    dialog()->show();
    QFile text(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    dialog()->addEngine(text.fileName());
    EXPECT_TRUE(MessageText().contains(QStringLiteral("δεν είναι πρόγραμμα")))
        << MessageText().toStdString();
    ClearMessage();
    // A program, but one that ends at once instead of answering "uci".
    dialog()->addEngine(QStringLiteral("/bin/true"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !MessageText().isEmpty(); }, 10000));
    EXPECT_TRUE(MessageText().contains(QStringLiteral("«true» τερματίστηκε απρόσμενα")))
        << MessageText().toStdString();
    EXPECT_EQ(dialog()->blackEngineBox->findData(QStringLiteral("/bin/true")), -1);
    dialog()->close();
}

TEST_F(OutsideEnginesTest, TheHintComesFromTheEngineChosenForHints) {
    addOurEngine();
    choose(dialog()->hintEngineBox, dialog()->hintEngineBox->findData(OurEngine));
    dialog()->okButton->click();
    HintWindow* hint = program->hintWindow();
    ASSERT_EQ(hint->hintPlayer().kind, Player::Kind::OutsideEngine);
    hint->setOutsideMoveTime(50);

    program->mainWindow()->action(Command::Hint)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hint->hintText->toPlainText().isEmpty(); }, 15000));
    // Its own board did not think: the move is the outside engine's.
    EXPECT_FALSE(hint->hintBoard->ComputerPlaysWhite());
    EXPECT_EQ(hint->hintText->toPlainText().size(), 5);
    EXPECT_EQ(board->Position(), std::string(InitialPosition));
    EXPECT_TRUE(MessageText().isEmpty());

    // Closed with nothing to answer, the window ends its engine (and the
    // engines the dialog found have answered and ended by then).
    EXPECT_GE(EngineProcess::running(), 1); // it waits for the next hint
    hint->hide();
    EXPECT_TRUE(QTest::qWaitFor([] { return EngineProcess::running() == 0; }, 10000));

    // An engine that fails: told, and the hint board's own engine answers.
    hint->setHintPlayer(Player::outsideEngine({"/bin/true", {}}, {}));
    program->mainWindow()->action(Command::Hint)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hint->hintText->toPlainText().isEmpty(); }, 60000));
    EXPECT_TRUE(MessageText().contains(QStringLiteral("Τη βοήθεια δίνει η ενσωματωμένη μηχανή")))
        << MessageText().toStdString();
    EXPECT_EQ(board->Position(), std::string(InitialPosition));
}

} // namespace

TEST_F(OutsideEnginesTest, TheAnalysisWindowAnalysesWithTheEngineChosenForIt) {
    addOurEngine();
    EXPECT_EQ(dialog()->analysisEngineLabel->text(), QStringLiteral("Ανάλυση:"));
    QComboBox* engines = dialog()->analysisEngineBox;
    EXPECT_EQ(engines->currentIndex(), 0); // the built-in engine unless chosen
    choose(engines, engines->findData(OurEngine));
    dialog()->okButton->click();
    Settings kept;
    dialog()->reportSettings(kept);
    EXPECT_EQ(kept.analysisEngine, OurEngine.toStdString());

    AnalysisWindow* window = program->analysisWindow();
    program->mainWindow()->action(Command::AnalysisWindow)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    GameAnalysis& analysis = *window->analysis();
    const auto depthReached = [&] { return analysis.live() && analysis.live()->depth >= 3; };
    ASSERT_TRUE(QTest::qWaitFor(depthReached, 10000));
    EXPECT_TRUE(analysis.usesOutsideEngine());
    EXPECT_EQ(analysis.liveEngine().searchesStarted(), 0u);
    EXPECT_TRUE(window->lineText->text().startsWith(QStringLiteral("1. ")))
        << window->lineText->text().toStdString();
    EXPECT_NE(window->evaluationText->text(), QStringLiteral("—"));
    play({{E2, E4}});
    ASSERT_TRUE(QTest::qWaitFor(depthReached, 10000));
    EXPECT_TRUE(window->lineText->text().startsWith(QStringLiteral("1... ")))
        << window->lineText->text().toStdString();

    // Closed, it ends its engine.
    window->close();
    EXPECT_FALSE(analysis.outsideAnalysis()->running());
    EXPECT_TRUE(QTest::qWaitFor([] { return EngineProcess::running() == 0; }, 10000));
    EXPECT_TRUE(MessageText().isEmpty()) << MessageText().toStdString();

    // An engine that fails: told once, and the built-in engine analyses.
    window->setOutsideEngine(EngineCommand{"/bin/true", {}});
    window->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !MessageText().isEmpty(); }, 10000));
    EXPECT_TRUE(MessageText().contains(QStringLiteral("Την ανάλυση κάνει η ενσωματωμένη μηχανή")))
        << MessageText().toStdString();
    ASSERT_TRUE(QTest::qWaitFor(depthReached, 10000));
    EXPECT_FALSE(analysis.usesOutsideEngine());
    EXPECT_GT(analysis.liveEngine().searchesStarted(), 0u);
    window->close();
}
