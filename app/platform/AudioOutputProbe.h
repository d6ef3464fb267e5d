#pragma once

#include <QObject>

#include <memory>

class QTimer;

namespace skaki {

// Whether the machine has an audio output at all, asked of Qt Multimedia on a
// thread of its own: the first question goes to the sound server, and one
// that accepts the connection and never answers would hold the caller for
// good. The GUI thread only ever waits for the answer with a deadline. When
// the answer is that there is none, it is said once on standard error.
class AudioOutputProbe : public QObject {
    Q_OBJECT
public:
    enum class Answer { Pending, Present, Absent };

    // The program's probe: the sound system is one per process, and so is
    // its answer. Asking starts with the first start() or waitFor().
    static AudioOutputProbe* shared();

    explicit AudioOutputProbe(QObject* parent = nullptr);
    ~AudioOutputProbe() override;

    // Starts asking, once; returns at once.
    void start();
    Answer answer() const;
    // Starts asking and waits at most ms for the answer; painting and timers
    // go on meanwhile, clicks and keys wait.
    Answer waitFor(int ms);

    // The line the program says when there is no audio output.
    static QString noOutputText();

signals:
    // Once, in the GUI thread, when the answer has come.
    void answered(bool present);

private:
    void collect();

    struct State;
    std::shared_ptr<State> m_state;
    bool m_started = false;
    bool m_told = false;
    QTimer* m_poll;
};

} // namespace skaki
