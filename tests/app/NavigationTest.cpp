// Stepping through a game through the main window's commands and the move
// list: the record stays whole, the computer waits, and the captured pieces
// and the running clock follow the position shown.
#include "tests/app/GameFlowFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>

using namespace skaki;

using namespace std::chrono_literals;

namespace {

// The position shown, as the record names it: move number and side.
struct Shown {
    int move;
    bool white;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << s.move << (s.white ? " white" : " black");
}

const QString Pawn = QStringLiteral("Στρατιώτης");
const QString Queen = QStringLiteral("Βασίλισσα");

} // namespace

class NavigationTest : public MainWindowTest {
protected:
    Shown Now() const { return {board->CurrentMove(), board->WhiteToMove()}; }

    // Waits until the list has n lines (the computer's reply has come).
    bool WaitForLines(int n) {
        return QTest::qWaitFor([&] { return program->moveListWindow()->lineList->count() >= n; },
                               60000);
    }

    // The computer does nothing on its own for a while.
    void ExpectComputerIdle(int lines) {
        QTest::qWait(300);
        EXPECT_FALSE(board->Thinking());
        EXPECT_EQ(program->moveListWindow()->lineList->count(), lines);
    }

    // Which clock is running: 'w', 'b' or '-' for none.
    char RunningClock() const {
        const bool w = program->mainWindow()->whiteClock().isRunning(),
                   b = program->mainWindow()->blackClock().isRunning();
        EXPECT_FALSE(w && b);
        return w ? 'w' : (b ? 'b' : '-');
    }
};

// Four moves against the computer, then Back, |<<, Forward and >>| as a new
// user would press them: the record stays whole, nothing is announced again
// and the computer waits until the end of the game is shown or the user
// plays from an earlier position.
TEST_F(NavigationTest, SteppingBackAgainstTheComputerLeavesTheRecordWhole) {
    board->set_SearchDepth(1);
    ASSERT_TRUE(board->ComputerPlaysBlack());
    ASSERT_TRUE(board->Move(E2, E4));
    ASSERT_TRUE(WaitForLines(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->Thinking(); }, 5000));
    ASSERT_TRUE(board->Move(G1, F3));
    ASSERT_TRUE(WaitForLines(4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->Thinking(); }, 5000));
    const QStringList game = ListLines();
    sounds->Played.clear();

    program->mainWindow()
        ->action(Command::BackOne)
        ->trigger(); // Ctrl+B: the user's move and the reply
    EXPECT_EQ(Now(), (Shown{2, true}));
    EXPECT_EQ(program->moveListWindow()->lineList->currentRow(), 1);
    ExpectComputerIdle(4);

    program->mainWindow()->action(Command::BackAll)->trigger(); // |<<: after White's first move
    EXPECT_EQ(Now(), (Shown{1, false}));
    EXPECT_EQ(program->moveListWindow()->lineList->currentRow(), 0);
    ExpectComputerIdle(4); // the computer's turn, but not at the end of the game

    program->mainWindow()
        ->action(Command::ForwardOne)
        ->trigger(); // one half-move brings the user's turn
    EXPECT_EQ(Now(), (Shown{2, true}));
    program->mainWindow()->action(Command::ForwardAll)->trigger();
    EXPECT_EQ(Now(), (Shown{3, true}));
    ExpectComputerIdle(4);
    EXPECT_EQ(ListLines(), game);
    EXPECT_TRUE(sounds->Played.isEmpty()) << "navigation announces nothing";

    // A move from an earlier position cuts the record there, and the
    // computer answers it.
    program->moveListWindow()->backAction->trigger();
    ASSERT_EQ(Now(), (Shown{2, true}));
    ASSERT_TRUE(board->Move(B1, C3));
    ASSERT_TRUE(WaitForLines(4));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->Thinking(); }, 5000));
    EXPECT_EQ(ListLines().mid(0, 2), game.mid(0, 2));
    EXPECT_EQ(ListLines()[2], QStringLiteral("2. B1-C3"));
    EXPECT_EQ(ListLines().size(), 4);
}

// With the computer on one side steps go by whole turns, onto the user's
// move; with both or neither side the computer's they go by half-moves. The
// jumps go exactly where they are asked.
TEST_F(NavigationTest, StepsGoByWholeTurnsAgainstTheComputer) {
    PlayBothSides();
    play({{E2, E4}, {E7, E5}, {G1, F3}, {B8, C6}, {F1, C4}, {G8, F6}});
    // Each row starts after 3. F1-C4, Black to move, one half-move before the end.
    const struct {
        bool computerWhite, computerBlack;
        Shown afterBack, afterSecondBack, afterForward;
    } rows[] = {
        {false, true, {3, true}, {2, true}, {3, true}},
        {true, false, {2, false}, {1, false}, {2, false}},
        {false, false, {3, true}, {2, false}, {3, true}},
        {true, true, {3, true}, {2, false}, {3, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.computerWhite << row.computerBlack);
        board->set_ComputerPlaysWhite(false);
        board->set_ComputerPlaysBlack(false);
        program->mainWindow()->goToEnd();
        program->mainWindow()->stepBack();
        ASSERT_EQ(Now(), (Shown{3, false}));
        board->set_ComputerPlaysWhite(row.computerWhite);
        board->set_ComputerPlaysBlack(row.computerBlack);
        program->mainWindow()->stepBack();
        EXPECT_EQ(Now(), row.afterBack);
        program->mainWindow()->stepBack();
        EXPECT_EQ(Now(), row.afterSecondBack);
        program->mainWindow()->stepForward();
        EXPECT_EQ(Now(), row.afterForward);
        EXPECT_EQ(ListLines().size(), 6);
        ExpectComputerIdle(6);
    }
    board->set_ComputerPlaysWhite(false);

    // A click on a line and the two jumps go exactly there.
    board->set_ComputerPlaysWhite(false);
    board->set_ComputerPlaysBlack(true);
    program->moveListWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program->moveListWindow()));
    const QRect line2 = program->moveListWindow()->lineList->visualItemRect(
        program->moveListWindow()->lineList->item(2));
    QTest::mouseClick(program->moveListWindow()->lineList->viewport(), Qt::LeftButton, {},
                      line2.center());
    EXPECT_EQ(Now(), (Shown{2, false})); // after 2. G1-F3, the computer's turn
    EXPECT_FALSE(board->Thinking());
    program->mainWindow()->goToStart();
    EXPECT_EQ(Now(), (Shown{1, false}));
    board->set_ComputerPlaysBlack(false);
}

// The captured pieces are those of the record up to the position shown, and
// the clock of the side to move there runs; replaying a move counts nothing
// twice.
TEST_F(NavigationTest, CapturedPiecesAndTheClockFollowThePositionShown) {
    PlayBothSides();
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
          {D5, E6}});
    // Black's pawns D7 and E5 (en passant), White's pawn E4.
    const QStringList blackLost{Pawn, Pawn};
    const QStringList whiteLost{Pawn};
    ASSERT_EQ(ListOf(program->capturedPiecesWindow()->blackList), blackLost);
    ASSERT_EQ(ListOf(program->capturedPiecesWindow()->whiteList), whiteLost);
    ASSERT_EQ(RunningClock(), 'b');

    const struct {
        void (MainWindow::*command)();
        Shown shown;
        QStringList black, white;
        char clock;
    } steps[] = {
        {&MainWindow::stepBack, {6, true}, {Pawn}, {Pawn}, 'w'}, // before the en-passant take
        {&MainWindow::stepBack, {5, false}, {Pawn}, {Pawn}, 'b'},
        {&MainWindow::goToStart, {1, false}, {}, {}, 'b'},
        {&MainWindow::stepForward, {2, true}, {}, {}, 'w'},
        {&MainWindow::stepForward, {2, false}, {Pawn}, {}, 'b'},
        {&MainWindow::stepForward, {3, true}, {Pawn}, {Pawn}, 'w'},
        {&MainWindow::goToEnd, {6, false}, blackLost, whiteLost, 'b'},
        {&MainWindow::goToEnd, {6, false}, blackLost, whiteLost, 'b'},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << step.shown);
        const double white = program->mainWindow()->whiteClock().elapsed();
        const double black = program->mainWindow()->blackClock().elapsed();
        (program->mainWindow()->*step.command)();
        EXPECT_EQ(Now(), step.shown);
        EXPECT_EQ(ListOf(program->capturedPiecesWindow()->blackList), step.black);
        EXPECT_EQ(ListOf(program->capturedPiecesWindow()->whiteList), step.white);
        EXPECT_EQ(RunningClock(), step.clock);
        clock.Advance(1s);
        EXPECT_DOUBLE_EQ(program->mainWindow()->whiteClock().elapsed(),
                         white + (step.clock == 'w'));
        EXPECT_DOUBLE_EQ(program->mainWindow()->blackClock().elapsed(),
                         black + (step.clock == 'b'));
    }

    // Playing on from an earlier position: the capture that is taken back is
    // gone, and the move's hand-over starts the other clock.
    program->mainWindow()->stepBack();
    program->mainWindow()->stepBack();
    ASSERT_EQ(Now(), (Shown{5, false}));
    play({{C6, C5}});
    EXPECT_EQ(ListOf(program->capturedPiecesWindow()->blackList), QStringList{Pawn});
    EXPECT_EQ(ListOf(program->capturedPiecesWindow()->whiteList), QStringList{Pawn});
    EXPECT_EQ(RunningClock(), 'w');

    // Stopped clocks (the game's end answered "Όχι", a pause) stay stopped.
    program->mainWindow()->whiteClock().stop();
    program->mainWindow()->stepBack();
    EXPECT_EQ(RunningClock(), '-');
    EXPECT_FALSE(program->mainWindow()->whiteClockRunning());
}

// From an earlier position where the computer is to move, "Συνέχεια από
// εδώ" cuts the record there and lets the computer play; elsewhere it is
// not offered.
TEST_F(NavigationTest, ContinuingFromAnEarlierPositionLetsTheComputerPlay) {
    PlayBothSides();
    play({{E2, E4}, {E7, E5}, {G1, F3}, {B8, C6}});
    board->set_SearchDepth(1);
    board->set_ComputerPlaysBlack(true);
    EXPECT_EQ(program->mainWindow()->action(Command::ContinueGame)->statusTip().isEmpty(), false);

    const auto offered = [&] {
        emit program->mainWindow()->menu(Menu::Moves)->aboutToShow();
        return program->mainWindow()->action(Command::ContinueGame)->isEnabled();
    };
    EXPECT_FALSE(offered()); // the end of the game, the user's move
    program->mainWindow()->stepBack();
    EXPECT_FALSE(offered()); // an earlier position, but the user's move
    program->mainWindow()->action(Command::ContinueGame)->trigger();
    EXPECT_EQ(ListLines().size(), 4);

    program->mainWindow()->goToStart(); // after 1. E2-E4: the computer's move
    ASSERT_TRUE(offered());
    ExpectComputerIdle(4);
    program->mainWindow()->action(Command::ContinueGame)->trigger();
    EXPECT_EQ(board->LastMove, 1);
    ASSERT_TRUE(WaitForLines(2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !board->Thinking(); }, 5000));
    EXPECT_EQ(ListLines()[0], QStringLiteral("1. E2-E4"));
    EXPECT_EQ(ListLines().size(), 2);
    EXPECT_EQ(Now(), (Shown{2, true}));
    board->set_ComputerPlaysBlack(false);
}

// The two-bare-kings question comes once a game: after "Όχι" the kings walk
// on without it. The walk runs until the record is full, up to and
// including Black's 255th move, and then says so.
TEST_F(NavigationTest, BareKingsAskOnceAndAFullRecordSaysSo) {
    BoxAnswerer answerer(QMessageBox::No);
    program->soundWindow()->announceMoves->setChecked(false);
    const std::vector<Square> whiteRing = {A1, B1, C1, D1, E1, F1, G1, H1, H2, H3,
                                           H4, G4, F4, E4, D4, C4, B4, A4, A3, A2};
    const std::vector<Square> blackRing = {A8, B8, C8, D8, E8, F8, G8, H8, H7,
                                           H6, G6, F6, E6, D6, C6, B6, A7};
    std::string position(64, ' ');
    position[A1 - 1] = 'K';
    position[A8 - 1] = 'k';
    PlayBothSides(position.c_str());

    // The kings walk their own rings, so no placement comes three times.
    int half = 0;
    for (;; ++half) {
        const auto& ring = half % 2 == 0 ? whiteRing : blackRing;
        const std::size_t k = std::size_t(half / 2);
        if (!board->Move(ring[k % ring.size()], ring[(k + 1) % ring.size()])) break;
        ASSERT_LT(half, 600);
        if (half == 0) {
            ASSERT_EQ(answerer.Boxes.size(), 1u);
            EXPECT_TRUE(answerer.Boxes[0].Text.startsWith(QStringLiteral("'Eμειναν μόνο δύο")));
        }
        if (half < 509) {
            ASSERT_TRUE(program->messageWindow()->messageText->toPlainText().isEmpty()) << half;
        }
    }
    EXPECT_EQ(half, 510);
    EXPECT_EQ(answerer.Boxes.size(), 1u);
    ASSERT_EQ(ListLines().size(), 510);
    EXPECT_TRUE(ListLines()[508].startsWith(QStringLiteral("255. ")));
    EXPECT_TRUE(
        program->messageWindow()->messageText->toPlainText().contains(QStringLiteral("255")))
        << program->messageWindow()->messageText->toPlainText().toStdString();

    // A new game asks again.
    program->mainWindow()->newGame();
    PlayBothSides(position.c_str());
    ASSERT_TRUE(board->Move(A1, B1));
    EXPECT_EQ(answerer.Boxes.size(), 2u);
}
