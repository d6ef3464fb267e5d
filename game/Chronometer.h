#pragma once
// A stopwatch that accumulates the time it has run, for the game clocks.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace skaki {

class Chronometer {
public:
    using Clock = std::chrono::steady_clock;
    // Where "now" comes from; tests pass a clock they move by hand.
    using TimeSource = std::function<Clock::time_point()>;

    // Longest time the text can show: 99:59:59.99.
    static constexpr double MaxTextSeconds = 99 * 3600.0 + 59 * 60.0 + 59.99;

    explicit Chronometer(TimeSource now = {});

    void reset(); // stopped, nothing accumulated
    void start(); // no effect while running
    void stop();  // adds the running interval; no effect while stopped
    bool isRunning() const { return m_running; }
    // Sets the time run so far, as when a position of the game is returned
    // to; a running clock goes on from it.
    void setElapsed(double seconds);

    // Accumulated seconds plus, while running, the seconds since Start.
    double elapsed() const;

    // "HH:MM:SS.hh" of elapsed().
    std::string timeText() const { return timeText(elapsed()); }
    // "HH:MM:SS.hh" of any number of seconds. Clamps to 00:00:00.00 below and
    // to 99:59:59.99 above, so the first eight characters are always HH:MM:SS.
    static std::string timeText(double seconds);
    // A clock counting down: "HH:MM:SS", and under ten seconds with tenths,
    // "00:00:09.3"; nothing below zero. The seconds are rounded up, so a
    // clock shows 00:00:00 only once its time is gone.
    static std::string countdownText(std::int64_t ms);

private:
    double sinceStart() const;

    TimeSource m_now;
    bool m_running = false;
    Clock::time_point m_startedAt{};
    double m_accumulated = 0.0;
};

} // namespace skaki
