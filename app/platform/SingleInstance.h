#pragma once

#include <QString>

namespace skaki {

// Keeps a second copy of the program from running: a lock file in a folder
// of the user's own (PrivateRuntimeFolder), held under an exclusive lock for
// as long as the object lives. Only a running copy counts: a lock file that
// no process holds (left by a copy that crashed, emptied, damaged, written
// by something else, unreadable) is taken over, however it reads, and
// anything there that is no regular file (a FIFO, a folder, a link) is
// removed first; its age alone never makes it stale.
class SingleInstance {
public:
    // fileName: the lock file's name in the private folder ("skaki.lock").
    explicit SingleInstance(const QString& fileName);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock; false only when another running copy holds it. When
    // the lock cannot be taken for another reason (no private folder, one
    // that may not be written) it is true and problem() says what went wrong.
    bool isOnlyCopy();
    // Empty when there is no private folder for it.
    QString lockFilePath() const { return m_path; }
    // Why the lock could not be taken, in Greek; empty when it was taken or
    // another copy holds it.
    QString problem() const { return m_problem; }

    // The box a second start shows before it ends.
    static void showAlreadyRunning();
    // The box a start shows that could not take the lock (problem()) and
    // goes on without it.
    void showProblem() const;

private:
    enum class Taken { Yes, HeldByRunningCopy, Failed };
    Taken take(int& error);

    QString m_path;
    int m_fd = -1;
    QString m_problem;
};

} // namespace skaki
