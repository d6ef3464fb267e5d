// Only one copy of the program runs: the lock itself, two real processes on a
// private runtime folder, and the recovery after a copy that was killed.

#include "SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QProcessEnvironment Environment(const QString& runtimeDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SKAKI_DISMISS_BOXES"), QStringLiteral("1"));
    return env;
}

// Waits until the file holds the process id as its first line.
bool WaitForLockOf(const QString& path, qint64 pid, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readLine().trimmed().toLongLong() == pid) return true;
        QThread::msleep(20);
    }
    return false;
}

struct Program {
    QProcess process;
    explicit Program(const QString& runtimeDir) {
        process.setProcessEnvironment(Environment(runtimeDir));
        process.start(QStringLiteral(SKAKI_EXE), {});
    }
    ~Program() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(10000);
        }
    }
};

} // namespace

TEST(SingleInstance, TheLockInTheRuntimeFolderIsHeldWhileItsHolderLives) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    {
        SingleInstance first(QStringLiteral("test.lock"));
        EXPECT_EQ(first.lockFilePath(), QDir(runtime.path()).filePath(QStringLiteral("test.lock")));
        ASSERT_TRUE(first.isOnlyCopy());
        EXPECT_TRUE(first.isOnlyCopy()) << "asked again, the holder keeps its lock";
        SingleInstance second(QStringLiteral("test.lock"));
        EXPECT_FALSE(second.isOnlyCopy());
    }
    SingleInstance afterwards(QStringLiteral("test.lock"));
    EXPECT_TRUE(afterwards.isOnlyCopy()) << "the lock goes with its holder";
    qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(SingleInstance, SecondStartShowsTheBoxAndEndsLeavingTheFirstAlone) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString lock = QDir(runtime.path()).filePath(QStringLiteral("skaki.lock"));

    Program first(runtime.path());
    ASSERT_TRUE(first.process.waitForStarted(10000));
    ASSERT_TRUE(WaitForLockOf(lock, first.process.processId(), 30000));

    Program second(runtime.path());
    ASSERT_TRUE(second.process.waitForFinished(30000));
    EXPECT_EQ(second.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(second.process.readAllStandardOutput()),
              QStringLiteral("Το πρόγραμμα τρέχει ήδη\nΤο σκάκι βρίσκεται ήδη σε λειτουργία.\n"));
    EXPECT_EQ(first.process.state(), QProcess::Running);
    EXPECT_TRUE(WaitForLockOf(lock, first.process.processId(), 1000))
        << "the lock stays the first's";

    // A copy that is killed leaves its lock behind; the next start takes it.
    first.process.kill();
    ASSERT_TRUE(first.process.waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(lock));
    Program third(runtime.path());
    ASSERT_TRUE(third.process.waitForStarted(10000));
    EXPECT_TRUE(WaitForLockOf(lock, third.process.processId(), 30000));
    EXPECT_EQ(third.process.state(), QProcess::Running);
    EXPECT_TRUE(third.process.readAllStandardOutput().isEmpty()) << "no box for a stale lock";
}
