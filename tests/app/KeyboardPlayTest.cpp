// The main window played from the keyboard: moves typed into the entry go
// the mouse's way (listed, spoken, answered by the computer), refused ones
// are explained and move nothing, and the position is read out in words.

#include "tests/app/GameFlowFixture.h"

#include "board/PromotionChooser.h"
#include "game/GameTexts.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace skaki;

namespace {

// A key that gives the text, as a keyboard layout with that letter does.
void TypeKey(QWidget* w, const QString& text, Qt::Key key = Qt::Key_unknown) {
    QKeyEvent press(QEvent::KeyPress, key, {}, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, {}, text);
    QApplication::sendEvent(w, &release);
}

class KeyboardPlayTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        window = program->mainWindow();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        board->setFocus(Qt::TabFocusReason);
        entry = window->moveEntry();
        ASSERT_NE(entry, nullptr);
    }
    // Starts typing on the board with the first letter, writes the rest into
    // the entry and presses Enter there.
    void Type(const QString& move) {
        ASSERT_TRUE(board->hasFocus());
        TypeKey(board, move.left(1));
        ASSERT_TRUE(entry->isVisible());
        ASSERT_TRUE(entry->hasFocus());
        entry->insert(move.mid(1));
        QTest::keyClick(entry, Qt::Key_Return);
    }
    QString Message() const {
        return program->messageWindow()->isVisible()
                   ? program->messageWindow()->messageText->toPlainText()
                   : QString();
    }
    MainWindow* window = nullptr;
    QLineEdit* entry = nullptr;
};

TEST_F(KeyboardPlayTest, TypedMovesArePlayedListedAndSpoken) {
    PlayBothSides();
    EXPECT_FALSE(entry->isVisible()) << "the entry shows only while it is used";
    Type(QStringLiteral("e4"));
    EXPECT_EQ(board->PosBuf()[E4], 'P');
    EXPECT_FALSE(entry->isVisible());
    EXPECT_TRUE(board->hasFocus()) << "back on the board for the next move";
    EXPECT_EQ(board->CursorSquare(), E4);
    EXPECT_TRUE(board->CursorShown());
    EXPECT_EQ(ListLines(), QStringList{QStringLiteral("1. E2-E4")});
    EXPECT_EQ(sounds->Played.join(QString()), QStringLiteral("E.wav2.wav-.wavE.wav4.wav"));

    // "/" opens the entry empty; Greek letters and capitals are taken.
    TypeKey(board, QStringLiteral("/"), Qt::Key_Slash);
    ASSERT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->text().isEmpty());
    entry->insert(QStringLiteral("Ιc6"));
    QTest::keyClick(entry, Qt::Key_Return);
    EXPECT_EQ(board->PosBuf()[C6], 'n');
    Type(QStringLiteral("G1-F3"));
    EXPECT_EQ(board->PosBuf()[F3], 'N');
    EXPECT_EQ(Message(), QString()) << "no message for a move made";

    // Left empty, the entry goes when the focus does.
    TypeKey(board, QStringLiteral("/"), Qt::Key_Slash);
    ASSERT_TRUE(entry->isVisible());
    board->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(entry->isVisible());

    // Esc leaves the entry and gives the board back, moving nothing.
    TypeKey(board, QStringLiteral("d"));
    QTest::keyClick(entry, Qt::Key_Escape);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_TRUE(board->hasFocus());
    EXPECT_FALSE(board->WhiteToMove());
}

TEST_F(KeyboardPlayTest, ARefusedMoveIsExplainedAndMovesNothing) {
    PlayBothSides();
    const std::string before = board->Position();
    const struct {
        const char* text;
        TypedMove::Outcome outcome;
    } rows[] = {
        {"Nd2", TypedMove::Outcome::NoSuchMove}, // the pawn stands there
        {"e5", TypedMove::Outcome::NoSuchMove},
        {"Ζ9", TypedMove::Outcome::NotAMove},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        program->messageWindow()->hide();
        board->setFocus(Qt::TabFocusReason);
        Type(QString::fromUtf8(r.text));
        EXPECT_EQ(Message(), QString::fromStdString(TypedMoveFaultText(r.outcome, r.text)));
        EXPECT_EQ(board->Position(), before);
        EXPECT_EQ(entry->text(), QString::fromUtf8(r.text)) << "kept for mending";
        window->closeMoveEntry();
    }
}

TEST_F(KeyboardPlayTest, AnAmbiguousMoveIsSaidSoAndTheFileSettlesIt) {
    PlayBothSides();
    play({{G1, F3}, {A7, A6}, {B1, C3}, {A6, A5}, {F3, G5}, {A5, A4}});
    Type(QStringLiteral("Ne4"));
    EXPECT_EQ(Message(),
              QString::fromStdString(TypedMoveFaultText(TypedMove::Outcome::Ambiguous, "Ne4")));
    window->closeMoveEntry();
    Type(QStringLiteral("Ιce4"));
    EXPECT_EQ(board->PosBuf()[E4], 'N');
}

TEST_F(KeyboardPlayTest, TheComputerAnswersATypedMove) {
    board->set_SearchDepth(1);
    Type(QStringLiteral("d4"));
    EXPECT_EQ(board->PosBuf()[D4], 'P');
    QTRY_VERIFY_WITH_TIMEOUT(board->WhiteToMove() && !board->Thinking(), 20000);
    EXPECT_EQ(ListLines().size(), 2);
    // Both moves spoken, five letters each ("D2-D4" and Black's).
    EXPECT_EQ(sounds->Played.size(), 10) << sounds->Played.join(' ').toStdString();
}

TEST_F(KeyboardPlayTest, APromotionTypedWithoutItsPieceAsksTheChooser) {
    std::string squares(64, ' ');
    squares[H1 - 1] = 'K', squares[H3 - 1] = 'k', squares[B7 - 1] = 'P', squares[C7 - 1] = 'P';
    PlayBothSides(squares.c_str());
    Type(QStringLiteral("b8=Ι"));
    EXPECT_EQ(board->PosBuf()[B8], 'N');
    EXPECT_EQ(board->PendingPromotion(), nullptr);

    board->set_WhiteToMove(true);
    Type(QStringLiteral("c8"));
    PromotionChooser* chooser = board->PendingPromotion();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    QTest::keyClick(chooser->focusWidget(), Qt::Key_Left); // from the queen round to the knight
    QTest::keyClick(chooser->focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(board->PosBuf()[C8], 'N');
}

TEST_F(KeyboardPlayTest, CtrlLReadsThePositionInWords) {
    PlayBothSides();
    play({{E2, E4}});
    QTest::keyClick(board, Qt::Key_L, Qt::ControlModifier);
    const QString text = Message();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Λευκά: Ρ e1, Β d1,"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(", e4.")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Παίζουν τα μαύρα.")));
}

} // namespace
