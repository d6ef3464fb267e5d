// The digital clock window: layout, colours and the times it shows.

#include "app/windows/DigitalClockWindow.h"
#include "app/widgets/DigitBox.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace skaki;

// Positions are pinned to the pixel, so moving a box in the window means changing the tables here
// too. The form is never shown; its geometry, fonts and colours must be in place once it is built.
TEST(DigitalClockWindow, Layout) {
    DigitalClockWindow form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ψηφιακό ρολόι"));
    EXPECT_EQ(form.size(), QSize(252, 49));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt's window types share bits, so a plain test against Qt::Tool would also pass for a dialog.
    // Masking out the type and comparing it whole tells them apart.
    EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);

    // Boxes are 28 wide and step by 36, which leaves 8 pixels for a colon: 12 + 28 = 40, and the
    // next box starts at 48. White's last box ends at 84 + 28 = 112 and black's first starts at
    // 138.
    const struct {
        DigitBox* box;
        int x;
        QColor lit, back;
    } boxes[] = {
        {form.whiteHours, 12, Qt::white, Qt::black},
        {form.whiteMinutes, 48, Qt::white, Qt::black},
        {form.whiteSeconds, 84, Qt::white, Qt::black},
        {form.blackHours, 138, {64, 0, 0}, Qt::white},
        {form.blackMinutes, 174, {64, 0, 0}, Qt::white},
        {form.blackSeconds, 210, {64, 0, 0}, Qt::white},
    };
    for (const auto& b : boxes) {
        EXPECT_EQ(b.box->geometry(), QRect(b.x, 12, 28, 25)) << b.x;
        EXPECT_EQ(b.box->digits(), 2);
        EXPECT_EQ(b.box->delay(), -1);
        EXPECT_EQ(b.box->litColor(), b.lit) << b.x;
        EXPECT_EQ(b.box->backColor(), b.back) << b.x;
    }
    // Each colon starts where the box before it ends: 12 + 28 = 40, 48 + 28 = 76, 138 + 28 = 166
    // and 174 + 28 = 202.
    const struct {
        QLabel* label;
        int x;
        QColor colour;
    } colons[] = {{form.whiteColon1, 40, Qt::white},
                  {form.whiteColon2, 76, Qt::white},
                  {form.blackColon1, 166, Qt::black},
                  {form.blackColon2, 202, Qt::black}};
    for (const auto& c : colons) {
        EXPECT_EQ(c.label->text(), ":");
        EXPECT_EQ(c.label->pos(), QPoint(c.x, 12));
        EXPECT_TRUE(c.label->font().bold());
        EXPECT_EQ(c.label->font().pixelSize(), 21);
        EXPECT_EQ(c.label->palette().color(QPalette::WindowText), c.colour);
    }

    // The two rounded frames: black inside white's, white inside black's,
    // the window's own colour between and around them.
    const QImage img = form.grab().toImage();
    // Row 24 is the middle of the 49 rows, away from the rounded corners. Column 8 lies between
    // the outline at 6 and the first box at 12.
    EXPECT_EQ(img.pixelColor(8, 24), QColor(Qt::black)); // inside white's frame, left of the boxes
    EXPECT_EQ(img.pixelColor(6, 24), QColor(Qt::white)); // white's frame outline
    EXPECT_EQ(img.pixelColor(133, 24), QColor(Qt::white)); // inside black's frame
    EXPECT_EQ(img.pixelColor(130, 24), QColor(Qt::black)); // black's frame outline
    EXPECT_EQ(img.pixelColor(125, 24), form.palette().color(QPalette::Window));
    // Column 6 carries white's outline halfway down, so a square corner there would show white at
    // this height too.
    EXPECT_NE(img.pixelColor(6, 6), QColor(Qt::white)); // corners are rounded
}

TEST(DigitalClockWindow, ShowTimesSplitsTheClockTexts) {
    DigitalClockWindow form;
    // The fraction must be dropped: "05.50" has to give 5 seconds, neither 50 nor 6.
    form.showTimes(QStringLiteral("01:02:05.50"), QStringLiteral("00:00:00"));
    EXPECT_EQ(form.whiteHours->value(), 1u);
    EXPECT_EQ(form.whiteMinutes->value(), 2u);
    EXPECT_EQ(form.whiteSeconds->value(), 5u);
    EXPECT_EQ(form.blackHours->value(), 0u);
    EXPECT_EQ(form.blackMinutes->value(), 0u);
    EXPECT_EQ(form.blackSeconds->value(), 0u);

    // 99 is the largest value that two digits can show.
    form.showTimes(QStringLiteral("99:59:59"), QStringLiteral("12:34:56"));
    EXPECT_EQ(form.whiteHours->value(), 99u);
    EXPECT_EQ(form.blackHours->value(), 12u);
    EXPECT_EQ(form.blackMinutes->value(), 34u);
    EXPECT_EQ(form.blackSeconds->value(), 56u);

    // A text that is no clock time shows zeros rather than stale digits.
    form.showTimes(QString(), QStringLiteral("ab:cd"));
    // The call before left 99 and 12 in the hour boxes, so zeros here prove that they were reset.
    EXPECT_EQ(form.whiteHours->value(), 0u);
    EXPECT_EQ(form.whiteSeconds->value(), 0u);
    EXPECT_EQ(form.blackHours->value(), 0u);
}

TEST(DigitalClockWindow, ClosingRemovesTheMenuTick) {
    DigitalClockWindow form;
    QAction digital(QStringLiteral("Ρολόι"));
    digital.setCheckable(true);
    digital.setChecked(true);
    form.setMenuItem(&digital);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.close();
    EXPECT_FALSE(form.isVisible());
    // The test does not touch the action after handing it over, so the tick can only have been
    // cleared by the window's closing.
    EXPECT_FALSE(digital.isChecked());
}
