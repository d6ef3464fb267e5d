// The hint window: its own board plays the main game's side to move once,
// and the main game stays as it was.
#include "tests/app/CommandsFixture.h"

#include "app/windows/HintWindow.h"
#include "game/Notation.h"

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace skaki;

namespace {

// "E2-E4" → the two board squares (A8 = 1 … H1 = 64).
std::pair<Square, Square> Squares(const QString& move) {
    const auto square = [](QChar file, QChar rank) {
        return Square((8 - (rank.toLatin1() - '0')) * 8 + (file.toLatin1() - 'A') + 1);
    };
    return {square(move[0], move[1]), square(move[3], move[4])};
}

} // namespace

class HintTest : public CommandsTest {
protected:
    // Shows the hint window afresh and waits for its suggestion.
    QString AskForHint() {
        program->hintWindow()->hide();
        program->mainWindow()->action(Command::Hint)->trigger();
        EXPECT_TRUE(program->hintWindow()->isVisible());
        const bool came = QTest::qWaitFor(
            [this] { return !program->hintWindow()->hintText->toPlainText().isEmpty(); }, 120000);
        EXPECT_TRUE(came);
        return program->hintWindow()->hintText->toPlainText();
    }

    // The suggestion is a legal move of the main game's side to move, made
    // on the hint board and nowhere else.
    void ExpectLegalOnMainBoardOnly(const QString& hint) {
        static const QRegularExpression shape(QStringLiteral("^[A-H][1-8]-[A-H][1-8]$"));
        ASSERT_TRUE(shape.match(hint).hasMatch()) << hint.toStdString();
        const auto [from, to] = Squares(hint);
        EXPECT_TRUE(board->MoveIsLegal(from, to)) << hint.toStdString();
        const std::string hinted = program->hintWindow()->hintBoard->Position();
        EXPECT_EQ(hinted[std::size_t(from - 1)], ' ');
        EXPECT_EQ(hinted[std::size_t(to - 1)], board->Position()[std::size_t(from - 1)]);
    }
};

TEST_F(HintTest, SuggestsAMoveForEitherSideAndLeavesTheGameAlone) {
    // White at the start.
    QString hint = AskForHint();
    ExpectLegalOnMainBoardOnly(hint);
    EXPECT_EQ(board->Position(), std::string(InitialPosition));
    EXPECT_TRUE(board->WhiteToMove());
    EXPECT_EQ(board->CurrentMove(), 1);
    EXPECT_TRUE(MoveListLines().isEmpty());
    // The hint board searches 4 deep whatever the main board does.
    EXPECT_EQ(program->hintWindow()->hintBoard->SearchDepth(), 4);

    // Black: the memo has the move without a black line's leading blanks.
    play({{E2, E4}});
    const std::string position = board->Position();
    const QStringList lines = MoveListLines();
    hint = AskForHint();
    ExpectLegalOnMainBoardOnly(hint);
    EXPECT_FALSE(board->WhiteToMove());
    EXPECT_EQ(board->Position(), position);
    EXPECT_EQ(MoveListLines(), lines);

    // White again, after a hint for black: the new suggestion, and a hint
    // board record that starts afresh each time.
    play({{E7, E5}});
    hint = AskForHint();
    ExpectLegalOnMainBoardOnly(hint);
    EXPECT_TRUE(board->WhiteToMove());
    EXPECT_EQ(program->hintWindow()->hintBoard->CurrentMove(), 1);
    EXPECT_FALSE(program->hintWindow()->hintBoard->WhiteToMove());
}

TEST_F(HintTest, AskingAgainWhileShownHintsForThePositionNow) {
    ExpectLegalOnMainBoardOnly(AskForHint());
    play({{D2, D4}});
    program->mainWindow()->action(Command::Hint)->trigger();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return !program->hintWindow()->hintText->toPlainText().isEmpty(); }, 120000));
    ExpectLegalOnMainBoardOnly(program->hintWindow()->hintText->toPlainText());
    EXPECT_FALSE(board->WhiteToMove());
}

TEST_F(HintTest, TheHintBoardTakesTheMainGamesCastlingRights) {
    // Kings and rooks on their squares, but the main game's have moved: a
    // castling hint would be one the main game refuses.
    PlayBothSides("r   k  rppp  ppp                                PPP  PPPR   K  R", true);
    board->set_CastlingAllowed(0);
    ExpectLegalOnMainBoardOnly(AskForHint());
    EXPECT_EQ(program->hintWindow()->hintBoard->CastlingAllowed(), CanStillCastle(0));
}

TEST_F(HintTest, NoSearchWhenTheGameIsOver) {
    // Fool's mate: white to move and mated.
    PlayBothSides("rnb kbnr"
                  "pppp ppp"
                  "        "
                  "    p   "
                  "      Pq"
                  "     P  "
                  "PPPPP  P"
                  "RNBQKBNR",
                  true);
    ASSERT_FALSE(board->LegalMoveAvailable());
    program->mainWindow()->action(Command::Hint)->trigger();
    QTest::qWait(1500);
    // The box says why there is no hint.
    EXPECT_EQ(program->hintWindow()->hintText->toPlainText(),
              QStringLiteral("Ματ! Κερδίζουν τα μαύρα (0-1)"));
    EXPECT_FALSE(program->hintWindow()->hintBoard->Thinking());
    EXPECT_EQ(program->hintWindow()->hintBoard->Position(), board->Position());
}

TEST_F(HintTest, ThePiecesFitTheSmallSquares) {
    TChessBoard* hint = program->hintWindow()->hintBoard;
    EXPECT_EQ(hint->SizeOfSquare(), 29);
    // The main board's wooden set, shown at the small squares' size.
    EXPECT_EQ(hint->CustomPieceSet(), program->mainWindow()->woodenPieceSet());
    EXPECT_EQ(hint->ShownPieceSize(), 29);
}

TEST_F(HintTest, TheHintIsAnArrowOnItsBoardAndTextInTheNotationChosen) {
    const QString hint = AskForHint();
    ExpectLegalOnMainBoardOnly(hint);
    const TChessBoard* hintBoard = program->hintWindow()->hintBoard;
    EXPECT_EQ(std::make_pair(hintBoard->ArrowFrom(), hintBoard->ArrowTo()), Squares(hint));

    // In Greek SAN, as the move list writes it; asking again takes the old
    // arrow away until the new move comes.
    program->mainWindow()->action(Command::NotationGreekSan)->trigger();
    play({{G1, F3}});
    program->hintWindow()->hide();
    program->mainWindow()->action(Command::Hint)->trigger();
    EXPECT_EQ(hintBoard->ArrowFrom(), None);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !program->hintWindow()->hintText->toPlainText().isEmpty(); }, 120000));
    // No promotion stands on the board this early.
    const PgnMove move{hintBoard->ArrowFrom(), hintBoard->ArrowTo(), 0};
    EXPECT_TRUE(board->MoveIsLegal(move.From, move.To));
    EXPECT_EQ(program->hintWindow()->hintText->toPlainText().toStdString(),
              WriteMove(board->Model(), move, Notation::GreekSan));
}

TEST_F(HintTest, AGameEndedInARepetitionGetsItsReasonInsteadOfAHint) {
    PlayBothSides();
    ModalSteps noNewGame; // the question at the repetition is answered "no"
    noNewGame.On<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
    play({{G1, F3}, {G8, F6}, {F3, G1}, {F6, G8}, {G1, F3}, {G8, F6}, {F3, G1}, {F6, G8}});
    ASSERT_TRUE(board->CheckForThreefoldPosition());
    program->mainWindow()->action(Command::Hint)->trigger();
    EXPECT_EQ(program->hintWindow()->hintText->toPlainText(),
              QStringLiteral("Τριπλή επανάληψη της θέσης: ισοπαλία (1/2-1/2)"));
    QTest::qWait(300);
    EXPECT_FALSE(program->hintWindow()->hintBoard->Thinking());
    EXPECT_EQ(program->hintWindow()->hintBoard->ArrowFrom(), None);
}
