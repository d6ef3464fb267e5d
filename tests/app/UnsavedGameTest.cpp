// A game with moves not yet saved is not replaced without a word: new game,
// open, paste and quitting ask once whether to save it, and only then.
#include "tests/app/CommandsFixture.h"

#include "app/windows/GameFileDialog.h"
#include "app/windows/MoveListWindow.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace skaki;

class UnsavedGameTest : public CommandsTest {
protected:
    // These tests answer the question themselves.
    UnsavedGameTest() { declineSaving.Stop(); }

    // Runs the command, answering the question (if it comes) with the button
    // of the given text and then, when asked to, the save dialog with `path`
    // (empty: cancelled). Returns how many questions came.
    int Answer(const std::function<void()>& command, const QString& button,
               const QString& path = {}) {
        int questions = 0;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->text() != SaveQuestionText) return;
            ++questions;
            QStringList texts;
            for (QAbstractButton* b : box->buttons())
                texts << b->text();
            EXPECT_EQ(texts.size(), 3);
            for (const char* text : {"Ναι", "Όχι", "Άκυρο"})
                EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button) b->click();
        });
        poll.start();
        ModalSteps steps(5000);
        if (button == QStringLiteral("Ναι"))
            steps.On<QFileDialog>([&](QFileDialog* d) {
                if (path.isEmpty())
                    d->reject();
                else
                    ModalSteps::ChooseFile(d, path);
            });
        command();
        QTest::qWait(50);
        return questions;
    }
    QStringList twoMoves() {
        play({{E2, E4}, {E7, E5}});
        return MoveListLines();
    }
};

TEST_F(UnsavedGameTest, NothingIsAskedWithoutUnsavedMoves) {
    MainWindow* main = program->mainWindow();
    const auto newGame = [main] { main->newGame(); };
    EXPECT_EQ(Answer(newGame, QStringLiteral("Άκυρο")), 0) << "a game without moves";
    PlayBothSides();

    twoMoves();
    const QString path = dir.filePath(QStringLiteral("saved.pgn"));
    ASSERT_TRUE(main->saveGameTo(path));
    EXPECT_EQ(Answer(newGame, QStringLiteral("Άκυρο")), 0) << "a game just saved";
    EXPECT_TRUE(MoveListLines().isEmpty());
    PlayBothSides();

    ASSERT_TRUE(main->openGameFrom(path));
    EXPECT_EQ(MoveListLines().size(), 2);
    PlayBothSides();
    EXPECT_EQ(Answer(newGame, QStringLiteral("Άκυρο")), 0) << "a game just opened";
    EXPECT_TRUE(MoveListLines().isEmpty());
}

TEST_F(UnsavedGameTest, CancelKeepsEverythingNoGoesOnYesSavesFirst) {
    MainWindow* main = program->mainWindow();
    const auto newGame = [main] { main->newGame(); };
    const QStringList lines = twoMoves();
    const std::string position = board->Position();

    EXPECT_EQ(Answer(newGame, QStringLiteral("Άκυρο")), 1);
    EXPECT_EQ(MoveListLines(), lines);
    EXPECT_EQ(board->Position(), position);

    // "Ναι", then the save dialog cancelled: nothing is lost either.
    EXPECT_EQ(Answer(newGame, QStringLiteral("Ναι")), 1);
    EXPECT_EQ(MoveListLines(), lines);

    // "Ναι" saved through the save dialog, then the new game.
    const QString path = dir.filePath(QStringLiteral("kept.gam"));
    EXPECT_EQ(Answer(newGame, QStringLiteral("Ναι"), path), 1);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.read(64).toStdString(), position);
    EXPECT_TRUE(MoveListLines().isEmpty());

    // "Όχι": the new game without saving.
    PlayBothSides();
    twoMoves();
    EXPECT_EQ(Answer(newGame, QStringLiteral("Όχι")), 1);
    EXPECT_TRUE(MoveListLines().isEmpty());
}

TEST_F(UnsavedGameTest, OpenPasteAndQuittingAskTheSame) {
    MainWindow* main = program->mainWindow();
    const QStringList lines = twoMoves();

    // Open: asked before the file dialog; "Άκυρο" shows no dialog at all.
    EXPECT_EQ(Answer([main] { main->openGame(); }, QStringLiteral("Άκυρο")), 1);
    EXPECT_EQ(MoveListLines(), lines);

    QGuiApplication::clipboard()->setText(QStringLiteral("1. d4 d5 2. c4 *\n"));
    EXPECT_EQ(Answer([main] { main->pasteGame(); }, QStringLiteral("Άκυρο")), 1);
    EXPECT_EQ(MoveListLines(), lines);
    EXPECT_EQ(Answer([main] { main->pasteGame(); }, QStringLiteral("Όχι")), 1);
    EXPECT_EQ(MoveListLines().first(), QStringLiteral("1. D2-D4"));

    // Quitting, by the command or by closing the window: "Άκυρο" stays.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !board->Thinking(); }));
    PlayBothSides();
    ASSERT_TRUE(board->Move(board->WhiteToMove() ? G1 : G8, board->WhiteToMove() ? F3 : F6));
    const QStringList played = MoveListLines();
    main->show();
    bool quit = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&quit] { quit = true; });
    EXPECT_EQ(Answer([main] { main->close(); }, QStringLiteral("Άκυρο")), 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(Answer([main] { main->quit(); }, QStringLiteral("Άκυρο")), 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(quit);
    EXPECT_EQ(MoveListLines(), played);
}
