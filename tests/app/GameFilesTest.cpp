// Game files: what the save command writes, what the open command makes of
// files it did not write, and that a file that cannot be read or written
// changes nothing.
#include "CommandsFixture.h"

#include "CapturedPiecesWindow.h"
#include "GameFileDialog.h"
#include "MoveListWindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>

namespace {

const std::string Initial = InitialPosition;

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::string Blanks(int n) {
    return std::string(std::size_t(n), ' ');
}

} // namespace

using FilesTest = CommandsTest;

TEST_F(FilesTest, SavingTheInitialPositionWritesItsSixtyFourSquares) {
    const QString path = dir.filePath("start.gam");
    ASSERT_TRUE(mainWindow->saveGameTo(path));
    const QByteArray bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 64);
    EXPECT_EQ(bytes.left(64).toStdString(), "rnbqkbnrpppppppp" + Blanks(32) + "PPPPPPPPRNBQKBNR");
    EXPECT_EQ(bytes.mid(64), "\n");
    // The shared text buffer holds what was written.
    EXPECT_EQ(mainWindow->textBuffer->toPlainText().toStdString(), Initial);
}

TEST_F(FilesTest, SavedDuringBlacksTurnOpensWithTheSamePlacementAndWhiteToMove) {
    play({{E2, E4}, {E7, E5}, {G1, F3}});
    ASSERT_FALSE(board->WhiteToMove());
    const std::string placement = board->Position();
    const QString path = dir.filePath("black.gam");
    ASSERT_TRUE(mainWindow->saveGameTo(path));

    mainWindow->newGame();
    PlayBothSides();
    play({{D2, D4}});
    Advance(std::chrono::seconds(30));
    ASSERT_TRUE(mainWindow->openGameFrom(path));

    EXPECT_EQ(board->Position(), placement);
    EXPECT_TRUE(board->WhiteToMove());
    EXPECT_EQ(board->CurrentMove(), 1);
    EXPECT_TRUE(MoveListLines().isEmpty());
    EXPECT_EQ(mainWindow->whiteClock.elapsed(), 0.0); // the clocks start afresh
    EXPECT_TRUE(mainWindow->whiteClockRunning);
    // As after a new game, the computer has black.
    EXPECT_TRUE(board->ComputerPlaysBlack());
    EXPECT_FALSE(board->ComputerPlaysWhite());
    board->set_ComputerPlaysBlack(false);
}

TEST_F(FilesTest, OpeningReadsOneSquarePerByteForAtMostSixtyFourBytes) {
    const QByteArray eightLines = QByteArray("rnbqkbnr\npppppppp\n") + QByteArray(8, ' ') + "\n" +
                                  QByteArray(8, ' ') + "\n" + QByteArray(8, ' ') + "\n" +
                                  QByteArray(8, ' ') + "\nPPPPPPPP\nRNBQKBNR\n";
    // Each line break uses up a square, so every rank after the first moves
    // one square further along.
    const std::string shifted = "rnbqkbnr pppppppp " + Blanks(36) + "PPPPPPPP R";
    QByteArray huge(64, ' ');
    huge[0] = 'K';
    huge[63] = 'k';
    huge.append(QByteArray(4 << 20, 'Q')); // never read
    QByteArray oddBytes("K\0x\xe9q", 5);

    const struct {
        const char* name;
        QByteArray content;
        std::string expected;
    } cases[] = {
        {"newgame", "newgame", Initial},
        {"mixed case", "NewGame", Initial},
        {"init", "INIT", Initial},
        {"ten characters", "rnbqkbnrpp", "rnbqkbnrpp" + Blanks(54)},
        {"eight lines", eightLines, shifted},
        {"huge", huge, "K" + Blanks(62) + "k"},
        {"other bytes leave their squares empty", oddBytes, "K   q" + Blanks(59)},
        {"empty", "", Blanks(64)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("case.gam"));
        WriteAll(path, c.content);
        ASSERT_TRUE(mainWindow->openGameFrom(path));
        EXPECT_EQ(board->Position(), c.expected);
        EXPECT_TRUE(board->WhiteToMove());
        EXPECT_TRUE(MessageText().isEmpty()) << MessageText().toStdString();
        board->set_ComputerPlaysBlack(false);
    }
}

TEST_F(FilesTest, AFileThatCannotBeOpenedLeavesTheGameAsItWas) {
    play({{E2, E4}, {E7, E5}});
    Advance(std::chrono::seconds(5));
    const std::string position = board->Position();
    const QStringList lines = MoveListLines();
    const double whiteTime = mainWindow->whiteClock.elapsed();

    for (const QString& path : {dir.filePath("missing.gam"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        ClearMessage();
        EXPECT_FALSE(mainWindow->openGameFrom(path));
        EXPECT_TRUE(MessageText().contains(QStringLiteral("δεν ήταν δυνατό να ανοιχτεί")))
            << MessageText().toStdString();
        EXPECT_EQ(board->Position(), position);
        EXPECT_TRUE(board->WhiteToMove());
        EXPECT_EQ(board->CurrentMove(), 2);
        EXPECT_EQ(MoveListLines(), lines);
        EXPECT_EQ(mainWindow->whiteClock.elapsed(), whiteTime);
    }
}

TEST_F(FilesTest, AFailedSaveSaysSoAndWritesNothing) {
    const QString noFolder = dir.filePath("no such folder/game.gam");
    EXPECT_FALSE(mainWindow->saveGameTo(noFolder));
    EXPECT_TRUE(MessageText().contains(QStringLiteral("δεν ήταν δυνατό να σωθεί")));
    EXPECT_FALSE(QFileInfo::exists(noFolder));

    // A folder in the file's place stays a folder.
    const QString folder = dir.filePath("taken.gam");
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.gam"));
    ClearMessage();
    EXPECT_FALSE(mainWindow->saveGameTo(folder));
    EXPECT_FALSE(MessageText().isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(FilesTest, SavingOverALongerFileReplacesAllOfIt) {
    const QString path = dir.filePath("old.gam");
    WriteAll(path, QByteArray(1000, 'x'));
    ASSERT_TRUE(mainWindow->saveGameTo(path));
    EXPECT_EQ(ReadAll(path).size(), 65);
}

TEST_F(FilesTest, TheDialogsAddTheExtensionAskBeforeOverwritingAndRememberTheName) {
    const QString chosen = dir.filePath("partie");
    const QString written = chosen + ".gam";
    {
        ModalSteps steps;
        steps.On<QFileDialog>([&](QFileDialog* d) {
            EXPECT_EQ(d->nameFilters(), QStringList({QStringLiteral("Αρχείο Σκακιού (*.gam)"),
                                                     QStringLiteral("Παιχνίδι PGN (*.pgn)")}));
            ModalSteps::ChooseFile(d, chosen);
        });
        mainWindow->saveGame();
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(steps.Titles, QStringList{QStringLiteral("Σώσιμο αρχείου")});
    }
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_EQ(mainWindow->saveDialog->fileName(), written);

    // Saving again over it: "No" goes back to the dialog, whose cancel keeps
    // the file as it was.
    play({{E2, E4}});
    {
        ModalSteps steps;
        steps.On<QFileDialog>([&](QFileDialog* d) { ModalSteps::ChooseFile(d, written); })
            .On<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); })
            .On<QFileDialog>([](QFileDialog* d) { d->reject(); });
        mainWindow->saveGame();
        EXPECT_TRUE(steps.Done());
    }
    EXPECT_EQ(ReadAll(written).left(64).toStdString(), Initial);

    // Opening through the open dialog; cancelling it changes nothing.
    {
        ModalSteps steps;
        steps.On<QFileDialog>([](QFileDialog* d) { d->reject(); });
        mainWindow->openGame();
        EXPECT_TRUE(steps.Done());
    }
    EXPECT_FALSE(board->WhiteToMove());
    {
        ModalSteps steps;
        steps.On<QFileDialog>([&](QFileDialog* d) { ModalSteps::ChooseFile(d, written); });
        mainWindow->openGame();
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(steps.Titles, QStringList{QStringLiteral("'Ανοιγμα αρχείου")});
    }
    EXPECT_EQ(board->Position(), Initial);
    EXPECT_TRUE(board->WhiteToMove());
    EXPECT_EQ(mainWindow->openDialog->fileName(), written);
    board->set_ComputerPlaysBlack(false);
}
