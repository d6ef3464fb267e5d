#include "app/platform/AudioOutputProbe.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace skaki {

// Shared with the asking thread, which may outlive the probe (and the
// program's windows) when the sound server never answers.
struct AudioOutputProbe::State {
    std::atomic<Answer> answer{Answer::Pending};
};

namespace {
constexpr int PollMs = 20;
} // namespace

AudioOutputProbe* AudioOutputProbe::shared() {
    static AudioOutputProbe* probe = new AudioOutputProbe(QCoreApplication::instance());
    return probe;
}

AudioOutputProbe::AudioOutputProbe(QObject* parent)
    : QObject(parent), m_state(std::make_shared<State>()), m_poll(new QTimer(this)) {
    m_poll->setInterval(PollMs);
    connect(m_poll, &QTimer::timeout, this, &AudioOutputProbe::collect);
}

AudioOutputProbe::~AudioOutputProbe() = default;

void AudioOutputProbe::start() {
    if (m_started) return;
    m_started = true;
    // Without a parent and never waited for: a thread stuck on a silent
    // server must not hold up the program's end. It touches nothing of the
    // probe's but the shared state.
    QThread* asking = QThread::create([state = m_state] {
        const bool present = !QMediaDevices::audioOutputs().isEmpty();
        state->answer = present ? Answer::Present : Answer::Absent;
    });
    connect(asking, &QThread::finished, asking, &QObject::deleteLater);
    asking->start();
    m_poll->start();
}

AudioOutputProbe::Answer AudioOutputProbe::answer() const {
    return m_state->answer;
}

void AudioOutputProbe::collect() {
    const Answer a = answer();
    if (a == Answer::Pending || m_told) return;
    m_told = true;
    m_poll->stop();
    if (a == Answer::Absent) {
        std::fprintf(stderr, "%s\n", noOutputText().toUtf8().constData());
        std::fflush(stderr);
    }
    emit answered(a == Answer::Present);
}

AudioOutputProbe::Answer AudioOutputProbe::waitFor(int ms) {
    start();
    if (answer() == Answer::Pending && ms > 0) {
        // The probe's own poll ends the wait once the answer is in.
        QEventLoop loop;
        connect(this, &AudioOutputProbe::answered, &loop, &QEventLoop::quit);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    collect();
    return answer();
}

QString AudioOutputProbe::noOutputText() {
    return QStringLiteral("Δεν βρέθηκε έξοδος ήχου: οι ήχοι του παιχνιδιού δεν θα ακούγονται.");
}

} // namespace skaki
