// Game files: what the save command writes, what the open command makes of
// files it did not write, and that a file that cannot be read or written
// changes nothing.
#include "tests/app/FileBytes.h"
#include "tests/app/CommandsFixture.h"

#include "app/widgets/Button3D.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/GameFileDialog.h"
#include "app/windows/HintWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PlayersDialog.h"
#include "board/TChessBoard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>

#include <functional>

using namespace skaki;

namespace {

// Held as a std::string so that EXPECT_EQ compares it by content with what Position() and the
// converted file bytes give.
const std::string Initial = InitialPosition;

// Runs of empty squares for building 64-character positions: 16 letters + Blanks(32) + 16 letters
// fill the board. n must not be negative, since the cast would turn it into a huge size and the
// string constructor would throw.
std::string Blanks(int n) {
    return std::string(std::size_t(n), ' ');
}

} // namespace

using FilesTest = CommandsTest;

// The format has one character per square, Black's back rank first and White's last, then one line
// break: 65 bytes in all.
TEST_F(FilesTest, SavingTheInitialPositionWritesItsSixtyFourSquares) {
    const QString path = dir.filePath("start.gam");
    ASSERT_TRUE(program->mainWindow()->saveGameTo(path));
    const QByteArray bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 64);
    EXPECT_EQ(bytes.left(64).toStdString(), "rnbqkbnrpppppppp" + Blanks(32) + "PPPPPPPPRNBQKBNR");
    // mid(64) takes everything from byte 64 on, so this checks both that the line break is there
    // and that nothing follows it.
    EXPECT_EQ(bytes.mid(64), "\n");
    // The shared text buffer holds what was written.
    EXPECT_EQ(program->mainWindow()->textBuffer().toStdString(), Initial);
}

// The turn is not part of the file, so a game saved on Black's move comes back with White to move
// and counts as a fresh game: move 1, an empty move list and White's clock running from zero.
TEST_F(FilesTest, SavedDuringBlacksTurnOpensWithTheSamePlacementAndWhiteToMove) {
    play({{E2, E4}, {E7, E5}, {G1, F3}});
    ASSERT_FALSE(board->WhiteToMove());
    const std::string placement = board->Position();
    const QString path = dir.filePath("black.gam");
    ASSERT_TRUE(program->mainWindow()->saveGameTo(path));

    // Another game is put on the board before opening, so that placement, turn and move list have
    // to come from the open. PlayBothSides() must follow newGame(), which gives Black to the
    // computer; otherwise D2-D4 would set it to work on an answer.
    program->mainWindow()->newGame();
    PlayBothSides();
    play({{D2, D4}});
    Advance(std::chrono::seconds(30));
    ASSERT_TRUE(program->mainWindow()->openGameFrom(path));

    EXPECT_EQ(board->Position(), placement);
    EXPECT_TRUE(board->WhiteToMove());
    EXPECT_EQ(board->CurrentMove(), 1);
    EXPECT_TRUE(MoveListLines().isEmpty());
    EXPECT_EQ(program->mainWindow()->whiteClock().elapsed(), 0.0); // the clocks start afresh
    EXPECT_TRUE(program->mainWindow()->whiteClockRunning());
    // As after a new game, the computer has black.
    EXPECT_TRUE(board->ComputerPlaysBlack());
    // Opening has just given Black to the computer, whatever PlayBothSides() had set before it.
    EXPECT_FALSE(board->ComputerPlaysWhite());
    board->set_ComputerPlaysBlack(false);
}

TEST_F(FilesTest, OpeningReadsOneSquarePerByteForAtMostSixtyFourBytes) {
    // Line breaks use up a square each, so every rank after the first moves
    // one square further along; the kings stay where a game can have them.
    const QByteArray twoLines =
        QByteArray("rnbqkbnr\npppppppp") + QByteArray(30, ' ') + "\n" + QByteArray(5, ' ') + "K";
    // The first 17 bytes are eight pieces, the break and eight pawns, so the pawns land on squares
    // 9 to 16 instead of 8 to 15. Then 30 blanks, a break and 5 blanks bring the king to square 17
    // + 30 + 1 + 5 = 53. The file ends there, after 54 bytes, and the ten squares it does not
    // reach stay empty.
    const std::string shifted = "rnbqkbnr pppppppp" + Blanks(36) + "K" + Blanks(10);
    // The kings stand in bytes 0 and 63, the first and the last that count, so a reader that stops
    // one byte early loses the black king and one that goes on meets the queens.
    QByteArray huge(64, ' ');
    huge[0] = 'K';
    huge[63] = 'k';
    huge.append(QByteArray(4 << 20, 'Q')); // never read
    // The length 5 is given because the text holds a zero byte, at which a plain C string would
    // end. Byte 0 is K and byte 4 is q; the three between them name no piece. With 58 blanks and
    // the final k, the content is 5 + 58 + 1 = 64 bytes.
    QByteArray oddBytes("K\0x\xe9q", 5);
    oddBytes.append(QByteArray(58, ' ')).append('k');
    // Eight promoted pawns and the first queen make nine, and with the other seven pieces 16 a
    // side, so a real game can reach this and it must be accepted.
    const std::string nineQueens = "rnbqkbnrqqqqqqqq" + Blanks(32) + "QQQQQQQQRNBQKBNR";

    // The first five rows hold a word instead of squares. It is recognised in either case and with
    // a line break after it; read as squares, such a word would have no king and be refused.
    const struct {
        const char* name;
        QByteArray content;
        std::string expected;
    } cases[] = {
        {"newgame", "newgame", Initial},
        {"mixed case", "NewGame", Initial},
        {"init", "INIT", Initial},
        {"newgame and a line break", "newgame\n", Initial},
        {"init and a Windows line break", "init\r\n", Initial},
        {"two lines", twoLines, shifted},
        {"huge", huge, "K" + Blanks(62) + "k"},
        {"other bytes leave their squares empty", oddBytes, "K   q" + Blanks(58) + "k"},
        {"nine queens a side", QByteArray::fromStdString(nineQueens), nineQueens},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("case.gam"));
        WriteAll(path, c.content);
        ASSERT_TRUE(program->mainWindow()->openGameFrom(path));
        EXPECT_EQ(board->Position(), c.expected);
        EXPECT_TRUE(board->WhiteToMove());
        EXPECT_TRUE(MessageText().isEmpty()) << MessageText().toStdString();
        // Every successful open gives Black to the computer again, so it is taken back before the
        // next case.
        board->set_ComputerPlaysBlack(false);
    }
}

// Game files come from other people: a position that no game reaches is
// refused with its reason, and the game on the board goes on.
TEST_F(FilesTest, AnImpossiblePositionIsRefusedAndTheGameStays) {
    play({{E2, E4}, {E7, E5}});
    const std::string position = board->Position();
    const QStringList lines = MoveListLines();
    // The reason is a fragment of the message, enough to tell which rule refused the file. Each
    // position is built to break the rule it names. In the second queen case White's knight on b1
    // is left out: 1 queen + 8 pawns + 7 pieces are 16, so the count is allowed, but with all
    // eight pawns still there none can have become that queen.
    const struct {
        const char* name;
        QByteArray content;
        const char* reason;
    } cases[] = {
        {"empty", "", "ακριβώς έναν βασιλιά"},
        {"ten characters", "rnbqkbnrpp", "ακριβώς έναν βασιλιά"},
        {"a pawn on the first rank", QByteArray("k") + QByteArray(55, ' ') + "P      K",
         "πρώτη ή στην τελευταία γραμμή"},
        {"seventeen pieces",
         "rnbqkbnrpppppppp" + QByteArray(24, ' ') + "Q       " + "PPPPPPPPRNBQKBNR",
         "περισσότερα από 16"},
        {"a second queen beside eight pawns",
         "rnbqkbnrpppppppp" + QByteArray(24, ' ') + "   Q    PPPPPPPPR BQKBNR",
         "στρατιώτες που της λείπουν"},
        {"both kings in check", "k      r" + QByteArray(48, ' ') + "R      K",
         "Και οι δύο βασιλιάδες"},
        {"black in check from three pieces",
         "    k   " + QByteArray(8, ' ') + "   N N  " + QByteArray(24, ' ') + "    R       K   ",
         "περισσότερα από δύο"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the text checked below was raised by this file and not by
        // the one before it.
        ClearMessage();
        const QString path = dir.filePath(QStringLiteral("bad.gam"));
        WriteAll(path, c.content);
        EXPECT_FALSE(program->mainWindow()->openGameFrom(path));
        EXPECT_TRUE(MessageText().startsWith(QStringLiteral("Το αρχείο \"bad.gam\"")))
            << MessageText().toStdString();
        EXPECT_TRUE(MessageText().contains(QString::fromUtf8(c.reason)))
            << MessageText().toStdString();
        EXPECT_EQ(board->Position(), position);
        EXPECT_EQ(MoveListLines(), lines);
        // Two half moves have been played, so the game stands at move 2; a refused file must not
        // set it back to 1.
        EXPECT_EQ(board->CurrentMove(), 2);
    }
}

// A game file holds no side to move: one saved on Black's move with Black in
// check opens with Black to move, and says so.
TEST_F(FilesTest, AFileSavedWithBlackInCheckOpensWithBlackToMove) {
    // With the f-pawn gone, the queen on h5 looks through g6 and f7 at the king on e8. White
    // cannot be to move while Black stands in check, so the placement alone settles whose turn it
    // is.
    play({{E2, E4}, {F7, F5}, {D1, H5}});
    const std::string position = board->Position();
    const QString path = dir.filePath(QStringLiteral("check.gam"));
    ASSERT_TRUE(program->mainWindow()->saveGameTo(path));
    program->mainWindow()->newGame();
    ClearMessage();
    ASSERT_TRUE(program->mainWindow()->openGameFrom(path));
    EXPECT_EQ(board->Position(), position);
    EXPECT_FALSE(board->WhiteToMove());
    EXPECT_TRUE(MessageText().contains(QStringLiteral("παίζουν"))) << MessageText().toStdString();
    EXPECT_TRUE(program->mainWindow()->blackClock().isRunning());
    EXPECT_FALSE(program->mainWindow()->whiteClock().isRunning());
    // Black's answer is the record's first line.
    board->set_ComputerPlaysBlack(false);
    // The pawn on g6 steps between queen and king, so this is a legal answer to the check. It is
    // played by hand, which is why the computer had to give up Black first.
    ASSERT_TRUE(board->Move(G7, G6));
    const QStringList lines = MoveListLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("G7-G6"))) << lines[1].toStdString();
}

// Nine queens a side is material a real game can have, and a search of it
// runs long; a new game, a step back and the hint must still not wait for it.
TEST_F(FilesTest, ACrowdedPositionNeverKeepsTheWindowWaiting) {
    const QString path = dir.filePath(QStringLiteral("queens.gam"));
    WriteAll(path, "rnbqkbnrqqqqqqqq" + QByteArray(32, ' ') + "QQQQQQQQRNBQKBNR");
    // Opens the crowded position, lets the computer start on Black's answer and gives the
    // milliseconds the command takes while that search runs. The checks are EXPECT and not ASSERT,
    // because ASSERT returns without a value and a lambda that returns a time would not compile
    // with it.
    const auto searchThenTime = [&](const std::function<void()>& command) {
        EXPECT_TRUE(program->mainWindow()->openGameFrom(path));
        EXPECT_TRUE(board->ComputerPlaysBlack());
        board->set_SearchDepth(4);
        // The queen on a2 steps forward, since queens stand where the pawns would. The move passes
        // the turn to the computer, which starts the search; if it were not thinking, the time
        // measured would show nothing.
        EXPECT_TRUE(board->Move(A2, A3));
        EXPECT_TRUE(board->Thinking());
        QTest::qWait(300); // deep in the search by now
        QElapsedTimer timer;
        // Started after the wait, so the 300 ms are not counted against the command.
        timer.start();
        command();
        return timer.elapsed();
    };
    // Upper bounds that only catch a wait for the search, not timings.
    EXPECT_LT(searchThenTime([&] { program->mainWindow()->newGame(); }), 1000);
    // The helper opens the file anew on each call, so every command meets a search of its own and
    // not the remains of one already cancelled.
    EXPECT_LT(searchThenTime([&] { program->mainWindow()->stepBack(); }), 1000);
    EXPECT_LT(searchThenTime([&] { board->CancelThinking(); }), 1000);
    // Here the search is cut off by taking Black away from the computer in the players dialog. The
    // time covers the whole path: opening the dialog, clearing the box and pressing OK.
    EXPECT_LT(searchThenTime([&] {
                  program->mainWindow()->action(Command::Players)->trigger();
                  program->playersDialog()->computerPlaysBlackBox->setChecked(false);
                  program->playersDialog()->okButton->click();
              }),
              1000);
    EXPECT_FALSE(board->ComputerPlaysBlack());
    PlayBothSides();

    // The hint asked for twice: the second ask cancels the first search.
    ASSERT_TRUE(program->mainWindow()->openGameFrom(path));
    // With both sides by hand, the game's own board does not search, and what is timed below is
    // the hint window's board alone.
    PlayBothSides();
    program->mainWindow()->action(Command::Hint)->trigger();
    ASSERT_TRUE(program->hintWindow()->isVisible());
    QTest::qWait(300);
    ASSERT_TRUE(program->hintWindow()->hintBoard->Thinking());
    QElapsedTimer timer;
    timer.start();
    program->mainWindow()->action(Command::Hint)->trigger();
    EXPECT_LT(timer.elapsed(), 1000);
    program->hintWindow()->hide();
    // The hint searches on its own board, so the computer has to be switched off there as well;
    // PlayBothSides() reaches only the game's board.
    program->hintWindow()->hintBoard->set_ComputerPlaysWhite(false);
}

TEST_F(FilesTest, AFileThatCannotBeOpenedLeavesTheGameAsItWas) {
    play({{E2, E4}, {E7, E5}});
    // After two half moves it is White's turn, so the five seconds fall in White's time and a
    // clock that was reset would show a different value below.
    Advance(std::chrono::seconds(5));
    const std::string position = board->Position();
    const QStringList lines = MoveListLines();
    const double whiteTime = program->mainWindow()->whiteClock().elapsed();

    // Two ways to fail: a path where nothing exists, and one that exists but is a folder. Both
    // must give the same kind of message and leave position, turn, move list and clock alone.
    for (const QString& path : {dir.filePath("missing.gam"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        ClearMessage();
        EXPECT_FALSE(program->mainWindow()->openGameFrom(path));
        EXPECT_TRUE(MessageText().contains(QStringLiteral("δεν ήταν δυνατό να ανοιχτεί")))
            << MessageText().toStdString();
        EXPECT_EQ(board->Position(), position);
        EXPECT_TRUE(board->WhiteToMove());
        EXPECT_EQ(board->CurrentMove(), 2);
        EXPECT_EQ(MoveListLines(), lines);
        EXPECT_EQ(program->mainWindow()->whiteClock().elapsed(), whiteTime);
    }
}

TEST_F(FilesTest, AFailedSaveSaysSoAndWritesNothing) {
    // The folder in the path does not exist, and saving must not create it: the path still leads
    // nowhere afterwards.
    const QString noFolder = dir.filePath("no such folder/game.gam");
    EXPECT_FALSE(program->mainWindow()->saveGameTo(noFolder));
    EXPECT_TRUE(MessageText().contains(QStringLiteral("δεν ήταν δυνατό να σωθεί")));
    EXPECT_FALSE(QFileInfo::exists(noFolder));

    // A folder in the file's place stays a folder.
    const QString folder = dir.filePath("taken.gam");
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.gam"));
    ClearMessage();
    EXPECT_FALSE(program->mainWindow()->saveGameTo(folder));
    EXPECT_FALSE(MessageText().isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(FilesTest, SavingOverALongerFileReplacesAllOfIt) {
    const QString path = dir.filePath("old.gam");
    // The new content is 65 bytes against 1000 old ones, so writing over the start without cutting
    // off the rest would leave the size at 1000.
    WriteAll(path, QByteArray(1000, 'x'));
    ASSERT_TRUE(program->mainWindow()->saveGameTo(path));
    EXPECT_EQ(ReadAll(path).size(), 65);
}

TEST_F(FilesTest, TheDialogsAddTheExtensionAskBeforeOverwritingAndRememberTheName) {
    // Chosen without an extension; the save has to add .gam, and the dialog has to remember the
    // full name it wrote.
    const QString chosen = dir.filePath("partie");
    const QString written = chosen + ".gam";
    {
        // The steps are queued before the command, because saveGame() returns only when its
        // dialogs have closed. Done() then tells whether every expected dialog came up.
        ModalSteps steps;
        steps.On<QFileDialog>([&](QFileDialog* d) {
            EXPECT_EQ(d->nameFilters(), QStringList({QStringLiteral("Αρχείο Σκακιού (*.gam)"),
                                                     QStringLiteral("Παιχνίδι PGN (*.pgn)")}));
            ModalSteps::ChooseFile(d, chosen);
        });
        program->mainWindow()->saveGame();
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(steps.Titles, QStringList{QStringLiteral("Σώσιμο αρχείου")});
    }
    ASSERT_TRUE(QFileInfo::exists(written));
    EXPECT_EQ(program->mainWindow()->saveDialog()->fileName(), written);

    // Saving again over it: "No" goes back to the dialog, whose cancel keeps
    // the file as it was.
    play({{E2, E4}});
    {
        // Three dialogs in order: the existing file is picked, the overwrite question is answered
        // "No", and the file dialog that comes back is cancelled.
        ModalSteps steps;
        steps.On<QFileDialog>([&](QFileDialog* d) { ModalSteps::ChooseFile(d, written); })
            .On<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); })
            .On<QFileDialog>([](QFileDialog* d) { d->reject(); });
        program->mainWindow()->saveGame();
        EXPECT_TRUE(steps.Done());
    }
    // E2-E4 has been played since the first save, so a file that still holds the start position
    // was not written again.
    EXPECT_EQ(ReadAll(written).left(64).toStdString(), Initial);

    // Opening through the open dialog; cancelling it changes nothing.
    {
        ModalSteps steps;
        steps.On<QFileDialog>([](QFileDialog* d) { d->reject(); });
        program->mainWindow()->openGame();
        EXPECT_TRUE(steps.Done());
    }
    // Black is still to move after E2-E4, so the cancelled dialog has not replaced the game. The
    // file opened next holds the start position, which makes its arrival visible on the board.
    EXPECT_FALSE(board->WhiteToMove());
    {
        ModalSteps steps;
        steps.On<QFileDialog>([&](QFileDialog* d) { ModalSteps::ChooseFile(d, written); });
        program->mainWindow()->openGame();
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(steps.Titles, QStringList{QStringLiteral("'Ανοιγμα αρχείου")});
    }
    EXPECT_EQ(board->Position(), Initial);
    EXPECT_TRUE(board->WhiteToMove());
    EXPECT_EQ(program->mainWindow()->openDialog()->fileName(), written);
    board->set_ComputerPlaysBlack(false);
}
