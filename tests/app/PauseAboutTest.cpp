// The pause window holding the clock of the side to move, and the about box
// with its flames.
#include "tests/app/CommandsFixture.h"

#include "app/widgets/FireStrip.h"
#include "app/windows/AboutWindow.h"
#include "app/windows/PauseWindow.h"
#include "app/windows/WindowPlacement.h"

#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace skaki;

using namespace std::chrono_literals;

using PauseTest = CommandsTest;

TEST_F(PauseTest, ThePauseWindowIsCentredOnTheMainWindow) {
    program->mainWindow()->action(Command::Pause)->trigger();
    ASSERT_TRUE(program->pauseWindow()->isVisible());
    EXPECT_EQ(program->pauseWindow()->size(), QSize(193, 87));
    EXPECT_TRUE(program->pauseWindow()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(program->pauseWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect outer = program->mainWindow()->frameGeometry();
    // The centre is taken from the frame, title bar included, not from the client area. Integer
    // division drops an odd pixel: a frame 800 wide at left 100 gives (800 - 193) / 2 + 100 = 403.
    EXPECT_EQ(program->pauseWindow()->pos(), QPoint((outer.width() - 193) / 2 + outer.left(),
                                                    (outer.height() - 87) / 2 + outer.top()));
    EXPECT_EQ(program->pauseWindow()->pausedLabel->text(),
              QStringLiteral("Η παρτίδα έχει διακοπεί"));
    EXPECT_EQ(program->pauseWindow()->pressKeyLabel->text(),
              QStringLiteral("Πατήστε ένα πλήκτρο για να συνεχίσετε..."));
}

TEST_F(PauseTest, ThePausedTimeIsNotCountedForTheSideToMove) {
    Advance(3s);
    // The 3 s before this belong to White, who is to move. Pausing has to stop the clock without
    // clearing it, as the total below builds on them.
    program->mainWindow()->action(Command::Pause)->trigger();
    EXPECT_FALSE(program->mainWindow()->whiteClock().isRunning());
    Advance(10s);
    // A key without a character does not end the pause.
    QTest::keyClick(program->pauseWindow(), Qt::Key_Shift);
    EXPECT_TRUE(program->pauseWindow()->isVisible());
    // A plain letter is enough: the synthesised key event carries a character, which the Shift
    // above does not.
    QTest::keyClick(program->pauseWindow(), Qt::Key_A);
    EXPECT_FALSE(program->pauseWindow()->isVisible());
    EXPECT_TRUE(program->mainWindow()->whiteClock().isRunning());
    Advance(2s);
    // 3 s before the pause and 2 s after it make 5. The 10 s in between would give 15 if the clock
    // had kept running, and 2 if resuming had reset it.
    EXPECT_DOUBLE_EQ(program->mainWindow()->whiteClock().elapsed(), 5.0);

    // During black's turn black's clock is the one held.
    play({{E2, E4}});
    Advance(1s);
    program->mainWindow()->action(Command::Pause)->trigger();
    EXPECT_FALSE(program->mainWindow()->blackClock().isRunning());
    EXPECT_FALSE(program->mainWindow()->whiteClock().isRunning());
    Advance(20s);
    // Escape ends the pause like any key with a character, and the clock that resumes must be
    // Black's. White's ran before the first pause, so restarting a fixed or remembered clock would
    // show here.
    QTest::keyClick(program->pauseWindow(), Qt::Key_Escape);
    EXPECT_FALSE(program->pauseWindow()->isVisible());
    EXPECT_TRUE(program->mainWindow()->blackClock().isRunning());
    // Black has the one second before the pause and none of the 20 s during it. White's 5 s have
    // not moved since the turn passed.
    EXPECT_DOUBLE_EQ(program->mainWindow()->blackClock().elapsed(), 1.0);
    EXPECT_DOUBLE_EQ(program->mainWindow()->whiteClock().elapsed(), 5.0);

    // Enter and space end it too.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        // Each round needs a pause of its own, since the key of the round before has closed the
        // window. No move is played in between, so it is Black's clock that must restart each
        // time.
        program->mainWindow()->action(Command::Pause)->trigger();
        ASSERT_TRUE(program->pauseWindow()->isVisible());
        QTest::keyClick(program->pauseWindow(), key);
        EXPECT_FALSE(program->pauseWindow()->isVisible());
        EXPECT_TRUE(program->mainWindow()->blackClock().isRunning());
    }
}

TEST_F(PauseTest, TheAboutBoxShowsItsTextsAndFlamesOnlyWhileShown) {
    // 246 wide, or as wide as its title needs.
    EXPECT_EQ(program->aboutWindow()->size(),
              QSize(std::max(246, titleBarWidth(program->aboutWindow()->windowTitle())), 316));
    // The texts are checked before the window is first shown, so they have to be set when it is
    // built, not in a show handler.
    EXPECT_EQ(program->aboutWindow()->titleLabel->text(), QStringLiteral("Σκάκι 1.0"));
    const QStringList lines =
        program->aboutWindow()->creditsText->toPlainText().split(QLatin1Char('\n'));
    // Compared as a whole list, so an added, dropped or reordered line fails as well as a changed
    // one. The rules of underscores and stars count as lines, and so do the blank ones.
    EXPECT_EQ(lines,
              (QStringList{"Προγραμματισμός: η ομάδα του Σκάκι", QString(23, '_'), "",
                           QString(34, '*'), " ", "Ανάπτυξη - Έκδοση :", "The Σκάκι developers",
                           "Έκδοση 1.0", "Άδεια χρήσης: MIT", "", "© 2026 The Σκάκι developers"}))
        << "the program's own details, no empty placeholders";
    EXPECT_FALSE(program->aboutWindow()->creditsText->isEnabled());
    // Every line centred, and all of them above the flames.
    for (QTextBlock b = program->aboutWindow()->creditsText->document()->begin(); b.isValid();
         b = b.next())
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Shown for the measurement, because the height of a text document depends on the width it is
    // laid out in. The flames start at row 248, and the limit leaves the text 190 pixels.
    program->aboutWindow()->show();
    EXPECT_LE(program->aboutWindow()->creditsText->document()->size().height(), 248 - 58);
    program->aboutWindow()->hide();
    // Across the whole window.
    EXPECT_EQ(program->aboutWindow()->fire->geometry(),
              QRect(0, 248, program->aboutWindow()->width(), 68));
    EXPECT_EQ(program->aboutWindow()->fire->interval(), 50);

    // The window was shown and hidden again above, so this also checks that hiding stopped the
    // animation, not just that it had never begun.
    EXPECT_FALSE(program->aboutWindow()->fire->isAnimating());
    program->mainWindow()->action(Command::About)->trigger();
    ASSERT_TRUE(program->aboutWindow()->isVisible());
    EXPECT_TRUE(program->aboutWindow()->fire->isAnimating());
    // Frames come by themselves, and the flames rise from the bottom.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return program->aboutWindow()->fire->heat(120, 60) > 0; }, 10000));
    // Closing must stop the frames as hiding does, or the strip would go on working behind a
    // window nobody sees.
    program->aboutWindow()->close();
    EXPECT_FALSE(program->aboutWindow()->fire->isAnimating());
}

TEST(FireTest, BurnsHotAtTheBottomCoolsUpwardsAndLeavesWhiteTransparent) {
    FireStrip fire;
    fire.resize(246, 68);
    // A fixed seed makes the flames the same on each run, so the thresholds below cannot fail by
    // chance. The frames are stepped by hand, with no timer or event loop involved.
    fire.seed(7);
    for (int i = 0; i < 200; ++i)
        fire.step();
    // Mean heat of one row, rounded down. Single cells flicker, so rows are compared by their
    // average; y grows downwards, which makes 66 a row near the bottom and 5 one near the top.
    const auto rowHeat = [&fire](int y) {
        long sum = 0;
        for (int x = 0; x < 246; ++x)
            sum += fire.heat(x, y);
        return sum / 246;
    };
    EXPECT_GT(rowHeat(66), 100);
    EXPECT_GT(rowHeat(66), rowHeat(40));
    EXPECT_GT(rowHeat(40), rowHeat(5));
    // No cell grows hotter than a flare-up can make it.
    for (int y = 0; y < 68; ++y)
        for (int x = 0; x < 246; ++x)
            ASSERT_LE(fire.heat(x, y), 175 + 75);

    // Black when cold, red, then yellow, then white as it heats up.
    EXPECT_EQ(fire.paletteColor(0), qRgb(0, 0, 0));
    // The expected colours fit a ramp of three steps per degree that fills red, then green, then
    // blue: 60 gives 180 of red; 128 gives 384, a full 255 of red and 129 of green; 255 gives 765,
    // which fills all three.
    EXPECT_EQ(fire.paletteColor(60), qRgb(180, 0, 0));
    EXPECT_EQ(fire.paletteColor(128), qRgb(255, 129, 0));
    EXPECT_EQ(fire.paletteColor(255), qRgb(255, 255, 255));
    for (int y = 0; y < 68; ++y)
        for (int x = 0; x < 246; ++x) {
            // The picture has one pixel per cell, so heat and pixel share coordinates. The
            // expected alpha comes from the palette colour of that heat, which keeps the check
            // valid if the heat at which white begins is moved.
            const QRgb c = fire.picture().pixel(x, y);
            if (fire.paletteColor(fire.heat(x, y)) == qRgb(255, 255, 255))
                ASSERT_EQ(qAlpha(c), 0);
            else
                ASSERT_EQ(qAlpha(c), 255);
        }
}
