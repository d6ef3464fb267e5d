#pragma once
// A stopwatch that accumulates the time it has run, for the game clocks.

#include <QString>

#include <chrono>
#include <functional>

class TChronometer {
public:
    using Clock = std::chrono::steady_clock;
    // Where "now" comes from; tests pass a clock they move by hand.
    using TimeSource = std::function<Clock::time_point()>;

    // Longest time the text can show: 99:59:59.99.
    static constexpr double MaxTextSeconds = 99 * 3600.0 + 59 * 60.0 + 59.99;

    explicit TChronometer(TimeSource now = {});

    void Reset(); // stopped, nothing accumulated
    void Start(); // no effect while running
    void Stop();  // adds the running interval; no effect while stopped
    bool Running() const { return FRunning; }

    // Accumulated seconds plus, while running, the seconds since Start.
    double Elapsed() const;

    // "HH:MM:SS.hh" of Elapsed().
    QString TimeText() const { return TimeText(Elapsed()); }
    // "HH:MM:SS.hh" of any number of seconds. Clamps to 00:00:00.00 below and
    // to 99:59:59.99 above, so the first eight characters are always HH:MM:SS.
    static QString TimeText(double seconds);

private:
    double SinceStart() const;

    TimeSource FNow;
    bool FRunning = false;
    Clock::time_point FStartedAt{};
    double FAccumulated = 0.0;
};
