// The main window's answers to the board's events: announcements, the move
// list, captured pieces, the clock hand-over and the end-of-game questions.

#include "tests/app/GameFlowFixture.h"

#include "app/platform/Application.h"
#include "app/widgets/DigitBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

using namespace skaki;

using namespace std::chrono_literals;

namespace {

// Each character becomes a file name of its own, the dash included: "E2-E4" gives E.wav, 2.wav,
// -.wav, E.wav, 4.wav. An empty text gives an empty list.
QStringList Wavs(const char* text) {
    QStringList files;
    for (QChar c : QString::fromLatin1(text))
        files << QString(c) + QStringLiteral(".wav");
    return files;
}

// Takes the list by value, so the caller's list stays as it was and calls can be chained:
// Wavs("D8-H4") + "check.wav" + "Mate.wav" is five coordinate sounds followed by two more, in
// playing order.
QStringList operator+(QStringList a, const char* file) {
    a << QString::fromLatin1(file);
    return a;
}

// The clock panels show seven blanks before the eight characters of hh:mm:ss; the expected panel
// texts are built as this prefix plus the time.
const QString Blank7(7, QLatin1Char(' '));

// A position string holding only the given pieces.
std::string PositionWith(std::initializer_list<std::pair<Square, char>> pieces) {
    std::string position(64, ' ');
    // Squares count from 1 but string positions from 0, hence the subtraction: A8 = 1 fills index
    // 0 and E1 = 61 fills index 60. A square given twice keeps the last piece.
    for (auto [square, piece] : pieces)
        position[std::size_t(square) - 1] = piece;
    return position;
}

} // namespace

TEST_F(MainWindowTest, EveryMoveIsListedAnnouncedAndHandsTheClockOver) {
    PlayBothSides();
    play({{E2, E4}});
    EXPECT_EQ(sounds->Played, Wavs("E2-E4"));
    EXPECT_EQ(ListLines(), QStringList{QStringLiteral("1. E2-E4")});
    // Rows count from 0, so the newest line is the current one after each move: row 0 here, row 1
    // after black's answer.
    EXPECT_EQ(program->moveListWindow()->lineList->currentRow(), 0);
    EXPECT_FALSE(program->mainWindow()->whiteClockRunning());
    EXPECT_FALSE(program->mainWindow()->whiteClock().isRunning());
    EXPECT_TRUE(program->mainWindow()->blackClock().isRunning());

    // The player keeps adding to its record, so it is emptied before each move whose sounds are
    // compared on their own.
    sounds->Played.clear();
    play({{E7, E5}});
    EXPECT_EQ(sounds->Played, Wavs("E7-E5"));
    // Black's move gets a line of its own without a number, indented by 14 blanks.
    // MoveTextIsTheLineWithoutNumberOrIndent uses lines of the same form.
    EXPECT_EQ(ListLines(), (QStringList{QStringLiteral("1. E2-E4"),
                                        QString(14, ' ') + QStringLiteral("E7-E5")}));
    EXPECT_EQ(program->moveListWindow()->lineList->currentRow(), 1);
    EXPECT_TRUE(program->mainWindow()->whiteClockRunning());
    EXPECT_TRUE(program->mainWindow()->whiteClock().isRunning());
    EXPECT_FALSE(program->mainWindow()->blackClock().isRunning());
    EXPECT_TRUE(program->messageWindow()->messageText->toPlainText().isEmpty())
        << "no message on ordinary moves";
}

TEST_F(MainWindowTest, MoveTextIsTheLineWithoutNumberOrIndent) {
    // The rows cover a one-digit and a three-digit number, so cutting a fixed width would fail on
    // "100. A2-A3". A bare move and an empty line must come back unchanged.
    const struct {
        const char* line;
        const char* text;
    } rows[] = {
        {"1. E2-E4", "E2-E4"},   {"              E7-E5", "E7-E5"},
        {"100. A2-A3", "A2-A3"}, {"              H7-H8", "H7-H8"},
        {"E2-E4", "E2-E4"},      {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MainWindow::moveTextOfLine(QString::fromLatin1(row.line)),
                  QString::fromLatin1(row.text))
            << row.line;
}

TEST_F(MainWindowTest, CastlingSoundFollowsTheKingsTargetWhateverTheOrientation) {
    const struct {
        Square from, to;
        bool white;
        const char* text;
        const char* sound;
    } rows[] = {
        {E1, G1, true, "E1-G1", "Oo.wav"},
        {E1, C1, true, "E1-C1", "Ooo.wav"},
        {E8, G8, false, "E8-G8", "Oo.wav"},
        {E8, C8, false, "E8-C8", "Ooo.wav"},
    };
    // Both orientations run all four castlings, eight games in all. The squares are named the same
    // way up or down, so the expected sounds do not depend on the orientation.
    for (bool reversed : {true, false}) {
        for (const auto& row : rows) {
            program->mainWindow()->newGame(); // a fresh record each time
            // The string made by PositionWith is a temporary; its c_str() is valid until this
            // whole call ends, which is long enough for the call but not for a pointer kept
            // outside it.
            PlayBothSides(
                PositionWith({{A8, 'r'}, {E8, 'k'}, {H8, 'r'}, {A1, 'R'}, {E1, 'K'}, {H1, 'R'}})
                    .c_str(),
                row.white);
            // The position string carries only pieces, so the right to castle is given separately,
            // before the king moves.
            board->set_CastlingAllowed(AllCastleRights);
            board->set_WhiteOnTop(reversed);
            sounds->Played.clear();
            play({{row.from, row.to}});
            // The castling sound comes after the spoken coordinates and does not replace them:
            // E1-G1 plays five files and then Oo.wav.
            EXPECT_EQ(sounds->Played, Wavs(row.text) + row.sound)
                << row.text << (reversed ? " reversed" : "");
        }
    }
}

TEST_F(MainWindowTest, CheckIsAnnouncedAfterTheMove) {
    PlayBothSides();
    // F7-F6 clears the diagonal H5-G6-F7-E8, so the queen's move to H5 gives check. Black can
    // still block with G7-G6, which is why no mate sound is expected.
    play({{E2, E4}, {F7, F6}});
    sounds->Played.clear();
    play({{D1, H5}});
    EXPECT_EQ(sounds->Played, Wavs("D1-H5") + "check.wav");
}

TEST_F(MainWindowTest, MateIsAnnouncedThenAskedAbout) {
    // The question is put and answered while the mating move is being made, so the answerer has to
    // exist before that move is played.
    BoxAnswerer answerer(QMessageBox::No);
    PlayBothSides();
    // F2-F3 and G2-G4 open the diagonal from H4 to the king on E1, and white has nothing to put in
    // between: the queen's next move is mate after four half-moves.
    play({{F2, F3}, {E7, E5}, {G2, G4}});
    sounds->Played.clear();
    play({{D8, H4}});
    EXPECT_EQ(sounds->Played, Wavs("D8-H4") + "check.wav" + "Mate.wav");
    // A fatal check, because Boxes[0] is read next and would be out of range if no question had
    // come.
    ASSERT_EQ(answerer.Boxes.size(), 1u);
    const BoxAnswerer::Seen& box = answerer.Boxes[0];
    EXPECT_EQ(box.Title, QStringLiteral("Τέλος παιχνιδιού"));
    EXPECT_EQ(box.Text, QStringLiteral("Ματ! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"));
    EXPECT_EQ(box.Icon, QMessageBox::Warning);
    EXPECT_EQ(box.Buttons, (QStringList{QStringLiteral("Ναι"), QStringLiteral("Όχι")}));
}

TEST_F(MainWindowTest, WithAnnouncementsOffNothingIsPlayedButTheQuestionComes) {
    BoxAnswerer answerer(QMessageBox::No);
    // Switched off before the first move, so the empty record below covers the coordinates of the
    // whole game as well as the check and mate sounds.
    program->soundWindow()->announceMoves->setChecked(false);
    PlayBothSides();
    play({{F2, F3}, {E7, E5}, {G2, G4}, {D8, H4}});
    EXPECT_TRUE(sounds->Played.isEmpty());
    EXPECT_EQ(answerer.Boxes.size(), 1u);
}

namespace {

// One way for a game to end: where it starts and the moves that end it.
struct GameEndCase {
    // Names the case in failure traces and is also the key into the table of status bar texts
    // further down; a name missing there makes its at() throw.
    const char* name;
    std::string position; // empty: the start position
    bool whiteToMove;
    // Must hold at least one move: the tests play all but the last as preparation and then take
    // back() as the move that ends the game.
    std::vector<std::pair<Square, Square>> moves;
    const char* question;
    QStringList lastSounds; // what the last move plays
};

// In the stalemate case the queen on G6 and the king on F7 cover G8, G7 and H7 without attacking
// H8. In the two-kings case the white king takes the last pawn. In the threefold case the knights
// go out and back twice, so the start position stands for the third time after the eighth
// half-move. The last two cases have no closing sound beyond the coordinates.
std::vector<GameEndCase> GameEnds() {
    return {
        {"mate",
         "",
         true,
         {{F2, F3}, {E7, E5}, {G2, G4}, {D8, H4}},
         "Ματ! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;",
         Wavs("D8-H4") + "check.wav" + "Mate.wav"},
        {"stalemate",
         PositionWith({{H8, 'k'}, {F7, 'K'}, {G5, 'Q'}}),
         true,
         {{G5, G6}},
         "Ισοπαλία! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;",
         Wavs("G5-G6") + "Stale.wav"},
        {"two kings",
         PositionWith({{H8, 'k'}, {B2, 'p'}, {A1, 'K'}}),
         true,
         {{A1, B2}},
         "'Eμειναν μόνο δύο βασιλιάδες. Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;",
         Wavs("A1-B2")},
        {"threefold",
         "",
         true,
         {{G1, F3}, {G8, F6}, {F3, G1}, {F6, G8}, {G1, F3}, {G8, F6}, {F3, G1}, {F6, G8}},
         "Η ίδια κίνηση επαναλήφθηκε τρεις φορές. Το παιχνίδι λήγει ισοπαλία. Θέλετε να "
         "ξεκινήσετε ένα νέο παιχνίδι;",
         Wavs("F6-G8")},
    };
}

} // namespace

TEST_F(MainWindowTest, EveryGameEndAsksAndNoStopsBothClocks) {
    for (const GameEndCase& end : GameEnds()) {
        SCOPED_TRACE(end.name);
        NewGameByHand(end.position, end.whiteToMove);
        // Made anew for each case, so Boxes starts empty and the count of one below belongs to
        // this game alone.
        BoxAnswerer answerer(QMessageBox::No);
        // Plays everything but the last move: the mate case makes three moves here, the one-move
        // cases none. Writing i + 1 on the left avoids subtracting from an unsigned size.
        for (std::size_t i = 0; i + 1 < end.moves.size(); ++i)
            ASSERT_TRUE(board->Move(end.moves[i].first, end.moves[i].second));
        // No question may come early. In the threefold case this also shows that the second
        // occurrence of the start position, after four half-moves, does not end the game.
        ASSERT_TRUE(answerer.Boxes.empty());
        sounds->Played.clear();
        const std::string before = board->Position();
        ASSERT_TRUE(board->Move(end.moves.back().first, end.moves.back().second));

        EXPECT_EQ(sounds->Played, end.lastSounds);
        ASSERT_EQ(answerer.Boxes.size(), 1u);
        EXPECT_EQ(answerer.Boxes[0].Text, QString::fromUtf8(end.question));
        EXPECT_EQ(answerer.Boxes[0].Title, QStringLiteral("Τέλος παιχνιδιού"));
        EXPECT_FALSE(program->mainWindow()->whiteClock().isRunning());
        EXPECT_FALSE(program->mainWindow()->blackClock().isRunning());
        EXPECT_NE(board->Position(), before) << "the final position stays on the board";
        // One line per half-move, the ending one included: four for the mate, eight for the
        // repetition.
        EXPECT_EQ(ListLines().size(), int(end.moves.size()));
    }
}

TEST_F(MainWindowTest, EveryGameEndAsksAndYesStartsANewGame) {
    for (const GameEndCase& end : GameEnds()) {
        SCOPED_TRACE(end.name);
        NewGameByHand(end.position, end.whiteToMove);
        BoxAnswerer answerer(QMessageBox::Yes);
        for (std::size_t i = 0; i + 1 < end.moves.size(); ++i)
            ASSERT_TRUE(board->Move(end.moves[i].first, end.moves[i].second));
        // Puts time on a clock before the game ends. Without it the checks for 0.0 below would
        // pass even if the new game did not reset the clocks.
        clock.Advance(3s);
        ASSERT_TRUE(board->Move(end.moves.back().first, end.moves.back().second));
        ASSERT_EQ(answerer.Boxes.size(), 1u);

        // The new game begins from the standard position even when the finished one was set up
        // from a position of its own.
        EXPECT_EQ(board->Position(), std::string(InitialPosition));
        EXPECT_TRUE(board->WhiteToMove());
        EXPECT_TRUE(board->ComputerPlaysBlack());
        EXPECT_FALSE(board->ComputerPlaysWhite());
        // The two-kings case ends with a capture, so the empty lists below are a real check that
        // the new game clears them.
        EXPECT_EQ(program->moveListWindow()->lineList->count(), 0);
        EXPECT_EQ(program->capturedPiecesWindow()->whiteList->count(), 0);
        EXPECT_EQ(program->capturedPiecesWindow()->blackList->count(), 0);
        EXPECT_TRUE(program->mainWindow()->whiteClockRunning());
        EXPECT_TRUE(program->mainWindow()->whiteClock().isRunning());
        EXPECT_FALSE(program->mainWindow()->blackClock().isRunning());
        EXPECT_DOUBLE_EQ(program->mainWindow()->whiteClock().elapsed(), 0.0);
        EXPECT_DOUBLE_EQ(program->mainWindow()->blackClock().elapsed(), 0.0);
        // The new game has given black back to the computer; this takes it away again before the
        // next case is played by hand.
        board->set_ComputerPlaysBlack(false);
    }
}

TEST_F(MainWindowTest, CapturedPiecesGoToTheListOfTheirColour) {
    PlayBothSides();
    // Plain captures both ways, an en-passant capture and a captured queen.
    play({{E2, E4},
          {D7, D5},
          {E4, D5},
          {D8, D5},
          {B1, C3},
          {D5, A5},
          {D2, D4},
          {C7, C6},
          {D4, D5},
          {E7, E5},
          {D5, E6},
          {A5, A2},
          {A1, A2}});
    // The lists keep the order of capture: the pawn on D5, the pawn taken en passant by D5-E6, and
    // the queen on A2. In the en-passant capture the target square E6 is empty, so the piece
    // cannot be read from there.
    EXPECT_EQ(ListOf(program->capturedPiecesWindow()->blackList),
              (QStringList{QStringLiteral("Στρατιώτης"), QStringLiteral("Στρατιώτης"),
                           QStringLiteral("Βασίλισσα")}));
    // White's losses are the pawn taken on D5 and the one taken on A2.
    EXPECT_EQ(ListOf(program->capturedPiecesWindow()->whiteList),
              (QStringList{QStringLiteral("Στρατιώτης"), QStringLiteral("Στρατιώτης")}));
}

TEST_F(MainWindowTest, PieceNamesAreGreek) {
    // Upper and lower case give the same name. Letters without a name, here the king's and an
    // unknown x, come back as they are.
    const struct {
        char piece;
        const char* name;
    } rows[] = {{'P', "Στρατιώτης"},  {'p', "Στρατιώτης"}, {'B', "Αξιωματικός"},
                {'b', "Αξιωματικός"}, {'R', "Πύργος"},     {'r', "Πύργος"},
                {'Q', "Βασίλισσα"},   {'q', "Βασίλισσα"},  {'N', "'Αλογο"},
                {'n', "'Αλογο"},      {'K', "K"},          {'x', "x"}};
    for (const auto& row : rows)
        EXPECT_EQ(MainWindow::pieceName(row.piece), QString::fromUtf8(row.name)) << row.piece;
}

TEST_F(MainWindowTest, ClocksRunForTheSideToMoveAndShowEverySecond) {
    PlayBothSides();
    ASSERT_TRUE(program->mainWindow()->whiteClockRunning());
    ASSERT_TRUE(program->mainWindow()->whiteClock().isRunning());
    // Time passes only when the test advances it, so the expected seconds are exact. The displays
    // are then brought up to date by calling refreshClocks directly.
    clock.Advance(1s);
    program->mainWindow()->refreshClocks();
    EXPECT_EQ(program->mainWindow()->whiteClockPanel()->text(),
              Blank7 + QStringLiteral("00:00:01"));
    EXPECT_EQ(program->mainWindow()->blackClockPanel()->text(),
              Blank7 + QStringLiteral("00:00:00"));
    EXPECT_EQ(program->digitalClockWindow()->whiteSeconds->value(), 1u);

    // With the second already counted, white reaches 3726 s = 3600 + 2 × 60 + 6, shown as
    // 01:02:06. The 7 s after the move count for black alone.
    clock.Advance(3725s); // white thinks for 1 h 2 min 5 s in all
    play({{E2, E4}});
    clock.Advance(7s);
    program->mainWindow()->refreshClocks();
    EXPECT_EQ(program->mainWindow()->whiteClockPanel()->text(),
              Blank7 + QStringLiteral("01:02:06"));
    EXPECT_EQ(program->mainWindow()->blackClockPanel()->text(),
              Blank7 + QStringLiteral("00:00:07"));
    EXPECT_EQ(program->digitalClockWindow()->whiteHours->value(), 1u);
    EXPECT_EQ(program->digitalClockWindow()->whiteMinutes->value(), 2u);
    EXPECT_EQ(program->digitalClockWindow()->whiteSeconds->value(), 6u);
    EXPECT_EQ(program->digitalClockWindow()->blackSeconds->value(), 7u);

    // The game ends while black's clock runs; a new game starts white's.
    program->mainWindow()->newGame();
    PlayBothSides();
    EXPECT_TRUE(program->mainWindow()->whiteClockRunning());
    clock.Advance(2s);
    play({{D2, D4}});
    EXPECT_TRUE(program->mainWindow()->blackClock().isRunning());
    // Only the 2 s of this game: the 3726 s of the earlier one are gone.
    EXPECT_DOUBLE_EQ(program->mainWindow()->whiteClock().elapsed(), 2.0);
    clock.Advance(4s);
    program->mainWindow()->refreshClocks();
    EXPECT_EQ(program->mainWindow()->blackClockPanel()->text(),
              Blank7 + QStringLiteral("00:00:04"));

    // Both stopped: the displays keep their times.
    program->mainWindow()->blackClock().stop();
    // White's clock stopped with its move and black's was stopped by hand, so this minute must not
    // appear in either display.
    clock.Advance(60s);
    program->mainWindow()->refreshClocks();
    EXPECT_EQ(program->mainWindow()->whiteClockPanel()->text(),
              Blank7 + QStringLiteral("00:00:02"));
    EXPECT_EQ(program->mainWindow()->blackClockPanel()->text(),
              Blank7 + QStringLiteral("00:00:04"));
}

// The computer plays both sides at depth 1 through the board's own move, as
// in the program: every move is listed and announced, and the game reaches
// its end with a question.
TEST_F(MainWindowTest, ComputerPlaysAWholeGameAgainstItself) {
    BoxAnswerer answerer(QMessageBox::No);
    board->set_SearchDepth(1);
    board->set_ComputerPlaysBlack(true);
    board->set_ComputerPlaysWhite(true);
    QElapsedTimer timer;
    timer.start();
    // qWait runs the event loop in which the game goes on. The limit of two minutes turns a game
    // that does not end into a failed check with its move count, instead of a hang.
    while (answerer.Boxes.empty() && timer.elapsed() < 120000)
        QTest::qWait(10);
    // Takes both sides from the computer and ends any search still running, so that no further
    // move changes the list while it is being compared, also when the time ran out.
    board->set_ComputerPlaysWhite(false);
    board->set_ComputerPlaysBlack(false);
    board->CancelThinking();
    ASSERT_FALSE(answerer.Boxes.empty()) << "no end after " << ListLines().size() << " moves";

    const QStringList lines = ListLines();
    // Four half-moves is the shortest possible mate, so no finished game can have fewer lines.
    EXPECT_GE(lines.size(), 4);
    EXPECT_EQ(program->moveListWindow()->lineList->currentRow(),
              program->moveListWindow()->lineList->count() - 1);
    QStringList announced;
    for (const QString& line : lines)
        for (QChar c : MainWindow::moveTextOfLine(line))
            announced << QString(c) + QStringLiteral(".wav");
    // Works on a copy and drops names longer than five characters: "E.wav" has exactly five and
    // stays, "Oo.wav" has six and goes. What remains must match the characters of the listed moves
    // one for one.
    QStringList played = sounds->Played;
    played.removeIf([](const QString& f) { return f.size() > 5; }); // Oo, check, Mate …
    EXPECT_EQ(played, announced);
}

namespace {

// Records like the recording player, but keeps the event loop running while
// each "sound" lasts, as the real player does.
class SlowSoundPlayer : public SoundPlayer {
public:
    bool play(const QString& fileName) override {
        // The name is noted before the wait and "end" after it. If another sound started during
        // the wait, its name would fall between the two and the comparison would show it.
        Played << fileName;
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        // Timers and painting go on in this nested loop while mouse and key input is held back. An
        // answer by the computer could therefore slip in here unless the window prevents it.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        Played << QStringLiteral("end");
        return true;
    }
    QStringList Played;
};

} // namespace

// While the user's move is announced the window goes on painting, but the
// computer's answer waits until the last sound of that move has ended.
TEST_F(MainWindowTest, ComputersAnswerWaitsForTheAnnouncement) {
    auto player = std::make_unique<SlowSoundPlayer>();
    // The plain pointer is taken before ownership passes to the window, since player is empty
    // after the move. The test reads this record instead of the fixture's sounds.
    SlowSoundPlayer* slow = player.get();
    program->mainWindow()->setSoundPlayer(std::move(player));
    board->set_SearchDepth(1);
    ASSERT_TRUE(board->ComputerPlaysBlack());
    // Returns only after all five sounds, at least 5 × 30 ms of running event loop, so the single
    // line checked next shows that the computer held back throughout.
    ASSERT_TRUE(board->Move(E2, E4));
    // Black has not moved inside white's move.
    EXPECT_EQ(program->moveListWindow()->lineList->count(), 1);
    QStringList expected;
    for (const QString& f : Wavs("E2-E4"))
        expected << f << QStringLiteral("end");
    EXPECT_EQ(slow->Played, expected);

    QElapsedTimer timer;
    timer.start();
    while (program->moveListWindow()->lineList->count() < 2 && timer.elapsed() < 30000)
        QTest::qWait(10);
    ASSERT_EQ(program->moveListWindow()->lineList->count(), 2) << "the computer answers afterwards";
    const QString reply =
        MainWindow::moveTextOfLine(program->moveListWindow()->lineList->item(1)->text());
    for (const QString& f : Wavs(reply.toLatin1().constData()))
        expected << f << QStringLiteral("end");
    // Only the beginning is compared: a check or castling sound may follow the coordinates of a
    // reply that is not known in advance.
    EXPECT_EQ(slow->Played.mid(0, expected.size()), expected);
}

TEST_F(MainWindowTest, TheStatusBarTellsWhoseMoveItIsAndHowTheGameEnded) {
    const QLabel* panel = program->mainWindow()->hintPanel();
    const auto shown = [&] {
        // Lets pending events through before reading, so that an update still waiting in the event
        // loop is not missed.
        QApplication::processEvents();
        return panel->text();
    };
    EXPECT_EQ(shown(), QStringLiteral("Παίζουν τα άσπρα"));
    PlayBothSides();
    play({{E2, E4}, {F7, F6}, {D1, H5}});
    EXPECT_EQ(shown(), QStringLiteral("Σαχ! Παίζουν τα μαύρα"));
    // A hint of the menus or the toolbar covers it, and gives it back.
    Application::current()->setHint(QStringLiteral("Νέο παιχνίδι"));
    EXPECT_EQ(shown(), QStringLiteral("Νέο παιχνίδι"));
    Application::current()->setHint(QString());
    EXPECT_EQ(shown(), QStringLiteral("Σαχ! Παίζουν τα μαύρα"));
    // The position shown, not the record's last one.
    program->mainWindow()->goToStart();
    EXPECT_EQ(shown(), QStringLiteral("Παίζουν τα μαύρα"));

    // The keys must match the names in GameEnds exactly. The status bar has its own wording with
    // the result added, different from the text of the question.
    const std::map<std::string, QString> said = {
        {"mate", QStringLiteral("Ματ! Κερδίζουν τα μαύρα (0-1)")},
        {"stalemate", QStringLiteral("Πατ! Ισοπαλία (1/2-1/2)")},
        {"two kings", QStringLiteral("Έμειναν μόνο οι δύο βασιλιάδες: ισοπαλία (1/2-1/2)")},
        {"threefold", QStringLiteral("Τριπλή επανάληψη της θέσης: ισοπαλία (1/2-1/2)")},
    };
    for (const GameEndCase& end : GameEnds()) {
        SCOPED_TRACE(end.name);
        NewGameByHand(end.position, end.whiteToMove);
        // "No" keeps the finished game on the board, so the panel still has its result to show;
        // "Yes" would have started a new game.
        BoxAnswerer answerer(QMessageBox::No);
        for (const auto& [from, to] : end.moves)
            ASSERT_TRUE(board->Move(from, to));
        EXPECT_EQ(shown(), said.at(end.name));
    }
    // "Yes" to the question: the new game's state.
    program->mainWindow()->newGame();
    EXPECT_EQ(shown(), QStringLiteral("Παίζουν τα άσπρα"));
}

TEST_F(MainWindowTest, TheNotationChosenWritesTheMoveListItsCopyAndItsPrint) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PlayBothSides();
    play({{E2, E4}, {E7, E5}, {G1, F3}, {B8, C6}, {F1, B5}});
    EXPECT_EQ(ListLines().last(), QStringLiteral("3. F1-B5"));

    program->mainWindow()->action(Command::NotationGreekSan)->trigger();
    EXPECT_EQ(program->mainWindow()->notation(), Notation::GreekSan);
    const QString black(14, QLatin1Char(' '));
    // The piece letters are Greek characters, knight Ι and bishop Α, even where they look like
    // Latin ones. Pawn moves have no letter, and numbers and indents stay as in the coordinate
    // form.
    const QStringList greek = {QStringLiteral("1. e4"), black + QStringLiteral("e5"),
                               QStringLiteral("2. Ιf3"), black + QStringLiteral("Ιc6"),
                               QStringLiteral("3. Αb5")};
    EXPECT_EQ(ListLines(), greek);
    // Rewriting the lines must not lose the selection: row 4, counted from 0, is still the fifth
    // and latest move.
    EXPECT_EQ(program->moveListWindow()->lineList->currentRow(), 4) << "the position shown";

    // The next move's line, and its announcement as it always was.
    sounds->Played.clear();
    play({{A7, A6}});
    EXPECT_EQ(ListLines().last(), black + QStringLiteral("a6"));
    // Speech keeps to the coordinates whichever notation the list is written in: a6 is still
    // announced as A7-A6.
    EXPECT_EQ(sounds->Played, Wavs("A7-A6"));

    program->mainWindow()->copyMoveList();
    // Every line of the copy ends in a carriage return and line feed, the last one too; join only
    // puts them between lines, so one more is added.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              (greek + QStringList{black + QStringLiteral("a6")}).join(QStringLiteral("\r\n")) +
                  QStringLiteral("\r\n"));

    const QString pdf = dir.filePath(QStringLiteral("moves.pdf"));
    // Receives the printer before printing, sends the output to a PDF file and returns true to let
    // the print go ahead. It holds pdf by reference, so the printing has to happen within this
    // test.
    program->moveListWindow()->setPrintConfirm([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    program->mainWindow()->printMoveList();
    QProcess text;
    // Needs the pdftotext program on the machine. The final "-" sends the text to standard output,
    // and UTF-8 keeps the Greek letters; if the program cannot be started, the wait below fails.
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("2. Ιf3"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("3. Αb5"))) << printed.toStdString();

    program->mainWindow()->action(Command::NotationSan)->trigger();
    // The same move in each notation, 2. Ιf3, 2. Nf3 and 2. G1-F3: the list can be rewritten from
    // any form to another, back to the first one included.
    EXPECT_EQ(ListLines()[2], QStringLiteral("2. Nf3"));
    program->mainWindow()->action(Command::NotationCoordinates)->trigger();
    EXPECT_EQ(ListLines()[2], QStringLiteral("2. G1-F3"));
    // The notation commands exclude one another: choosing coordinates also takes the mark off the
    // one chosen before.
    EXPECT_TRUE(program->mainWindow()->action(Command::NotationCoordinates)->isChecked());
    EXPECT_FALSE(program->mainWindow()->action(Command::NotationSan)->isChecked());
}
