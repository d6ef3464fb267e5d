// The hint window: its own board plays the main game's side to move once,
// and the main game stays as it was.
#include "test_commands_fixture.h"

#include "Unit9.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>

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
        Form9->hide();
        Form1->Hint1->trigger();
        EXPECT_TRUE(Form9->isVisible());
        const bool came =
            QTest::qWaitFor([] { return !Form9->Memo1->toPlainText().isEmpty(); }, 120000);
        EXPECT_TRUE(came);
        return Form9->Memo1->toPlainText();
    }

    // The suggestion is a legal move of the main game's side to move, made
    // on the hint board and nowhere else.
    void ExpectLegalOnMainBoardOnly(const QString& hint) {
        static const QRegularExpression shape(QStringLiteral("^[A-H][1-8]-[A-H][1-8]$"));
        ASSERT_TRUE(shape.match(hint).hasMatch()) << hint.toStdString();
        const auto [from, to] = Squares(hint);
        EXPECT_TRUE(board->MoveIsLegal(from, to)) << hint.toStdString();
        const std::string hinted = Form9->Chess->Position();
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
    EXPECT_EQ(Form9->Chess->SearchDepth(), 4);

    // Black: the memo has the move without a black line's leading blanks.
    Play({{E2, E4}});
    const std::string position = board->Position();
    const QStringList lines = MoveListLines();
    hint = AskForHint();
    ExpectLegalOnMainBoardOnly(hint);
    EXPECT_FALSE(board->WhiteToMove());
    EXPECT_EQ(board->Position(), position);
    EXPECT_EQ(MoveListLines(), lines);

    // White again, after a hint for black: the new suggestion, and a hint
    // board record that starts afresh each time.
    Play({{E7, E5}});
    hint = AskForHint();
    ExpectLegalOnMainBoardOnly(hint);
    EXPECT_TRUE(board->WhiteToMove());
    EXPECT_EQ(Form9->Chess->CurrentMove(), 1);
    EXPECT_FALSE(Form9->Chess->WhiteToMove());
}

TEST_F(HintTest, AskingAgainWhileShownHintsForThePositionNow) {
    ExpectLegalOnMainBoardOnly(AskForHint());
    Play({{D2, D4}});
    Form1->Hint1->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return !Form9->Memo1->toPlainText().isEmpty(); }, 120000));
    ExpectLegalOnMainBoardOnly(Form9->Memo1->toPlainText());
    EXPECT_FALSE(board->WhiteToMove());
}

TEST_F(HintTest, TheHintBoardTakesTheMainGamesCastlingRights) {
    // Kings and rooks on their squares, but the main game's have moved: a
    // castling hint would be one the main game refuses.
    PlayBothSides("r   k  rppp  ppp                                PPP  PPPR   K  R", true);
    board->set_CastlingAllowed(0);
    ExpectLegalOnMainBoardOnly(AskForHint());
    EXPECT_EQ(Form9->Chess->CastlingAllowed(), CanStillCastle(0));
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
    Form1->Hint1->trigger();
    QTest::qWait(1500);
    EXPECT_TRUE(Form9->Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(Form9->Chess->Thinking());
    EXPECT_EQ(Form9->Chess->Position(), board->Position());
}
