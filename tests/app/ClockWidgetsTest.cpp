// The seven-segment digits of the clock displays.

#include "app/widgets/DigitBox.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace skaki;

namespace {

// Checks the digit display by its painted pixels: a DigitBox gets colours and a value, is grabbed
// as an image and sampled at each segment's centre against the bits of segmentsOf. The delayed
// count is followed through shown(), which lags behind value() until both agree.
QImage render(DigitBox& box) {
    return box.grab().toImage();
}

// The centre of segment s (a…g) of digit i, in the box's pixels.
QPoint SegmentCentre(int i, int s) {
    // For digit 0 this gives l = 3, r = 11 and mid = 7, so segment a is sampled at (7, 2).
    const int l = 1 + DigitBox::DigitWidth * i + 2, r = l + 8, mid = (l + r) / 2;
    const QPoint centres[7] = {{mid, 2}, {r, 7}, {r, 17}, {mid, 22}, {l, 17}, {l, 7}, {mid, 12}};
    return centres[s];
}

} // namespace

TEST(DigitBox, SizeFollowsDigits) {
    DigitBox box;
    EXPECT_EQ(box.size(), QSize(28, 25)); // two digits by default
    box.setDigits(4);
    EXPECT_EQ(box.size(), QSize(13 * 4 + 2, 25));
    box.setDigits(1);
    EXPECT_EQ(box.size(), QSize(15, 25));
}

TEST(DigitBox, LitSegmentsShowTheDigitsWithLeadingZeros) {
    DigitBox box;
    box.setLitColor(QColor(64, 0, 0));
    box.setBackColor(Qt::white);
    const struct {
        unsigned value;
        int tens, units;
    } rows[] = {{5, 0, 5}, {0, 0, 0}, {18, 1, 8}, {47, 4, 7}, {99, 9, 9}, {123, 2, 3}};
    // A value too large for the box keeps its last digits: 123 shows as 23, though shown() still
    // returns 123.
    for (const auto& r : rows) {
        box.setValue(r.value);
        EXPECT_EQ(box.shown(), r.value); // Delay −1: at once
        const QImage img = render(box);
        const int digits[2] = {r.tens, r.units};
        for (int i = 0; i < 2; ++i) {
            const unsigned lit = DigitBox::segmentsOf(digits[i]);
            for (int s = 0; s < 7; ++s) {
                // Bit s of the mask belongs to segment s, bit 0 being a.
                const QColor want = (lit >> s & 1) ? QColor(64, 0, 0) : QColor(Qt::white);
                EXPECT_EQ(img.pixelColor(SegmentCentre(i, s)), want)
                    << "value " << r.value << " digit " << i << " segment " << s;
            }
        }
        EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white)); // background
    }
}

TEST(DigitBox, DelayCountsTowardsTheValue) {
    DigitBox box;
    box.setDelay(1);
    box.setValue(3);
    EXPECT_EQ(box.value(), 3u);
    EXPECT_LT(box.shown(), 3u);
    // qWait runs the event loop, without which no timer could advance the count; 200 rounds of 5
    // ms bound the wait.
    for (int i = 0; i < 200 && box.shown() != 3; ++i)
        QTest::qWait(5);
    EXPECT_EQ(box.shown(), 3u);
    box.setDelay(-1);
    box.setValue(0);
    EXPECT_EQ(box.shown(), 0u);
}
