// PGN and FEN in the program: opening a PGN file replays it quietly to its
// last move, a file of many games offers their list, a faulty file changes
// nothing, saving writes the whole record, and FEN goes through the
// clipboard both ways.
#include "tests/app/FileBytes.h"
#include "tests/app/CommandsFixture.h"

#include "../rules/PgnFixture.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/GameFileDialog.h"
#include "app/windows/GameListDialog.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/ProgramSettings.h"
#include "app/windows/SoundWindow.h"
#include "game/GameTexts.h"
#include "rules/FenPosition.h"
#include "rules/PgnReader.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

using namespace skaki;

namespace {

// Reads a sample game from the directory compiled in as SKAKI_GAMES_DIR. A file that cannot be
// opened gives an empty array and no failure here, so a missing sample shows up later, in the
// comparison that uses it.
QByteArray GameFile(const char* name) {
    QFile f(QStringLiteral(SKAKI_GAMES_DIR "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The position a game's moves lead to, on a board of the rules alone.
std::string FinalPosition(const QByteArray& text) {
    PgnGame game;
    PgnError error;
    // A game that cannot be read returns its error message in place of a position. That matches no
    // board, so the comparison in the calling test fails and prints the reason.
    if (!PgnReader::Read(text.toStdString(), 1, game, error)) return PgnErrorMessage(error);
    BoardModel board;
    game.PlayOn(board);
    return board.Position();
}

// Counts the sounds asked for and plays none. The main window takes the player over by unique_ptr,
// so the count is kept in the caller's int, which must outlive any call to play.
class CountingSoundPlayer : public SoundPlayer {
public:
    explicit CountingSoundPlayer(int& count) : m_count(count) {}
    bool play(const QString&) override {
        ++m_count;
        return true;
    }

private:
    int& m_count;
};

} // namespace

// Tests of PGN and FEN through the main window. Files go in through Open, which keeps a message
// box from blocking the run; pasting calls the window directly.
class PgnGamesTest : public CommandsTest {
protected:
    // Opens the file; any question asked on the way is answered "No" and
    // counted.
    bool Open(const QString& path) {
        ModalSteps steps(3000);
        // Registered before the file is opened, because a message box would hold up openGameFrom
        // in its own event loop until something clicks it.
        steps.On<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
        const bool ok = program->mainWindow()->openGameFrom(path);
        // Set afresh on each call to 1 or 0: whether a question came, not how many. The return
        // value is separate and tells whether the game was opened.
        questions = steps.Done() ? 1 : 0;
        return ok;
    }
    // Belongs to the latest Open, so it has to be read before the next one.
    int questions = 0;
};

TEST_F(PgnGamesTest, AGameOpensQuietlyAtItsLastMoveAndStepsBackLikeOnePlayedHere) {
    int sounds = 0;
    program->mainWindow()->setSoundPlayer(std::make_unique<CountingSoundPlayer>(sounds));
    // Announcements are switched on so that the count of 0 below proves quiet loading, not a
    // setting that was off.
    program->soundWindow()->announceMoves->setChecked(true);
    const QString path = dir.filePath("opera.pgn");
    WriteAll(path, GameFile("opera.pgn"));

    ASSERT_TRUE(Open(path));
    EXPECT_EQ(questions, 0) << "a mate read from a file asks nothing";
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(board->Position(), FinalPosition(GameFile("opera.pgn")));
    const QStringList lines = MoveListLines();
    // Sixteen full moves and White's 17th: 2 * 16 + 1 = 33 half-moves, one line each. The current
    // row counts from 0, so the last line is row 32.
    ASSERT_EQ(lines.size(), 33);
    EXPECT_EQ(lines.first(), QStringLiteral("1. E2-E4"));
    EXPECT_EQ(lines.last(), QStringLiteral("17. D1-D8"));
    EXPECT_EQ(program->moveListWindow()->lineList->currentRow(), 32);
    // A finished game: no clock runs and the computer does not play on,
    // though the players stay as they were.
    EXPECT_FALSE(board->ComputerPlaysWhite());
    EXPECT_TRUE(board->ComputerPlaysBlack());
    // Runs the event loop for a moment. A search started by a queued event would not show in a
    // check made straight after opening.
    QTest::qWait(50);
    EXPECT_FALSE(board->Thinking());
    EXPECT_EQ(MoveListLines().size(), 33);
    // The sum of both clocks is compared, so either of them running would show after the 5 s.
    const auto before = program->mainWindow()->whiteClock().elapsed() +
                        program->mainWindow()->blackClock().elapsed();
    Advance(std::chrono::seconds(5));
    EXPECT_EQ(program->mainWindow()->whiteClock().elapsed() +
                  program->mainWindow()->blackClock().elapsed(),
              before);

    // Back through the move list, as with a game played on the board.
    program->moveListWindow()->stepBack();
    EXPECT_TRUE(board->WhiteToMove());
    EXPECT_EQ(board->CurrentMove(), 17);
    program->moveListWindow()->goToStart();
    // The start is the position after White's first move, not the empty record: move 1 with Black
    // to move.
    EXPECT_EQ(board->CurrentMove(), 1);
    EXPECT_FALSE(board->WhiteToMove());
    program->moveListWindow()->goToEnd();
    EXPECT_EQ(board->Position(), FinalPosition(GameFile("opera.pgn")));
}

TEST_F(PgnGamesTest, TheCapturedPiecesOfAGameOpenedAreListed) {
    const QString path = dir.filePath("opera.pgn");
    WriteAll(path, GameFile("opera.pgn"));
    ASSERT_TRUE(Open(path));
    // Twelve captures, six of each side's pieces; the queen is White's last.
    CapturedPiecesWindow* captured = program->capturedPiecesWindow();
    ASSERT_EQ(captured->whiteList->count(), 6);
    ASSERT_EQ(captured->blackList->count(), 6);
    // The lists follow the order of capture, so the sixth and last white piece lost is at index 5.
    // whiteList holds what White has lost, not what White has taken.
    EXPECT_EQ(captured->whiteList->item(5)->text(), QStringLiteral("Βασίλισσα"));
    EXPECT_EQ(captured->blackList->item(0)->text(), QStringLiteral("Στρατιώτης"));
    // Back to the start, none.
    program->moveListWindow()->goToStart();
    EXPECT_EQ(captured->whiteList->count() + captured->blackList->count(), 0);

    // A game pasted, with the window shown: its captures at once.
    captured->show();
    // Each side loses a pawn: exd5 takes Black's, which goes to blackList, and Qxd5 takes White's,
    // which goes to whiteList. The lists were emptied above, so a count of 1 means they were
    // refilled for the new game.
    QGuiApplication::clipboard()->setText(QStringLiteral("1. e4 d5 2. exd5 Qxd5 *\n"));
    program->mainWindow()->pasteGame();
    ASSERT_EQ(captured->whiteList->count(), 1);
    ASSERT_EQ(captured->blackList->count(), 1);
    EXPECT_EQ(captured->whiteList->item(0)->text(), QStringLiteral("Στρατιώτης"));
    captured->hide();
}

// What a finished game does to the players is not the user's setting: after
// opening or pasting one, the settings kept for the next run are as before.
TEST_F(PgnGamesTest, AFinishedGameLeavesThePlayersSettingAsItWas) {
    const QString path = dir.filePath("opera.pgn");
    WriteAll(path, GameFile("opera.pgn"));
    // This game ends by its Result tag with the kings still free to move, while the one in the
    // file ends in mate. Both ways of being finished must leave the setting alone.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("[Result \"0-1\"]\n\n1. e4 e5 2. Nf3 0-1\n"));
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "pasted" : "opened");
        if (paste)
            program->mainWindow()->pasteGame();
        else
            ASSERT_TRUE(Open(path));
        // Both fields start as the opposite of what is expected, so the check passes only if
        // reportSettings writes them. Default values could hide a field it left out.
        Settings settings;
        settings.computerPlaysBlack = false;
        settings.computerPlaysWhite = true;
        program->reportSettings(settings);
        EXPECT_TRUE(settings.computerPlaysBlack);
        EXPECT_FALSE(settings.computerPlaysWhite);
    }
    // And the computer still does not move in the resigned game.
    QTest::qWait(50);
    EXPECT_FALSE(board->Thinking());
    // The pasted game comes last in the loop, so these are its three half-moves. A reply by the
    // computer would make four.
    EXPECT_EQ(MoveListLines().size(), 3);
}

TEST_F(PgnGamesTest, TheComputerPlaysOnWhenAnUnfinishedGameLeavesItToMove) {
    const QString path = dir.filePath("open.pgn");
    // The result "*" marks the game as unfinished and the last move is White's, so the computer,
    // holding Black, has a move to make.
    WriteAll(path, "[Result \"*\"]\n\n1. e4 e5 2. Nf3 *\n");
    ASSERT_TRUE(Open(path));
    ASSERT_TRUE(board->ComputerPlaysBlack()); // a new game's players
    // The reply is searched for while the event loop runs, so the test has to keep it turning
    // until the turn passes to White. The three moves read and the reply make four lines, and move
    // 3 is next.
    QTRY_VERIFY_WITH_TIMEOUT(board->WhiteToMove(), 60000);
    EXPECT_EQ(MoveListLines().size(), 4);
    EXPECT_EQ(board->CurrentMove(), 3);
}

TEST_F(PgnGamesTest, AFileOfManyGamesOpensTheFirstAndOffersTheList) {
    // Five games in one file: the third has a king move of two squares, which no rule allows, and
    // the fourth a White tag with doubled quotes. Good games stand before and after them, to show
    // that a fault in one does not spoil the rest.
    const QByteArray file = GameFile("opera.pgn") + GameFile("immortal.pgn") +
                            "[White \"Κακός\"]\n\n1. e4 e5 2. Ke3 *\n\n" +
                            "[White \"\"Mirage\"\"]\n[Black \"B\"]\n\n1. d4 *\n\n" +
                            GameFile("lasker.pgn");
    const QString path = dir.filePath("many.pgn");
    WriteAll(path, file);
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(board->Position(), FinalPosition(GameFile("opera.pgn")));

    GameListDialog* list = program->mainWindow()->gameListDialog();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    QAbstractItemModel* rows = list->gameTable->model();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Παιχνίδια του αρχείου \"many.pgn\""));
    // One row a game, the one with a broken tag included, which says so.
    ASSERT_EQ(rows->rowCount(), 5);
    // Rows count from 0 and games from 1, so row 3 is game 4. Columns 1 to 5 hold White, Black,
    // site, date and result.
    const auto cell = [rows](int r, int c) { return rows->index(r, c).data().toString(); };
    // The tag after the broken one is still read, so Black's name appears, and the error text
    // takes the place of the site.
    EXPECT_EQ(cell(3, 2), QStringLiteral("B"));
    EXPECT_TRUE(cell(3, 3).contains(QStringLiteral("Παιχνίδι 4: η ετικέτα")))
        << cell(3, 3).toStdString();
    EXPECT_TRUE(cell(3, 3).contains(QStringLiteral("Mirage")));
    EXPECT_EQ(cell(1, 1), QStringLiteral("Anderssen, Adolf"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("Kieseritzky, Lionel"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("London"));
    EXPECT_EQ(cell(1, 4), QStringLiteral("1851.06.21"));
    EXPECT_EQ(cell(1, 5), QStringLiteral("1-0"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("Κακός"));

    // The faulty third game: its message, and the board keeps the first.
    list->gameTable->selectRow(2);
    list->openButton->click();
    EXPECT_TRUE(MessageText().contains(QStringLiteral("Παιχνίδι 3, κίνηση 2 (άσπρα)")))
        << MessageText().toStdString();
    EXPECT_TRUE(MessageText().contains(QStringLiteral("\"Ke3\"")));
    EXPECT_EQ(board->Position(), FinalPosition(GameFile("opera.pgn")));

    list->gameTable->selectRow(3);
    list->openButton->click();
    EXPECT_TRUE(MessageText().contains(QStringLiteral("Παιχνίδι 4: η ετικέτα")));
    EXPECT_EQ(board->Position(), FinalPosition(GameFile("opera.pgn")));

    // The last game opens although the two tried before it failed, so the dialog stays usable
    // after an error and finds the right place behind the broken tag.
    list->gameTable->selectRow(4);
    list->openButton->click();
    EXPECT_EQ(board->Position(), FinalPosition(GameFile("lasker.pgn")));
    EXPECT_EQ(MoveListLines().size(), 35);
}

TEST_F(PgnGamesTest, AFaultyFileIsReportedAndTheGameOnTheBoardStays) {
    // Bytes that look random but are the same on each run. As 7919 is odd, each stretch of 256
    // bytes holds every value once, zero included: the first three are 0, 239 and 222.
    QByteArray garbage(4096, '\0');
    for (int k = 0; k < garbage.size(); ++k)
        garbage[k] = char((k * 7919) & 0xFF);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"nomove.pgn", "1. e4 e5 2. Nf3 Nc6 3. Qh8 *", "Παιχνίδι 1, κίνηση 3 (άσπρα)"},
        {"cut.pgn", GameFile("immortal.pgn").left(300), "Παιχνίδι 1"},
        {"comment.pgn", "1. e4 {and then", "τελειώνει απότομα"},
        {"empty.pgn", "", "κανένα παιχνίδι"},
        {"garbage.pgn", garbage, "Παιχνίδι 1"},
        // Longer than the record: where it stops, the board refuses no rule.
        {"long.pgn", QByteArray::fromStdString(KingsWalk(5000)), "Παιχνίδι 1, κίνηση"},
    };
    // Two moves give the board a state of its own. On a fresh board, a failed opening that reset
    // the game would go unnoticed.
    play({{E2, E4}, {E7, E5}});
    const std::string position = board->Position();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        WriteAll(path, c.bytes);
        // Cleared for each case, or the message of the case before could satisfy the checks.
        ClearMessage();
        EXPECT_FALSE(Open(path));
        EXPECT_TRUE(MessageText().contains(QString::fromUtf8(c.says)))
            << MessageText().toStdString();
        EXPECT_TRUE(MessageText().contains(QString::fromLatin1(c.name)));
        EXPECT_EQ(board->Position(), position);
        EXPECT_EQ(MoveListLines().size(), 2);
        EXPECT_TRUE(board->WhiteToMove());
    }
    // The walk stops at the record's end, not on a rule.
    EXPECT_FALSE(MessageText().contains(QStringLiteral("δεν επιτρέπεται")));
}

TEST_F(PgnGamesTest, SavingAsPgnWritesTheWholeRecordAndOpensBackTheSame) {
    play({{E2, E4}, {E7, E5}, {G1, F3}, {B8, C6}, {F1, C4}, {G8, F6}, {E1, G1}});
    program->moveListWindow()->stepBack(); // shown one move back; the record is kept whole
    const QString path = dir.filePath("played.pgn");
    ASSERT_TRUE(program->mainWindow()->saveGameTo(path));
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    // The whole file is compared: tags nobody has filled in are "?", the date is today's and the
    // result is "*". Castling, played as E1 to G1, must come out as O-O, and it is also the move
    // stepped back over, so the writer cannot have stopped at the position shown.
    EXPECT_EQ(QString::fromUtf8(ReadAll(path)),
              QStringLiteral("[Event \"?\"]\n[Site \"?\"]\n[Date \"%1\"]\n[Round \"?\"]\n"
                             "[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n\n"
                             "1. e4 e5 2. Nf3 Nc6 3. Bc4 Nf6 4. O-O *\n\n")
                  .arg(today));
    // The buffer keeps the text just saved, character for character the same as the file.
    EXPECT_EQ(program->mainWindow()->textBuffer().toUtf8(), ReadAll(path));

    program->mainWindow()->newGame();
    // The game ends with Black to move. With the computer still holding Black, a reply could
    // become an eighth line.
    PlayBothSides();
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(MoveListLines().size(), 7);
    EXPECT_EQ(MoveListLines().last(), QStringLiteral("4. E1-G1"));
    EXPECT_FALSE(board->WhiteToMove());
}

TEST_F(PgnGamesTest, AnOpenedGameIsSavedBackWithItsTags) {
    for (const char* name : {"immortal.pgn", "setup.pgn"}) {
        SCOPED_TRACE(name);
        const QString in = dir.filePath(QString::fromLatin1(name));
        WriteAll(in, GameFile(name));
        ASSERT_TRUE(Open(in));
        // Comes between opening and saving, so it has to leave the record and its tags as they
        // were read.
        PlayBothSides();
        const QString out = dir.filePath(QStringLiteral("copy.pgn"));
        ASSERT_TRUE(program->mainWindow()->saveGameTo(out));
        // Byte for byte, so the order of tags, the line breaks and the spacing count too. A file
        // added to the loop must already be laid out the way the program writes it.
        EXPECT_EQ(ReadAll(out), GameFile(name));
    }
}

TEST_F(PgnGamesTest, TheSaveDialogsPgnFilterGivesANameWithoutExtensionItsOwn) {
    play({{D2, D4}});
    const QString chosen = dir.filePath("partie");
    ModalSteps steps;
    // The handler is set up before saveGame, which does not return until its dialog is closed. The
    // filter is picked before the name is given, so that it decides the extension: "partie"
    // becomes "partie.pgn".
    steps.On<QFileDialog>([&](QFileDialog* d) {
        d->selectNameFilter(QStringLiteral("Παιχνίδι PGN (*.pgn)"));
        ModalSteps::ChooseFile(d, chosen);
    });
    program->mainWindow()->saveGame();
    ASSERT_TRUE(steps.Done());
    EXPECT_EQ(program->mainWindow()->saveDialog()->fileName(), chosen + ".pgn");
    EXPECT_TRUE(ReadAll(chosen + ".pgn").contains("\n1. d4 *\n"));
    // The name must not have been given the extension of the program's other format instead of, or
    // as well as, the chosen one.
    EXPECT_FALSE(QFile::exists(chosen + ".gam"));
}

TEST_F(PgnGamesTest, FenGoesToTheClipboardAndAFenOrPgnComesBackFromIt) {
    play({{E2, E4}, {C7, C5}, {G1, F3}});
    program->mainWindow()->copyFen();
    // After 2. Nf3 Black is to move, and both sides may still castle both ways. The clock of quiet
    // half-moves is 1, as the knight's move follows a pawn's, and the move number stays 2 until
    // Black has answered.
    const QString fen =
        QStringLiteral("rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), fen);
    program->mainWindow()->copyPosition(); // the 64-square copy stays as it was
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), board->Position());

    // A FEN pasted: the position, whose move it is and its move number.
    program->mainWindow()->newGame();
    PlayBothSides();
    // The line break at the end is deliberate: text copied from elsewhere often has one, and it
    // must not make the FEN invalid.
    QGuiApplication::clipboard()->setText(QStringLiteral("4k3/8/8/8/8/8/4P3/4K3 b - - 0 40\n"));
    program->mainWindow()->pasteGame();
    // The 64 squares run from A8 to H1, row by row. The king is at index 4 (E8), the pawn at 4 + 1
    // + 47 = 52 (E2) and the white king at 60 (E1); three more spaces complete the 64.
    EXPECT_EQ(board->Position(), std::string(4, ' ') + "k" + std::string(47, ' ') + "P" +
                                     std::string(7, ' ') + "K" + std::string(3, ' '));
    EXPECT_FALSE(board->WhiteToMove());
    EXPECT_EQ(board->CurrentMove(), 40);
    // A FEN carries no moves, so the record begins empty at the pasted position.
    EXPECT_TRUE(MoveListLines().isEmpty());

    // A PGN pasted.
    PlayBothSides();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(GameFile("lasker.pgn")));
    program->mainWindow()->pasteGame();
    EXPECT_EQ(board->Position(), FinalPosition(GameFile("lasker.pgn")));
    // Typed with Greek piece letters, as the move list shows them in Greek.
    PlayBothSides();
    QGuiApplication::clipboard()->setText(QStringLiteral("1. e4 e5 2. Ιf3 Ιc6 3. Αb5 a6 *"));
    program->mainWindow()->pasteGame();
    EXPECT_EQ(MoveListLines().size(), 6);
    // The bishop typed with a Greek letter stands on the board as the Latin capital for White.
    // PosBuf is indexed by the square itself, while a Position() string needs the square less one.
    EXPECT_EQ(board->PosBuf()[B5], 'B');
    // Puts a known game back on the board, as the refusals below compare against its final
    // position.
    QGuiApplication::clipboard()->setText(QString::fromUtf8(GameFile("lasker.pgn")));
    program->mainWindow()->pasteGame();

    // Neither: a message, and the game stays.
    for (const char* text :
         {"", "hello world", "8/8/8/8/8/8/8/9 w - - 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 9000",
          "4k3/4Q3/8/8/8/8/8/4K3 w - - 0 1",
          "[SetUp \"1\"]\n[FEN \"8/8/8/8/8/8/8/4K3 w - - 0 1\"]\n\n1. Kd2 *\n"}) {
        // What is refused, in order: no text; text that is no game; a row of nine squares; move
        // number 9000; Black in check with White to move; and a PGN whose FEN tag has no black
        // king. The last is refused although its move would be legal for the king.
        SCOPED_TRACE(text);
        ClearMessage();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        program->mainWindow()->pasteGame();
        EXPECT_FALSE(MessageText().isEmpty());
        EXPECT_EQ(board->Position(), FinalPosition(GameFile("lasker.pgn")));
    }
}

TEST_F(PgnGamesTest, AFileIsTakenForPgnByItsNameElseByItsText) {
    // The extension is looked at first and its case does not matter: .pgn is taken for PGN, and
    // .gam is not, even with a tag inside. Another name leaves it to the text, where a tag may
    // follow blank space, and a bare board of 64 squares does not count.
    const struct {
        const char* name;
        QByteArray bytes;
        bool pgn;
    } cases[] = {
        {"game.pgn", "1. e4 *\n", true},
        {"GAME.PGN", "1. e4 *\n", true},
        {"game.txt", "\n  [Event \"x\"]\n\n1. e4 *\n", true},
        {"game.txt", QByteArray(InitialPosition), false},
        {"game.gam", "[Event \"x\"]\n\n1. e4 *\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainWindow::isPgnFile(QString::fromLatin1(c.name), c.bytes), c.pgn) << c.name;

    const QString text = dir.filePath("game.txt");
    WriteAll(text, "[Event \"x\"]\n\n1. d4 *\n");
    ASSERT_TRUE(Open(text));
    // Checked straight after opening. Black is to move and the computer holds Black, so a wait
    // placed before this line would let its reply add a second one.
    EXPECT_EQ(MoveListLines(), QStringList{QStringLiteral("1. D2-D4")});
}

TEST(GameListDialogTags, ValidUtf8IsReadAsSuchAndAnythingElseAsLatin1) {
    EXPECT_EQ(GameListDialog::tagText("Σκάκι"), QStringLiteral("Σκάκι"));
    // A lone E9 byte at the end opens a UTF-8 sequence that never finishes, so the whole text is
    // read as Latin-1, where E9 is é.
    EXPECT_EQ(GameListDialog::tagText("Caf\xe9"), QStringLiteral("Café"));
    // An empty tag gives an empty string; QString treats null and empty as equal here, so either
    // passes.
    EXPECT_EQ(GameListDialog::tagText(""), QString());
}
