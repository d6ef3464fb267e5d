// The game clocks' stopwatch and the seven-segment digits.

#include "app/widgets/Chronometer.h"
#include "app/widgets/DigitBox.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace skaki;

using namespace std::chrono_literals;

namespace {

// A steady clock moved by hand.
struct FakeClock {
    Chronometer::Clock::time_point now{std::chrono::hours(1000)};
    Chronometer::TimeSource Source() {
        return [this] { return now; };
    }
};

} // namespace

TEST(Chronometer, AccumulatesOnlyWhileRunning) {
    FakeClock clock;
    Chronometer c(clock.Source());
    EXPECT_FALSE(c.isRunning());
    EXPECT_DOUBLE_EQ(c.elapsed(), 0.0);

    c.start();
    clock.now += 10s;
    EXPECT_DOUBLE_EQ(c.elapsed(), 10.0); // read while running
    clock.now += 2500ms;
    c.stop();
    clock.now += 100s; // stopped: not counted
    EXPECT_DOUBLE_EQ(c.elapsed(), 12.5);

    c.start();
    clock.now += 1s;
    c.start(); // already running: keeps the first start
    clock.now += 1s;
    c.stop();
    c.stop(); // already stopped: adds nothing
    EXPECT_DOUBLE_EQ(c.elapsed(), 14.5);

    c.reset();
    EXPECT_FALSE(c.isRunning());
    EXPECT_DOUBLE_EQ(c.elapsed(), 0.0);
}

TEST(Chronometer, ResetWhileRunningStops) {
    FakeClock clock;
    Chronometer c(clock.Source());
    c.start();
    clock.now += 5s;
    c.reset();
    clock.now += 5s;
    EXPECT_DOUBLE_EQ(c.elapsed(), 0.0);
    c.start();
    clock.now += 3s;
    EXPECT_DOUBLE_EQ(c.elapsed(), 3.0);
}

TEST(Chronometer, DefaultSourceIsMonotonic) {
    // Measured on a steady clock, so setting the system clock, a change to
    // summer time or midnight can neither add nor take away time.
    static_assert(Chronometer::Clock::is_steady);
    Chronometer c;
    c.start();
    const double a = c.elapsed();
    const double b = c.elapsed();
    EXPECT_GE(a, 0.0);
    EXPECT_GE(b, a);
}

TEST(Chronometer, TimeTextTable) {
    const struct {
        double seconds;
        const char* text;
    } rows[] = {
        {0.0, "00:00:00.00"},
        {1.0, "00:00:01.00"},
        {3725.5, "01:02:05.50"},
        {59.999, "00:00:59.99"}, // never rounds up into a 60th second
        {0.29, "00:00:00.29"},
        {86400.0 + 20.0, "24:00:20.00"},
        {99 * 3600.0 + 59 * 60 + 59, "99:59:59.00"},
        {100 * 3600.0, "99:59:59.99"}, // clamps at the largest time the displays show
        {1e30, "99:59:59.99"},
        {-5.0, "00:00:00.00"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Chronometer::timeText(r.seconds).toStdString(), r.text) << r.seconds;
}

TEST(Chronometer, TimeTextOfRunningClock) {
    FakeClock clock;
    Chronometer c(clock.Source());
    c.start();
    clock.now += 1h + 2min + 5s;
    EXPECT_EQ(c.timeText().left(8), "01:02:05");
}

namespace {

QImage render(DigitBox& box) {
    return box.grab().toImage();
}

// The centre of segment s (a…g) of digit i, in the box's pixels.
QPoint SegmentCentre(int i, int s) {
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
    for (const auto& r : rows) {
        box.setValue(r.value);
        EXPECT_EQ(box.shown(), r.value); // Delay −1: at once
        const QImage img = render(box);
        const int digits[2] = {r.tens, r.units};
        for (int i = 0; i < 2; ++i) {
            const unsigned lit = DigitBox::segmentsOf(digits[i]);
            for (int s = 0; s < 7; ++s) {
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
    for (int i = 0; i < 200 && box.shown() != 3; ++i)
        QTest::qWait(5);
    EXPECT_EQ(box.shown(), 3u);
    box.setDelay(-1);
    box.setValue(0);
    EXPECT_EQ(box.shown(), 0u);
}
