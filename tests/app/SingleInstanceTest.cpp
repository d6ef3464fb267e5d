// Only one copy of the program runs: the lock itself, two real processes on a
// private runtime folder, the recovery after a copy that was killed, and lock
// files that no running copy holds.

#include "app/platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <vector>

#include <unistd.h>

using namespace skaki;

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

// Lock files that no running copy holds, each of a kind that once kept every
// later start out. The file's mode comes last: 0 makes it unreadable.
struct DamagedLock {
    const char* kind;
    QByteArray bytes;
    QFile::Permissions mode;
};

std::vector<DamagedLock> DamagedLocks() {
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner;
    // The lock file's own form, naming a process that runs but holds nothing
    // (this test) under the program's name.
    const QByteArray unheld = QByteArray::number(QCoreApplication::applicationPid()) + "\nskaki\n" +
                              QSysInfo::machineHostName().toUtf8() + "\n";
    return {
        {"empty", {}, readWrite},
        {"damaged", QByteArray("\x89\x00\xff\xfe garbage\n", 14), readWrite},
        {"foreign", "[Desktop Entry]\nName=something else\n", readWrite},
        {"names a live process that holds nothing", unheld, readWrite},
        {"unreadable", "12345\nskaki\n", {}},
    };
}

void WriteLock(const QString& path, const DamagedLock& lock) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(lock.bytes), lock.bytes.size());
    f.close();
    ASSERT_TRUE(f.setPermissions(lock.mode));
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

TEST(SingleInstance, ALockFileNoRunningCopyHoldsIsTakenOverWhateverItHolds) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString path = QDir(runtime.path()).filePath(QStringLiteral("test.lock"));
    for (const DamagedLock& lock : DamagedLocks()) {
        SCOPED_TRACE(lock.kind);
        WriteLock(path, lock);
        SingleInstance instance(QStringLiteral("test.lock"));
        EXPECT_TRUE(instance.isOnlyCopy());
        EXPECT_EQ(instance.problem(), QString());
        EXPECT_TRUE(WaitForLockOf(path, QCoreApplication::applicationPid(), 1000));
        // Taken over, it keeps the next start out like any lock of a running copy.
        SingleInstance second(QStringLiteral("test.lock"));
        EXPECT_FALSE(second.isOnlyCopy());
        EXPECT_EQ(second.problem(), QString());
    }
    qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(SingleInstance, TheProgramStartsOverEveryKindOfDamagedLock) {
    for (const DamagedLock& lock : DamagedLocks()) {
        SCOPED_TRACE(lock.kind);
        QTemporaryDir runtime;
        ASSERT_TRUE(runtime.isValid());
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString path = QDir(runtime.path()).filePath(QStringLiteral("skaki.lock"));
        WriteLock(path, lock);
        Program program(runtime.path());
        ASSERT_TRUE(program.process.waitForStarted(10000));
        EXPECT_TRUE(WaitForLockOf(path, program.process.processId(), 30000));
        EXPECT_EQ(program.process.state(), QProcess::Running);
        EXPECT_TRUE(program.process.readAllStandardOutput().isEmpty()) << "no box";
    }
}

// The runtime folder mounted read-only in a private mount namespace, as Qt
// would mend a folder whose mode alone forbids writing.
TEST(SingleInstance, ARuntimeFolderThatCannotBeWrittenIsReportedAndTheProgramStarts) {
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty() || QProcess::execute(unshare, {"-rm", "true"}) != 0)
        GTEST_SKIP() << "no private mount namespace here";
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess program;
    program.setProcessEnvironment(Environment(runtime.path()));
    program.start(unshare, {"-rm", "sh", "-c",
                            "mount --bind \"$0\" \"$0\" && mount -o remount,bind,ro \"$0\" && "
                            "exec \"$1\"",
                            runtime.path(), QStringLiteral(SKAKI_EXE)});
    ASSERT_TRUE(program.waitForStarted(10000));
    QElapsedTimer timer;
    timer.start();
    QByteArray said;
    while (!said.contains("ξεκινά") && timer.elapsed() < 30000 &&
           program.state() == QProcess::Running) {
        program.waitForReadyRead(200);
        said += program.readAllStandardOutput();
    }
    const QString lock = QDir(runtime.path()).filePath(QStringLiteral("skaki.lock"));
    EXPECT_EQ(QString::fromUtf8(said),
              QStringLiteral("Σκάκι\nΤο αρχείο κλειδώματος \"%1\" δεν ήταν δυνατό να γραφτεί: δεν "
                             "έχετε δικαίωμα εγγραφής στον φάκελο \"%2\".\nΤο πρόγραμμα ξεκινά "
                             "χωρίς να ελέγξει αν τρέχει ήδη.\n")
                  .arg(lock, runtime.path()));
    EXPECT_FALSE(program.waitForFinished(1000)) << "the program goes on";
    program.kill();
    program.waitForFinished(10000);
}
