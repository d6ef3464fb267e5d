// The players and board dialogs acting on the main board, and the Greek
// texts of the standard dialogs the user meets.
#include "tests/app/CommandsFixture.h"

#include "app/platform/GreekTranslator.h"
#include "app/widgets/Button3D.h"
#include "app/widgets/Label3D.h"
#include "app/windows/BoardLookDialog.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PlayersDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>

using namespace skaki;

using SettingsTest = CommandsTest;

TEST_F(SettingsTest, PlayersDialogAppliesItsBoxesAndTheDepthToTheMainBoard) {
    EXPECT_FALSE(program->playersDialog()->computerPlaysWhiteBox->isChecked());
    EXPECT_TRUE(program->playersDialog()->computerPlaysBlackBox->isChecked());
    EXPECT_EQ(program->playersDialog()->depthSlider->value(), 4);
    EXPECT_EQ(program->playersDialog()->depthSlider->maximum(), 5);
    // Position 0 is the beginner's level: the engine one ply deep.
    const struct {
        bool white, black;
        int slider, depth, level;
        const char* label;
    } rows[] = {
        {true, true, 0, 1, 0, "πρώτα βήματα"},
        {false, false, 5, 5, 5, "βάθος 5"},
        {false, false, 3, 3, 3, "βάθος 3"},
    };
    for (const auto& row : rows) {
        program->mainWindow()->action(Command::Players)->trigger();
        program->playersDialog()->computerPlaysWhiteBox->setChecked(row.white);
        program->playersDialog()->computerPlaysBlackBox->setChecked(row.black);
        program->playersDialog()->whiteToMoveBox->setChecked(true);
        program->playersDialog()->depthSlider->setValue(row.slider);
        EXPECT_EQ(program->playersDialog()->levelLabel->text(), QString::fromUtf8(row.label));
        if (row.white) {
            // The computer playing white starts at once; that is not what
            // this row checks.
            program->playersDialog()->computerPlaysWhiteBox->setChecked(false);
        }
        program->playersDialog()->okButton->click();
        EXPECT_FALSE(program->playersDialog()->isVisible());
        EXPECT_EQ(board->ComputerPlaysWhite(), false);
        EXPECT_EQ(board->ComputerPlaysBlack(), row.black);
        EXPECT_EQ(board->SearchDepth(), row.depth);
        EXPECT_EQ(program->mainWindow()->game().depth(), row.level);
        board->set_ComputerPlaysBlack(false);
    }
}

TEST_F(SettingsTest, BothPlayersTickedLetTheComputerPlayBothSides) {
    program->mainWindow()->action(Command::Players)->trigger();
    program->playersDialog()->computerPlaysWhiteBox->setChecked(true);
    program->playersDialog()->computerPlaysBlackBox->setChecked(true);
    program->playersDialog()->depthSlider->setValue(0); // depth 1, quick
    program->playersDialog()->okButton->click();
    EXPECT_TRUE(board->ComputerPlaysWhite());
    EXPECT_TRUE(board->ComputerPlaysBlack());
    // Two half-moves come by themselves.
    EXPECT_TRUE(QTest::qWaitFor([this] { return MoveListLines().size() >= 2; }, 60000));
    PlayBothSides();
}

TEST_F(SettingsTest, TheSideToMoveIsLoadedOnEveryShowingAndHandedBack) {
    play({{E2, E4}});
    program->mainWindow()->action(Command::Players)->trigger();
    EXPECT_FALSE(program->playersDialog()->whiteToMoveBox->isChecked()); // black is to move
    program->playersDialog()->close();
    play({{E7, E5}});
    program->mainWindow()->action(Command::Players)->trigger();
    EXPECT_TRUE(program->playersDialog()->whiteToMoveBox->isChecked());

    // Handing the move to black, whom the computer plays, starts its search.
    program->playersDialog()->computerPlaysBlackBox->setChecked(true);
    program->playersDialog()->whiteToMoveBox->setChecked(false);
    program->playersDialog()->depthSlider->setValue(1);
    const int currentMove = board->CurrentMove();
    program->playersDialog()->okButton->click();
    EXPECT_FALSE(board->WhiteToMove());
    EXPECT_EQ(board->CurrentMove(), currentMove); // the record is not touched
    EXPECT_TRUE(QTest::qWaitFor([this] { return board->WhiteToMove(); }, 60000));
    PlayBothSides();

    // The slider keeps its place for the next showing; the player boxes
    // show who plays now.
    program->mainWindow()->action(Command::Players)->trigger();
    EXPECT_FALSE(program->playersDialog()->computerPlaysBlackBox->isChecked());
    EXPECT_EQ(program->playersDialog()->depthSlider->value(), 1);
    program->mainWindow()->newGame(); // the computer has black again
    program->playersDialog()->close();
    program->mainWindow()->action(Command::Players)->trigger();
    EXPECT_TRUE(program->playersDialog()->computerPlaysBlackBox->isChecked());
    program->playersDialog()->close();
    PlayBothSides();
}

// A move played while the dialog is open is not handed back by "Εντάξει",
// and a change of the depth alone leaves the players as they are.
TEST_F(SettingsTest, PlayersDialogAppliesOnlyWhatTheUserChanged) {
    program->mainWindow()->action(Command::Players)->trigger();
    ASSERT_TRUE(program->playersDialog()->whiteToMoveBox->isChecked());
    play({{E2, E4}}); // White moves with the dialog open
    program->playersDialog()->depthSlider->setValue(2);
    program->playersDialog()->okButton->click();
    EXPECT_FALSE(board->WhiteToMove());
    EXPECT_EQ(board->SearchDepth(), 2);
    EXPECT_FALSE(board->ComputerPlaysWhite());
    EXPECT_FALSE(board->ComputerPlaysBlack());
    play({{E7, E5}}); // Black's turn indeed: White does not move twice
    EXPECT_EQ(MoveListLines().size(), 2);
}

// After 1. E2-E4 handing the move back to White leaves no en-passant square
// behind: D2 cannot take on E3, where nothing stands.
TEST_F(SettingsTest, HandingTheMoveBackClearsTheEnPassantSquare) {
    play({{E2, E4}});
    program->mainWindow()->action(Command::Players)->trigger();
    program->playersDialog()->whiteToMoveBox->setChecked(true);
    program->playersDialog()->okButton->click();
    ASSERT_TRUE(board->WhiteToMove());
    EXPECT_EQ(board->EnPassant(), None);
    EXPECT_FALSE(board->Move(D2, E3));
    EXPECT_EQ(board->PosBuf()[D2], 'P');
}

TEST_F(SettingsTest, ColourButtonsSetTheBoardAndCancelChangesNothing) {
    program->mainWindow()->action(Command::BoardColours)->trigger();
    const QColor dark = board->SquareColorDark();
    const QColor light = board->SquareColorLight();
    const QColor border = board->BorderColor();
    const QColor chosen(10, 120, 200);
    QColor startedFrom;
    {
        ModalSteps steps;
        steps.On<QColorDialog>([&](QColorDialog* d) {
            startedFrom = d->currentColor();
            d->setCurrentColor(chosen);
            d->accept();
        });
        program->boardLookDialog()->darkSquaresButton->click();
        EXPECT_TRUE(steps.Done());
    }
    // Each button's dialog opens at the colour it changes.
    EXPECT_EQ(startedFrom, dark);
    EXPECT_EQ(board->SquareColorDark(), chosen);
    EXPECT_EQ(board->SquareColorLight(), light);
    EXPECT_EQ(board->BorderColor(), border);
    EXPECT_NE(chosen, dark);

    // A cancelled choice changes nothing.
    {
        ModalSteps steps;
        steps.On<QColorDialog>([&](QColorDialog* d) {
            startedFrom = d->currentColor();
            d->setCurrentColor(Qt::red);
            d->reject();
        });
        program->boardLookDialog()->lightSquaresButton->click();
        EXPECT_TRUE(steps.Done());
    }
    EXPECT_EQ(startedFrom, light);
    EXPECT_EQ(board->SquareColorLight(), light);
    {
        ModalSteps steps;
        steps.On<QColorDialog>([&](QColorDialog* d) {
            startedFrom = d->currentColor();
            d->setCurrentColor(Qt::darkGreen);
            d->accept();
        });
        program->boardLookDialog()->borderButton->click();
        EXPECT_TRUE(steps.Done());
    }
    EXPECT_EQ(startedFrom, border);
    EXPECT_EQ(board->BorderColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(board->SquareColorLight(), light);
}

TEST_F(SettingsTest, ThePieceSetListChoosesTheBoardsPieces) {
    EXPECT_EQ(program->boardLookDialog()->pieceSetBox->currentText(), QStringLiteral("Ξύλινα"));
    EXPECT_EQ(board->CustomPieceSet().size(), QSize(216, 144));
    const QImage startLook = board->Canvas().toImage();

    const struct {
        int index;
        QSize set; // empty: the built-in pieces
    } rows[] = {{0, QSize()}, {1, QSize(192, 128)}, {2, QSize(216, 144)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        program->boardLookDialog()->pieceSetBox->setCurrentIndex(row.index);
        program->boardLookDialog()->choosePieceSet();
        if (row.set.isEmpty())
            EXPECT_TRUE(board->CustomPieceSet().isNull());
        else
            EXPECT_EQ(board->CustomPieceSet().size(), row.set);
    }
    // Wooden again gives the start look back.
    EXPECT_EQ(board->Canvas().toImage(), startLook);

    // No item selected: nothing changes.
    program->boardLookDialog()->pieceSetBox->setCurrentIndex(-1);
    program->boardLookDialog()->choosePieceSet();
    EXPECT_EQ(board->CustomPieceSet().size(), QSize(216, 144));
}

TEST_F(SettingsTest, TheHighContrastLookIsChosenFromTheKeyboardAndUndone) {
    BoardLookDialog* dialog = program->boardLookDialog();
    const QImage startLook = board->Canvas().toImage();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    dialog->presetBox->setFocus();
    QTest::keyClick(dialog->presetBox, Qt::Key_Down); // from "choose" to the first item
    QTest::keyClick(dialog->presetBox, Qt::Key_Down);
    EXPECT_EQ(dialog->presetBox->currentText(), QStringLiteral("Υψηλή αντίθεση"));
    EXPECT_EQ(board->SquareColorLight(), QColor(255, 255, 255));
    EXPECT_EQ(board->SquareColorDark(), QColor(0, 128, 128));
    EXPECT_EQ(board->BorderColor(), QColor(0, 0, 0));
    EXPECT_EQ(board->CoordColor(), QColor(255, 255, 255));
    EXPECT_NE(board->Canvas().toImage(), startLook);

    dialog->applyPreset(BoardLookDialog::Preset::Classic);
    EXPECT_EQ(board->Canvas().toImage(), startLook);
    dialog->close();
}

TEST_F(SettingsTest, TheMarkSwitchesTurnTheBoardsMarksOnAndOff) {
    PlayBothSides();
    program->mainWindow()->action(Command::BoardColours)->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program->boardLookDialog()));
    EXPECT_TRUE(program->boardLookDialog()->lastMoveBox->isChecked());
    EXPECT_TRUE(program->boardLookDialog()->legalTargetsBox->isChecked());
    board->Move(E2, E4);
    ASSERT_EQ(board->Marks(E4), TChessBoard::MarkLastMove);

    // Clicked as a user clicks them.
    QTest::mouseClick(program->boardLookDialog()->lastMoveBox, Qt::LeftButton);
    EXPECT_FALSE(board->ShowLastMove());
    EXPECT_EQ(board->Marks(E4), 0);
    QTest::mouseClick(program->boardLookDialog()->legalTargetsBox, Qt::LeftButton);
    EXPECT_FALSE(board->ShowLegalTargets());

    // Set from outside (the stored settings), the box and the board follow.
    program->boardLookDialog()->setShowLastMove(true);
    EXPECT_TRUE(program->boardLookDialog()->lastMoveBox->isChecked());
    EXPECT_EQ(board->Marks(E4), TChessBoard::MarkLastMove);
    EXPECT_TRUE(program->boardLookDialog()->showLastMove());
    EXPECT_FALSE(program->boardLookDialog()->showLegalTargets());
    program->boardLookDialog()->setShowLegalTargets(true);
    EXPECT_TRUE(board->ShowLegalTargets());

    // The check mark's switch, beside them.
    EXPECT_TRUE(program->boardLookDialog()->checkBox->isChecked());
    ASSERT_TRUE(board->Move(F7, F6));
    ASSERT_TRUE(board->Move(D1, H5));
    ASSERT_EQ(board->Marks(E8) & TChessBoard::MarkCheck, TChessBoard::MarkCheck);
    QTest::mouseClick(program->boardLookDialog()->checkBox, Qt::LeftButton);
    EXPECT_FALSE(board->ShowCheck());
    EXPECT_EQ(board->Marks(E8), 0);
    program->boardLookDialog()->setShowCheck(true);
    EXPECT_TRUE(program->boardLookDialog()->checkBox->isChecked());
    EXPECT_EQ(board->Marks(E8), TChessBoard::MarkCheck);
}

namespace {

// Texts a user would read that are still Qt's English ones: three or more
// Latin letters in a row, except names that stay Latin in Greek too.
QStringList EnglishTexts(const QStringList& texts) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    static const QStringList latin = {QStringLiteral("HTML"), QStringLiteral("PDF"),
                                      QStringLiteral("pdf")};
    QStringList english;
    for (const QString& t : texts) {
        QString rest = t;
        for (const QString& keep : latin)
            rest.remove(keep);
        if (rest.contains(word)) english << t;
    }
    return english;
}

} // namespace

TEST_F(SettingsTest, TheStandardDialogsSpeakGreek) {
    GreekTranslator greek;
    QCoreApplication::installTranslator(&greek);
    QStringList colourTexts, printTexts, setupTexts;
    {
        ModalSteps steps;
        steps.On<QColorDialog>([&](QColorDialog* d) {
            colourTexts = ModalSteps::VisibleTexts(d);
            d->reject();
        });
        program->boardLookDialog()->darkSquaresButton->click();
        EXPECT_TRUE(steps.Done());
    }
    {
        ModalSteps steps;
        steps.On<QPrintDialog>([&](QPrintDialog* d) {
            printTexts = ModalSteps::VisibleTexts(d);
            d->reject();
        });
        program->moveListWindow()->confirmPrint();
        EXPECT_TRUE(steps.Done());
    }
    {
        ModalSteps steps;
        steps.On<QPageSetupDialog>([&](QPageSetupDialog* d) {
            setupTexts = ModalSteps::VisibleTexts(d);
            d->accept();
        });
        program->mainWindow()->action(Command::PrinterSetup)->trigger();
        EXPECT_TRUE(steps.Done());
    }
    QCoreApplication::removeTranslator(&greek);

    EXPECT_TRUE(colourTexts.contains(QStringLiteral("Κόκκ&ινο:")))
        << colourTexts.join('|').toStdString();
    EXPECT_TRUE(colourTexts.contains(QStringLiteral("Εντάξει")));
    EXPECT_TRUE(setupTexts.contains(QStringLiteral("Ρύθμιση εκτυπωτή")));
    EXPECT_TRUE(printTexts.contains(QStringLiteral("Εκτύπωση")));
    for (const QStringList* texts : {&colourTexts, &printTexts, &setupTexts}) {
        EXPECT_FALSE(texts->isEmpty());
        EXPECT_EQ(EnglishTexts(*texts), QStringList()) << texts->join('|').toStdString();
    }
}
