// A game with a time limit in the windows: chosen in the players dialog,
// kept with the settings, counted down in the status bar and the digital
// clock, and ended by a fallen flag with its question.

#include "tests/app/CommandsFixture.h"

#include "app/widgets/Button3D.h"
#include "app/widgets/DigitBox.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/PlayersDialog.h"
#include "app/windows/ProgramSettings.h"
#include "app/windows/TimeControlChooser.h"

#include <QApplication>
#include <QComboBox>
#include <QLayout>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

using namespace skaki;
using namespace std::chrono_literals;

namespace {

// The clock panels' texts are expected to start with these seven spaces, so every comparison of a
// panel puts them in front of the time.
const QString Blank7(7, QLatin1Char(' '));

class TimedWindowsTest : public CommandsTest {
protected:
    PlayersDialog* dialog() { return program->playersDialog(); }
    MainWindow* main() { return program->mainWindow(); }
    // Chooses a preset by its text in the players dialog and confirms.
    void choose(const QString& label) {
        // The trigger has to return with the dialog still open, since the next lines work on its
        // widgets.
        main()->action(Command::Players)->trigger();
        const int index = dialog()->timeControlChooser->presetList->findText(label);
        // A label that is not in the list gives -1. The assertion then leaves only this helper:
        // the dialog stays unconfirmed and the calling test runs on.
        ASSERT_GE(index, 0) << label.toStdString();
        dialog()->timeControlChooser->presetList->setCurrentIndex(index);
        dialog()->okButton->click();
    }
    QString panel(bool white) {
        return (white ? main()->whiteClockPanel() : main()->blackClockPanel())->text();
    }
    // The three boxes of one side from left to right. What they count changes near the end of the
    // time: 3:00 reads {0, 3, 0}, but 9.5 seconds reads {0, 9, 50}, seconds and then hundredths.
    std::vector<unsigned> digits(bool white) {
        DigitalClockWindow* w = program->digitalClockWindow();
        if (white) return {w->whiteHours->value(), w->whiteMinutes->value(), w->whiteSeconds->value()};
        return {w->blackHours->value(), w->blackMinutes->value(), w->blackSeconds->value()};
    }
};

TEST_F(TimedWindowsTest, APresetCountsDownWithTenthsAndAWarningAndItsFlagEndsTheGame) {
    choose(QStringLiteral("3+2"));
    EXPECT_EQ(main()->game().timeControl(), TimeControl::increment(3, 2));
    // No move made yet: the game takes it at once.
    main()->tickClocks();
    // Ten ticks a second from the start of a limited game, against one a second without a limit.
    EXPECT_EQ(main()->clockTimer()->interval(), 100);
    EXPECT_EQ(panel(true), Blank7 + QStringLiteral("00:03:00"));
    EXPECT_EQ(digits(false), (std::vector<unsigned>{0, 3, 0}));

    // White's clock runs before the first move is made: 180 - 20 + 2 = 162 seconds.
    Advance(20s);
    play({{E2, E4}}); // 2:42 left for white after its increment
    // Black has had no increment yet, so 180 - 170.5 leaves 9.5 seconds, low enough for tenths and
    // the red warning while white's panel keeps whole seconds.
    Advance(170500ms);
    main()->tickClocks();
    EXPECT_EQ(panel(true), Blank7 + QStringLiteral("00:02:42"));
    EXPECT_EQ(panel(false), Blank7 + QStringLiteral("00:00:09.5"));
    EXPECT_EQ(digits(false), (std::vector<unsigned>{0, 9, 50}));
    EXPECT_EQ(main()->blackClockPanel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_NE(main()->whiteClockPanel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(program->digitalClockWindow()->blackSeconds->litColor(),
              DigitalClockWindow::warningLit());

    // The answer must be prepared before the tick, because the question opens and is closed inside
    // tickClocks(). Answering No keeps the finished game, whose result is read below.
    ModalSteps steps;
    steps.On<QMessageBox>([](QMessageBox* box) {
        EXPECT_EQ(box->text(),
                  QStringLiteral("Ο χρόνος των μαύρων τελείωσε! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"));
        box->button(QMessageBox::No)->click();
    });
    // Half a second more than black has left; the panel must stop at zero and not go below it.
    Advance(10s);
    main()->tickClocks();
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(main()->game().end().result, "1-0");
    EXPECT_EQ(panel(false), Blank7 + QStringLiteral("00:00:00.0"));
    // The clocks stay as they fell.
    Advance(5s);
    main()->tickClocks();
    EXPECT_EQ(panel(true), Blank7 + QStringLiteral("00:02:42"));
}

TEST_F(TimedWindowsTest, ACustomControlIsKeptWithTheSettings) {
    main()->action(Command::Players)->trigger();
    TimeControlChooser* chooser = dialog()->timeControlChooser;
    // isVisibleTo() asks about the fields' own state within the chooser, whether or not the dialog
    // itself is on screen.
    EXPECT_FALSE(chooser->customFields->isVisibleTo(chooser));
    const int height = dialog()->height();
    // The last entry of the list is the one that opens the custom fields.
    chooser->presetList->setCurrentIndex(chooser->presetList->count() - 1);
    EXPECT_TRUE(chooser->customFields->isVisibleTo(chooser));
    // The new layout arrives through posted events; without handling them the dialog would still
    // have its old height.
    QApplication::processEvents();
    EXPECT_GT(dialog()->height(), height) << "the dialog grows around the fields";
    EXPECT_GE(dialog()->height(), dialog()->layout()->totalMinimumSize().height());
    chooser->minutesBox->setValue(2);
    chooser->incrementBox->setValue(1);
    dialog()->okButton->click();
    EXPECT_EQ(main()->game().timeControl(), TimeControl::increment(2, 1));

    // Moves in a period leave no room for an increment.
    main()->action(Command::Players)->trigger();
    // The minutes stay at 2 from the first confirmation, which gives 20 moves in 2 minutes; the
    // increment of 1 entered then no longer counts.
    chooser->movesBox->setValue(20);
    EXPECT_FALSE(chooser->incrementBox->isEnabled());
    dialog()->okButton->click();
    EXPECT_EQ(main()->game().timeControl(), TimeControl::movesInTime(20, 2));

    Settings settings;
    program->reportSettings(settings);
    EXPECT_EQ(settings.timeControl, TimeControl::movesInTime(20, 2));
    const QString path = dir.filePath(QStringLiteral("skaki.conf"));
    // Saving and loading use separate objects, so the value has to pass through the file.
    ProgramSettings(path).save(settings);
    EXPECT_EQ(ProgramSettings(path).load().timeControl, TimeControl::movesInTime(20, 2));

    // A damaged value keeps the default, no limit.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("\n[players]\ntimeControl=20/abc\n");
    file.close();
    // The readable 20 before the slash must not be taken as half a control: the whole value is
    // dropped.
    EXPECT_FALSE(ProgramSettings(path).load().timeControl.limited());

    // Shown again, the dialog shows the game's control.
    main()->action(Command::Players)->trigger();
    // The running game still has its control although the file now holds a damaged one.
    EXPECT_EQ(chooser->timeControl(), TimeControl::movesInTime(20, 2));
    dialog()->close();
}

// No preset is chosen here, so this is the control a new game starts with, and white's panel shows
// time used, not time left.
TEST_F(TimedWindowsTest, WithoutALimitTheClocksCountUpOnceASecond) {
    Advance(3s);
    main()->tickClocks();
    EXPECT_EQ(main()->clockTimer()->interval(), 1000);
    EXPECT_EQ(panel(true), Blank7 + QStringLiteral("00:00:03"));
}

} // namespace
