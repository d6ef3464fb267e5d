#pragma once

#include <QLockFile>
#include <QString>

// Keeps a second copy of the program from running: a lock file in the user's
// runtime folder, held for as long as the object lives. A lock left behind by
// a copy that crashed names a process that no longer runs and is taken over;
// its age alone never makes it stale, however long the running copy has run.
class SingleInstance {
public:
    // fileName: the lock file's name in the runtime folder ("skaki.lock").
    explicit SingleInstance(const QString& fileName);

    // Takes the lock; false when another running copy holds it.
    bool isOnlyCopy();
    QString lockFilePath() const { return m_path; }

    // The box a second start shows before it ends.
    static void showAlreadyRunning();

private:
    QString m_path;
    QLockFile m_lock;
};
