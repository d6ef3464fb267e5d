#include "game/Chronometer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace skaki {

Chronometer::Chronometer(TimeSource now)
    : m_now(now ? std::move(now) : TimeSource([] { return Clock::now(); })) {}

void Chronometer::reset() {
    m_running = false;
    m_accumulated = 0.0;
}

void Chronometer::start() {
    if (m_running) return;
    m_startedAt = m_now();
    m_running = true;
}

void Chronometer::stop() {
    if (!m_running) return;
    m_accumulated += sinceStart();
    m_running = false;
}

void Chronometer::setElapsed(double seconds) {
    m_accumulated = seconds > 0.0 ? seconds : 0.0;
    if (m_running) m_startedAt = m_now();
}

double Chronometer::elapsed() const {
    return m_running ? m_accumulated + sinceStart() : m_accumulated;
}

// A monotonic clock: midnight, daylight-saving changes and a user setting the
// system clock never make an interval shorter or longer than it was.
double Chronometer::sinceStart() const {
    const double s = std::chrono::duration<double>(m_now() - m_startedAt).count();
    return s > 0.0 ? s : 0.0;
}

std::string Chronometer::countdownText(std::int64_t ms) {
    if (ms < 0) ms = 0;
    char text[32]; // room for any long long, which GCC checks under the sanitizers
    if (ms < 10000) {
        const long long tenths = (ms + 99) / 100;
        std::snprintf(text, sizeof text, "00:00:%02lld.%lld", tenths / 10, tenths % 10);
        return text;
    }
    const long long total = std::min<long long>((ms + 999) / 1000, 99LL * 3600 + 59 * 60 + 59);
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total % 3600 / 60,
                  total % 60);
    return text;
}

std::string Chronometer::timeText(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0; // also NaN
    if (seconds > MaxTextSeconds) seconds = MaxTextSeconds;
    // Work in whole hundredths so 59.999 never prints as 59:60.
    const long long hundredths = static_cast<long long>(std::floor(seconds * 100.0 + 1e-6));
    const long long total = hundredths / 100;
    const int h = static_cast<int>(total / 3600);
    const int m = static_cast<int>(total % 3600 / 60);
    const int s = static_cast<int>(total % 60);
    const int c = static_cast<int>(hundredths % 100);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", h, m, s, c);
    return text;
}

} // namespace skaki
