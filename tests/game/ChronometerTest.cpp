// The game clocks' stopwatch: time only while running, from an injected
// time source, and its text.

#include "game/Chronometer.h"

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
        EXPECT_EQ(Chronometer::timeText(r.seconds), r.text) << r.seconds;
}

TEST(Chronometer, TimeTextOfRunningClock) {
    FakeClock clock;
    Chronometer c(clock.Source());
    c.start();
    clock.now += 1h + 2min + 5s;
    EXPECT_EQ(c.timeText().substr(0, 8), "01:02:05");
}
