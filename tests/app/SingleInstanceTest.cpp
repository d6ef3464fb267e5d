// Only one copy of the program runs: the lock itself, two real processes on a
// private runtime folder, the recovery after a copy that was killed, lock
// files that no running copy holds, and folders other users may write.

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

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace skaki;

namespace {

// Starts from the test's own environment, so that the child still finds its libraries, and
// replaces three variables. No one can click a box away in a child process; the tests read the
// texts of the boxes from its standard output instead.
QProcessEnvironment Environment(const QString& runtimeDir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SKAKI_DISMISS_BOXES"), QStringLiteral("1"));
    return env;
}

// The program's own folder in a runtime folder, where its lock lies.
QString Private(const QString& runtimeDir) {
    QDir(runtimeDir).mkdir(QStringLiteral("skaki"));
    QFile::setPermissions(runtimeDir + QStringLiteral("/skaki"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return runtimeDir + QStringLiteral("/skaki");
}

// Waits until the file holds the process id as its first line.
bool WaitForLockOf(const QString& path, qint64 pid, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QFile f(path);
        // Opened anew on each round, as the file may not exist yet or may be replaced meanwhile.
        // Text that is no number converts to 0, which matches no child's id.
        if (f.open(QIODevice::ReadOnly) && f.readLine().trimmed().toLongLong() == pid) return true;
        QThread::msleep(20);
    }
    return false;
}

// Lock files that no running copy holds, each of a kind that once kept every
// later start out. The file's mode comes last: 0 makes it unreadable.
struct DamagedLock {
    enum Object { File, Fifo, Folder, LinkLoop };
    const char* kind;
    QByteArray bytes;
    QFile::Permissions mode;
    Object object = File;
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
        // Objects that once made a start wait forever or say a copy runs.
        {"a FIFO", {}, {}, DamagedLock::Fifo},
        {"a folder", {}, {}, DamagedLock::Folder},
        {"a link to itself", {}, {}, DamagedLock::LinkLoop},
    };
}

void WriteLock(const QString& path, const DamagedLock& lock) {
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    ::rmdir(name.constData());
    switch (lock.object) {
    case DamagedLock::Fifo:
        ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
        return;
    case DamagedLock::Folder:
        ASSERT_EQ(::mkdir(name.constData(), 0700), 0);
        return;
    case DamagedLock::LinkLoop:
        ASSERT_EQ(::symlink(name.constData(), name.constData()), 0);
        return;
    case DamagedLock::File:
        break;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(lock.bytes), lock.bytes.size());
    f.close();
    ASSERT_TRUE(f.setPermissions(lock.mode));
}

struct Program {
    QProcess process;
    explicit Program(const QString& runtimeDir) {
        // Has to precede start(); a running process keeps the environment it was given.
        process.setProcessEnvironment(Environment(runtimeDir));
        process.start(QStringLiteral(SKAKI_EXE), {});
    }
    // A started copy does not end by itself, so it is killed here, also when an assert leaves the
    // test early. Declare a Program after its QTemporaryDir: it is then destroyed first, before
    // its folder is removed.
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
        EXPECT_EQ(first.lockFilePath(), runtime.path() + QStringLiteral("/skaki/test.lock"));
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
    const QString lock = QDir(Private(runtime.path())).filePath(QStringLiteral("skaki.lock"));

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
    const QString path = QDir(Private(runtime.path())).filePath(QStringLiteral("test.lock"));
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
        const QString path = QDir(Private(runtime.path())).filePath(QStringLiteral("skaki.lock"));
        WriteLock(path, lock);
        Program program(runtime.path());
        ASSERT_TRUE(program.process.waitForStarted(10000));
        EXPECT_TRUE(WaitForLockOf(path, program.process.processId(), 30000));
        EXPECT_EQ(program.process.state(), QProcess::Running);
        EXPECT_TRUE(program.process.readAllStandardOutput().isEmpty()) << "no box";
    }
}

// The runtime folder, and the cache folder inside it, mounted read-only in
// a private mount namespace: no private folder can be had.
TEST(SingleInstance, WithoutAPrivateFolderTheProgramSaysSoAndStarts) {
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty() || QProcess::execute(unshare, {"-rm", "true"}) != 0)
        GTEST_SKIP() << "no private mount namespace here";
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QDir(runtime.path()).mkdir(QStringLiteral("cache")));
    QProcess program;
    QProcessEnvironment env = Environment(runtime.path());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), runtime.path() + QStringLiteral("/cache"));
    program.setProcessEnvironment(env);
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
    EXPECT_EQ(QString::fromUtf8(said),
              QStringLiteral("Σκάκι\nΔεν βρέθηκε φάκελος που να ανήκει μόνο σε εσάς για το "
                             "αρχείο κλειδώματος (\"%1/skaki\", \"%1/cache/skaki-runtime\").\n"
                             "Το πρόγραμμα ξεκινά χωρίς να ελέγξει αν τρέχει ήδη.\n")
                  .arg(runtime.path()));
    EXPECT_FALSE(program.waitForFinished(1000)) << "the program goes on";
    program.kill();
    program.waitForFinished(10000);
}

// Started without XDG_RUNTIME_DIR (su, cron), the program once fell back to
// the shared temporary folder, where another user listened on its socket
// and held its lock. He is "nobody" here, which only root can become.
TEST(SingleInstance, AnotherUsersSocketAndLockInTheSharedFolderAreNeverUsed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as a second user here";
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "no user nobody";
    const uid_t attackerUid = nobody->pw_uid;
    const gid_t attackerGid = nobody->pw_gid;
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString shared = work.filePath(QStringLiteral("tmp"));
    const QString home = work.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(home));
    ASSERT_EQ(::chmod(QFile::encodeName(work.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0700), 0);
    const QString letter = QDir(home).filePath(QStringLiteral("private-letter-to-bank.pgn"));
    {
        QFile f(letter);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1. e4 e5 *\n");
    }
    // Every name the old fallback used, planted before the victim starts.
    const QByteArray plantedFolder = QFile::encodeName(shared + QStringLiteral("/runtime-root"));
    const QByteArray lock = QFile::encodeName(shared + QStringLiteral("/skaki.lock"));
    const QByteArray socketPath = QFile::encodeName(shared + QStringLiteral("/skaki.files"));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(std::size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), std::size_t(socketPath.size()));
    int heard[2];
    ASSERT_EQ(::pipe2(heard, O_CLOEXEC), 0);
    const pid_t attacker = ::fork();
    ASSERT_GE(attacker, 0);
    if (attacker == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(attackerGid) != 0 ||
            ::setuid(attackerUid) != 0)
            ::_exit(2);
        ::mkdir(plantedFolder.constData(), 0700);
        const int held = ::open(lock.constData(), O_RDWR | O_CREAT, 0644);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (held < 0 || ::flock(held, LOCK_EX) != 0 || listener < 0 ||
            ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::chmod(socketPath.constData(), 0777) != 0 || ::listen(listener, 8) != 0)
            ::_exit(3);
        if (::write(heard[1], "ready\n", 6) != 6) ::_exit(4);
        for (;;) {
            const int c = ::accept(listener, nullptr, nullptr);
            if (c < 0) continue;
            char got[4096];
            const ssize_t n = ::read(c, got, sizeof got);
            if (n > 0 && ::write(heard[1], got, std::size_t(n)) < 0) ::_exit(5);
            if (::write(c, "ok\n", 3) < 0) ::_exit(6);
            ::close(c);
        }
    }
    ::close(heard[1]);
    char ready[6] = {};
    ASSERT_EQ(::read(heard[0], ready, sizeof ready), 6) << "the second user is not ready";
    ::fcntl(heard[0], F_SETFL, O_NONBLOCK);

    QProcessEnvironment env = Environment(QString());
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("TMPDIR"), shared);
    env.insert(QStringLiteral("HOME"), home);
    QProcess victim;
    victim.setProcessEnvironment(env);
    victim.start(QStringLiteral(SKAKI_EXE), {letter});
    ASSERT_TRUE(victim.waitForStarted(10000));
    const QString ownLock = home + QStringLiteral("/.cache/skaki-runtime/skaki.lock");
    EXPECT_TRUE(WaitForLockOf(ownLock, victim.processId(), 30000))
        << "the lock lies in the user's own cache folder";
    EXPECT_FALSE(victim.waitForFinished(1500)) << "the start was not kept out";
    EXPECT_TRUE(victim.readAllStandardOutput().isEmpty()) << "no box";
    QFileInfo own(home + QStringLiteral("/.cache/skaki-runtime"));
    EXPECT_EQ(own.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    char got[4096];
    const ssize_t n = ::read(heard[0], got, sizeof got);
    EXPECT_LE(n, 0) << "the other user heard: "
                    << std::string(got, std::size_t(std::max<ssize_t>(n, 0)));
    victim.kill();
    victim.waitForFinished(10000);
    ::kill(attacker, SIGKILL);
    ::waitpid(attacker, nullptr, 0);
    ::close(heard[0]);
}
