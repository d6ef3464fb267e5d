// The players and board dialogs acting on the main board, and the Greek
// texts of the standard dialogs the user meets.
#include "test_commands_fixture.h"

#include "TButton3D.h"
#include "TGreekTranslator.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit3.h"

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

using SettingsTest = CommandsTest;

// Each row opens the dialog, fills it and confirms with Button3D1, which must close it and write
// to the board. The slider starts at 0 but the depth at 1: 0 gives 1, while 3 and 5 pass through
// unchanged.
TEST_F(SettingsTest, PlayersDialogAppliesItsBoxesAndTheDepthToTheMainBoard) {
    EXPECT_FALSE(Form11->CheckBox1->isChecked());
    EXPECT_TRUE(Form11->CheckBox2->isChecked());
    EXPECT_EQ(Form11->TrackBar1->value(), 4);
    EXPECT_EQ(Form11->TrackBar1->maximum(), 5);
    const struct {
        bool white, black;
        int slider, depth;
    } rows[] = {
        {true, true, 0, 1},
        {false, false, 5, 5},
        {false, false, 3, 3},
    };
    for (const auto& row : rows) {
        Form1->Players1->trigger();
        Form11->CheckBox1->setChecked(row.white);
        Form11->CheckBox2->setChecked(row.black);
        // CheckBox3 stands for White to move. Keeping it ticked leaves the turn with White, so
        // giving Black to the computer in the first row starts no search.
        Form11->CheckBox3->setChecked(true);
        Form11->TrackBar1->setValue(row.slider);
        if (row.white) {
            // The computer playing white starts at once; that is not what
            // this row checks.
            Form11->CheckBox1->setChecked(false);
        }
        Form11->Button3D1->click();
        EXPECT_FALSE(Form11->isVisible());
        EXPECT_EQ(board->ComputerPlaysWhite(), false);
        EXPECT_EQ(board->ComputerPlaysBlack(), row.black);
        EXPECT_EQ(board->SearchDepth(), row.depth);
        board->set_ComputerPlaysBlack(false);
    }
}

// With both sides ticked, the computer's own move must set off its next one. qWaitFor runs the
// event loop until two half-moves are listed or 60 seconds are over.
TEST_F(SettingsTest, BothPlayersTickedLetTheComputerPlayBothSides) {
    Form1->Players1->trigger();
    Form11->CheckBox1->setChecked(true);
    Form11->CheckBox2->setChecked(true);
    Form11->TrackBar1->setValue(0); // depth 1, quick
    Form11->Button3D1->click();
    EXPECT_TRUE(board->ComputerPlaysWhite());
    EXPECT_TRUE(board->ComputerPlaysBlack());
    // Two half-moves come by themselves.
    EXPECT_TRUE(QTest::qWaitFor([this] { return MoveListLines().size() >= 2; }, 60000));
    PlayBothSides();
}

// CheckBox3 is read from the board each time the dialog opens, ticked for White, whereas CheckBox2
// and TrackBar1 keep what was last set in them.
TEST_F(SettingsTest, TheSideToMoveIsLoadedOnEveryShowingAndHandedBack) {
    Play({{E2, E4}});
    Form1->Players1->trigger();
    EXPECT_FALSE(Form11->CheckBox3->isChecked()); // black is to move
    Form11->close();
    Play({{E7, E5}});
    Form1->Players1->trigger();
    EXPECT_TRUE(Form11->CheckBox3->isChecked());

    // Handing the move to black, whom the computer plays, starts its search.
    Form11->CheckBox2->setChecked(true);
    Form11->CheckBox3->setChecked(false);
    Form11->TrackBar1->setValue(1);
    const int currentMove = board->CurrentMove();
    Form11->Button3D1->click();
    // The click returns before the computer's reply is on the board, so the turn is still Black's
    // here. White to move again, awaited below, means that the reply has been played.
    EXPECT_FALSE(board->WhiteToMove());
    EXPECT_EQ(board->CurrentMove(), currentMove); // the record is not touched
    EXPECT_TRUE(QTest::qWaitFor([this] { return board->WhiteToMove(); }, 60000));
    PlayBothSides();

    // The boxes keep their state for the next showing.
    Form1->Players1->trigger();
    EXPECT_TRUE(Form11->CheckBox2->isChecked());
    EXPECT_EQ(Form11->TrackBar1->value(), 1);
}

// The three buttons set the dark squares, the light squares and the border, and share one starting
// colour: that of the last confirmed dialog, or black before the first.
TEST_F(SettingsTest, ColourButtonsSetTheBoardAndCancelChangesNothing) {
    Form1->ChangeBoard1->trigger();
    const QColor dark = board->SquareColorDark();
    const QColor light = board->SquareColorLight();
    const QColor border = board->BorderColor();
    const QColor chosen(10, 120, 200);
    QColor startedFrom;
    {
        ModalSteps steps;
        // The answer is set up before the click, since the modal dialog holds the click until it
        // is closed. The starting colour is copied before setCurrentColor overwrites it.
        steps.On<QColorDialog>([&](QColorDialog* d) {
            startedFrom = d->currentColor();
            d->setCurrentColor(chosen);
            d->accept();
        });
        Form12->Button3D1->click();
        EXPECT_TRUE(steps.Done());
    }
    EXPECT_EQ(startedFrom, QColor(Qt::black));
    EXPECT_EQ(board->SquareColorDark(), chosen);
    EXPECT_EQ(board->SquareColorLight(), light);
    EXPECT_EQ(board->BorderColor(), border);
    // Were the chosen colour the same as the old dark one, the check of the dark squares would
    // pass without any change.
    EXPECT_NE(chosen, dark);

    // A cancelled choice changes nothing, and the next dialog still starts
    // from the colour last confirmed.
    {
        ModalSteps steps;
        steps.On<QColorDialog>([&](QColorDialog* d) {
            startedFrom = d->currentColor();
            d->setCurrentColor(Qt::red);
            d->reject();
        });
        Form12->Button3D2->click();
        EXPECT_TRUE(steps.Done());
    }
    EXPECT_EQ(startedFrom, chosen);
    EXPECT_EQ(board->SquareColorLight(), light);
    {
        ModalSteps steps;
        steps.On<QColorDialog>([&](QColorDialog* d) {
            startedFrom = d->currentColor();
            d->setCurrentColor(Qt::darkGreen);
            d->accept();
        });
        Form12->Button3D3->click();
        EXPECT_TRUE(steps.Done());
    }
    EXPECT_EQ(startedFrom, chosen);
    EXPECT_EQ(board->BorderColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(board->SquareColorLight(), light);
}

TEST_F(SettingsTest, ThePieceSetListChoosesTheBoardsPieces) {
    EXPECT_EQ(Form12->ComboBox1->currentText(), QStringLiteral("Ξύλινα"));
    EXPECT_EQ(board->CustomPieceSet().size(), QSize(216, 144));
    // Taken before the list is touched. The rows end with index 2, the set the board started with,
    // so the whole canvas must match this picture again afterwards.
    const QImage startLook = board->Canvas().toImage();

    const struct {
        int index;
        QSize set; // empty: the built-in pieces
    } rows[] = {{0, QSize()}, {1, QSize(192, 128)}, {2, QSize(216, 144)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        Form12->ComboBox1->setCurrentIndex(row.index);
        // The handler is called directly, so the row does not depend on which signal of the combo
        // box leads to it.
        Form12->ComboBox1Change(Form12->ComboBox1);
        // A default QSize is invalid and counts as empty, so row 0 expects no custom set at all.
        if (row.set.isEmpty())
            EXPECT_TRUE(board->CustomPieceSet().isNull());
        else
            EXPECT_EQ(board->CustomPieceSet().size(), row.set);
    }
    // Wooden again gives the start look back.
    EXPECT_EQ(board->Canvas().toImage(), startLook);

    // No item selected: nothing changes.
    Form12->ComboBox1->setCurrentIndex(-1);
    Form12->ComboBox1Change(Form12->ComboBox1);
    EXPECT_EQ(board->CustomPieceSet().size(), QSize(216, 144));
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
        // Words that stay Latin are cut from a copy first: "PDF (*.pdf)" leaves nothing to match,
        // while "Print to PDF" still has "Print". The untouched text is what gets listed, so a
        // failure shows it whole.
        QString rest = t;
        for (const QString& keep : latin)
            rest.remove(keep);
        if (rest.contains(word)) english << t;
    }
    return english;
}

} // namespace

TEST_F(SettingsTest, TheStandardDialogsSpeakGreek) {
    TGreekTranslator greek;
    // Installed ahead of the dialogs so that their texts are looked up in it. Each handler copies
    // the visible texts while its dialog is open, and the checks run on the copies.
    QCoreApplication::installTranslator(&greek);
    QStringList colourTexts, printTexts, setupTexts;
    {
        ModalSteps steps;
        steps.On<QColorDialog>([&](QColorDialog* d) {
            colourTexts = ModalSteps::VisibleTexts(d);
            d->reject();
        });
        Form12->Button3D1->click();
        EXPECT_TRUE(steps.Done());
    }
    {
        ModalSteps steps;
        steps.On<QPrintDialog>([&](QPrintDialog* d) {
            printTexts = ModalSteps::VisibleTexts(d);
            d->reject();
        });
        MoveList->ConfirmPrint();
        EXPECT_TRUE(steps.Done());
    }
    {
        ModalSteps steps;
        steps.On<QPageSetupDialog>([&](QPageSetupDialog* d) {
            setupTexts = ModalSteps::VisibleTexts(d);
            d->accept();
        });
        Form1->PrinterSetup1->trigger();
        EXPECT_TRUE(steps.Done());
    }
    // The translator is a local object, so it is taken out of the application once the last dialog
    // is closed, and later tests get their texts without it.
    QCoreApplication::removeTranslator(&greek);

    // The & marks the shortcut letter and is part of the label's text, so it has to be matched
    // too.
    EXPECT_TRUE(colourTexts.contains(QStringLiteral("Κόκκ&ινο:")))
        << colourTexts.join('|').toStdString();
    EXPECT_TRUE(colourTexts.contains(QStringLiteral("Εντάξει")));
    EXPECT_TRUE(setupTexts.contains(QStringLiteral("Ρύθμιση εκτυπωτή")));
    EXPECT_TRUE(printTexts.contains(QStringLiteral("Εκτύπωση")));
    for (const QStringList* texts : {&colourTexts, &printTexts, &setupTexts}) {
        // An empty list would pass the next check without a single text having been read.
        EXPECT_FALSE(texts->isEmpty());
        EXPECT_EQ(EnglishTexts(*texts), QStringList()) << texts->join('|').toStdString();
    }
}
