// The pause window holding the clock of the side to move, and the about box
// with its flames.
#include "test_commands_fixture.h"

#include "TFire.h"
#include "Unit10.h"
#include "Unit8.h"

#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace std::chrono_literals;

using PauseTest = CommandsTest;

// The expected corner repeats the centring sum: half of what the main frame has left over beside
// 193 by 87 pixels, added to the frame's own corner. For a frame 800 wide at left 100 that is (800
// - 193) / 2 + 100 = 403, the half pixel being cut off by the integer division.
TEST_F(PauseTest, ThePauseWindowIsCentredOnTheMainWindow) {
    Form1->Pause1->trigger();
    ASSERT_TRUE(Form8->isVisible());
    EXPECT_EQ(Form8->size(), QSize(193, 87));
    EXPECT_TRUE(Form8->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(Form8->windowFlags() & Qt::WindowStaysOnTopHint);
    const QRect outer = Form1->frameGeometry();
    EXPECT_EQ(Form8->pos(), QPoint((outer.width() - 193) / 2 + outer.left(),
                                   (outer.height() - 87) / 2 + outer.top()));
    EXPECT_EQ(Form8->Label1->text(), QStringLiteral("Η παρτίδα έχει διακοπεί"));
    EXPECT_EQ(Form8->Label2->text(), QStringLiteral("Πατήστε ένα πλήκτρο για να συνεχίσετε..."));
}

// Takes both clocks through a pause in their own turn. Chr1 gets 3 s before the pause and 2 s
// after it and reads 5.0, the 10 s between them left out; Chr2 later reads 1.0 in spite of a 20 s
// pause.
TEST_F(PauseTest, ThePausedTimeIsNotCountedForTheSideToMove) {
    Advance(3s);
    Form1->Pause1->trigger();
    EXPECT_FALSE(Form1->Chr1.Running());
    Advance(10s);
    // A key without a character does not end the pause.
    QTest::keyClick(Form8, Qt::Key_Shift);
    EXPECT_TRUE(Form8->isVisible());
    QTest::keyClick(Form8, Qt::Key_A);
    EXPECT_FALSE(Form8->isVisible());
    EXPECT_TRUE(Form1->Chr1.Running());
    Advance(2s);
    EXPECT_DOUBLE_EQ(Form1->Chr1.Elapsed(), 5.0);

    // During black's turn black's clock is the one held.
    Play({{E2, E4}});
    Advance(1s);
    Form1->Pause1->trigger();
    EXPECT_FALSE(Form1->Chr2.Running());
    EXPECT_FALSE(Form1->Chr1.Running());
    Advance(20s);
    QTest::keyClick(Form8, Qt::Key_Escape);
    EXPECT_FALSE(Form8->isVisible());
    EXPECT_TRUE(Form1->Chr2.Running());
    EXPECT_DOUBLE_EQ(Form1->Chr2.Elapsed(), 1.0);
    EXPECT_DOUBLE_EQ(Form1->Chr1.Elapsed(), 5.0);

    // Enter and space end it too.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        Form1->Pause1->trigger();
        ASSERT_TRUE(Form8->isVisible());
        QTest::keyClick(Form8, key);
        EXPECT_FALSE(Form8->isVisible());
        EXPECT_TRUE(Form1->Chr2.Running());
    }
}

TEST_F(PauseTest, TheAboutBoxShowsItsTextsAndFlamesOnlyWhileShown) {
    EXPECT_EQ(Form10->size(), QSize(246, 316));
    EXPECT_EQ(Form10->Label1->text(), QStringLiteral("Σκάκι 1.0"));
    const QStringList lines = Form10->Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[1], QString(23, QLatin1Char('_')));
    EXPECT_EQ(lines[2], QString());
    EXPECT_EQ(lines[3], QString(34, QLatin1Char('*')));
    EXPECT_EQ(lines[4], QStringLiteral(" "));
    EXPECT_EQ(lines[5], QStringLiteral("Ανάπτυξη - Έκδοση :"));
    EXPECT_FALSE(Form10->Memo1->isEnabled());
    // Every line centred, and all of them above the flames.
    for (QTextBlock b = Form10->Memo1->document()->begin(); b.isValid(); b = b.next())
        EXPECT_EQ(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    Form10->show();
    EXPECT_LE(Form10->Memo1->document()->size().height(), 248 - 58);
    Form10->hide();
    // The flames fill the foot of the box: 248 + 68 is its height of 316, and 246 its full width.
    EXPECT_EQ(Form10->Fire1->geometry(), QRect(0, 248, 246, 68));
    EXPECT_EQ(Form10->Fire1->Interval(), 50);

    // The box was shown and hidden just above for the height check, so hiding must have left the
    // animation stopped.
    EXPECT_FALSE(Form10->Fire1->Animating());
    Form1->AboutTamrisk1->trigger();
    ASSERT_TRUE(Form10->isVisible());
    EXPECT_TRUE(Form10->Fire1->Animating());
    // Frames come by themselves, and the flames rise from the bottom.
    EXPECT_TRUE(QTest::qWaitFor([] { return Form10->Fire1->Heat(120, 60) > 0; }, 10000));
    Form10->close();
    EXPECT_FALSE(Form10->Fire1->Animating());
}

TEST(FireTest, BurnsHotAtTheBottomCoolsUpwardsAndLeavesWhiteTransparent) {
    TFire fire;
    fire.resize(246, 68);
    // A fixed seed ahead of the first step ties the run to one random sequence, and 200 steps give
    // the heat time to climb.
    fire.Seed(7);
    for (int i = 0; i < 200; ++i)
        fire.Step();
    // Mean heat of one row of 246 cells, cut to a whole number. Rows count from the top, so 66 is
    // the last but one of 68.
    const auto rowHeat = [&fire](int y) {
        long sum = 0;
        for (int x = 0; x < 246; ++x)
            sum += fire.Heat(x, y);
        return sum / 246;
    };
    EXPECT_GT(rowHeat(66), 100);
    EXPECT_GT(rowHeat(66), rowHeat(40));
    EXPECT_GT(rowHeat(40), rowHeat(5));
    // No cell grows hotter than a flare-up can make it.
    for (int y = 0; y < 68; ++y)
        for (int x = 0; x < 246; ++x)
            ASSERT_LE(fire.Heat(x, y), 175 + 75);

    // Black when cold, red, then yellow, then white as it heats up.
    EXPECT_EQ(fire.PaletteColor(0), qRgb(0, 0, 0));
    // The expected colours fit three times the heat filling red, then green, then blue: 60 gives
    // red 180; 128 gives 384, which is red 255 and green 129; 255 gives 765, all three full.
    EXPECT_EQ(fire.PaletteColor(60), qRgb(180, 0, 0));
    EXPECT_EQ(fire.PaletteColor(128), qRgb(255, 129, 0));
    EXPECT_EQ(fire.PaletteColor(255), qRgb(255, 255, 255));
    for (int y = 0; y < 68; ++y)
        for (int x = 0; x < 246; ++x) {
            const QRgb c = fire.Picture().pixel(x, y);
            // The palette's colour decides, not the heat. White is opaque in the palette, as qRgb
            // sets alpha 255, so the transparency belongs to the picture alone.
            if (fire.PaletteColor(fire.Heat(x, y)) == qRgb(255, 255, 255))
                ASSERT_EQ(qAlpha(c), 0);
            else
                ASSERT_EQ(qAlpha(c), 255);
        }
}
