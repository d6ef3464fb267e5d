// The analysis window with the program's other windows: shown from the
// Windows menu, it follows the board and stops when closed; its graph has a
// point per half-move, a click on it moves the board, the blunders show on
// it and in the move list; the line is copied; the evaluations go into the
// PGN saved and come back from it.
#include "tests/app/CommandsFixture.h"

#include "app/widgets/EvaluationGraph.h"
#include "app/windows/AnalysisWindow.h"
#include "app/windows/MoveListWindow.h"
#include "game/GameAnalysis.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace skaki;

namespace {

class AnalysisWindowTest : public CommandsTest {
protected:
    AnalysisWindow* window() { return program->analysisWindow(); }
    GameAnalysis& analysis() { return *window()->analysis(); }
    QAction* tick() { return program->mainWindow()->action(Command::AnalysisWindow); }
    void open() {
        tick()->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    }
    bool waitForGraph() {
        return QTest::qWaitFor([&] { return analysis().graphComplete(); }, 60000);
    }
    bool waitForDepth(int depth) {
        return QTest::qWaitFor(
            [&] { return analysis().live() && analysis().live()->depth >= depth; }, 30000);
    }
    // 3. Qxf7+ gives the queen for a pawn.
    void playQueenLoss() { play({{E2, E4}, {E7, E5}, {D1, H5}, {B8, C6}, {H5, F7}, {E8, F7}}); }
};

TEST_F(AnalysisWindowTest, ShownFromTheMenuItFollowsTheBoardAndClosedItStops) {
    play({{E2, E4}, {E7, E5}, {G1, F3}});
    EXPECT_FALSE(analysis().active());
    open();
    EXPECT_TRUE(tick()->isChecked());
    EXPECT_EQ(window()->windowTitle(), QStringLiteral("Ανάλυση"));
    ASSERT_TRUE(waitForDepth(2));
    EXPECT_TRUE(window()->lineText->text().startsWith(QStringLiteral("2... ")))
        << window()->lineText->text().toStdString();
    EXPECT_NE(window()->evaluationText->text(), QStringLiteral("—"));

    program->mainWindow()->action(Command::BackAll)->trigger(); // after 1. e4
    ASSERT_TRUE(waitForDepth(1));
    EXPECT_TRUE(window()->lineText->text().startsWith(QStringLiteral("1... ")));
    EXPECT_EQ(window()->graph->current(), 0);

    window()->copyButton->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), window()->lineText->text());

    // The line follows the notation chosen for the move list.
    const QRegularExpression coordinates(QStringLiteral("[A-H][1-8]-[A-H][1-8]"));
    program->mainWindow()->setNotation(Notation::Coordinates);
    EXPECT_TRUE(window()->lineText->text().contains(coordinates))
        << window()->lineText->text().toStdString();
    program->mainWindow()->setNotation(Notation::San);
    EXPECT_FALSE(window()->lineText->text().contains(coordinates))
        << window()->lineText->text().toStdString();

    window()->close();
    EXPECT_FALSE(tick()->isChecked());
    EXPECT_FALSE(analysis().active());
    EXPECT_FALSE(analysis().liveEngine().hasWork());
    EXPECT_FALSE(analysis().graphEngine().hasWork());
    const double cpu = analysis().liveEngine().cpuSeconds() + analysis().graphEngine().cpuSeconds();
    QTest::qWait(300);
    EXPECT_LT(analysis().liveEngine().cpuSeconds() + analysis().graphEngine().cpuSeconds() - cpu,
              0.05);
}

TEST_F(AnalysisWindowTest, TheGraphHasAPointPerHalfMoveAndAClickShowsThatPosition) {
    playQueenLoss();
    open();
    ASSERT_TRUE(waitForGraph());
    QTest::qWait(50);
    EvaluationGraph* graph = window()->graph;
    EXPECT_EQ(graph->pointCount(), 6);
    EXPECT_EQ(graph->marked(), std::vector<int>{4});
    // The move list marks the same half-move.
    QListWidget* lines = program->moveListWindow()->lineList;
    ASSERT_EQ(lines->count(), 6);
    EXPECT_EQ(program->moveListWindow()->markedLines(), QList<int>{4});
    EXPECT_NE(lines->item(4)->foreground().color(), lines->item(3)->foreground().color());

    QTest::mouseClick(graph, Qt::LeftButton, {}, graph->pointPosition(1).toPoint());
    EXPECT_EQ(program->mainWindow()->game().shownLine(), 1);
    EXPECT_EQ(board->CurrentMove(), 2); // after 1... e5: White to move
    EXPECT_TRUE(board->WhiteToMove());
    EXPECT_EQ(graph->current(), 1);
    QTest::mouseClick(graph, Qt::LeftButton, {}, graph->pointPosition(5).toPoint());
    EXPECT_EQ(program->mainWindow()->game().shownLine(), 5);
}

TEST_F(AnalysisWindowTest, TheEvaluationsGoIntoThePgnSavedAndComeBackFromIt) {
    playQueenLoss();
    open();
    ASSERT_TRUE(waitForGraph());
    const std::vector<std::optional<PgnEval>> found = analysis().evaluations();
    const QString path = dir.filePath(QStringLiteral("analysed.pgn"));
    ASSERT_TRUE(program->mainWindow()->saveGameTo(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("1. e4 {[%eval "))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("[%eval ")), 6);

    window()->close();
    program->mainWindow()->newGame();
    ASSERT_TRUE(program->mainWindow()->openGameFrom(path));
    QTest::qWait(50);
    // Read back before any search: the window is closed.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(analysis().evaluationAfter(k), found[std::size_t(k)]) << k;
}

} // namespace
