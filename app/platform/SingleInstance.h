#pragma once

#include <QLockFile>
#include <QString>

namespace skaki {

// Keeps a second copy of the program from running: a lock file in the user's
// runtime folder, held for as long as the object lives. Only a running copy
// counts: it holds the lock file open and locked, so a lock file that no
// process holds (left by a copy that crashed, emptied, damaged, written by
// something else, unreadable) is taken over, however it reads; its age alone
// never makes it stale, however long the running copy has run.
class SingleInstance {
public:
    // fileName: the lock file's name in the runtime folder ("skaki.lock").
    explicit SingleInstance(const QString& fileName);
    ~SingleInstance();

    // Takes the lock; false only when another running copy holds it. When
    // the lock cannot be taken for another reason (a runtime folder that may
    // not be written) it is true and problem() says what went wrong.
    bool isOnlyCopy();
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
    enum class TakeOver { Taken, HeldByRunningCopy, NotPermitted, Failed };
    TakeOver takeOverUnheldLock();

    QString m_path;
    QLockFile m_lock;
    QString m_problem;
};

} // namespace skaki
