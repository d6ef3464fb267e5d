// A file named on a second start reaches the copy already running: the
// socket itself, two real processes on a private runtime folder, and what
// a flood or an overlong message does to the running copy.

#include "app/platform/FileHandOff.h"
#include "app/platform/SingleInstance.h"
#include "tests/app/FileBytes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace skaki;

namespace {

// A private runtime folder for the length of a test.
struct RuntimeFolder {
    QTemporaryDir dir;
    // Member initialisers run before the constructor's body, so this reads the caller's value
    // before it is overwritten.
    QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    RuntimeFolder() {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    }
    // The body runs before dir is destroyed, so the variable stops naming the folder before the
    // folder is deleted. Declare this ahead of a listener, so that the listener goes first.
    ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", saved); }
};

// Hands the path over from another thread, as a second process would, while
// this thread's event loop lets the listener answer.
bool HandOverWhileListening(const QString& socket, const QString& path) {
    // The launch policy matters: a deferred task would not start until get(), its status would
    // never be ready, and the loop below would spin for ever. The strings are captured by value
    // for use in the other thread.
    auto answer = std::async(std::launch::async,
                             [socket, path] { return FileHandOff::handOver(socket, path, 5000); });
    while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QTest::qWait(10);
    return answer.get();
}

// fileLimit: the running copy's limit of open files, when not 0.
QProcess* Start(const QString& runtimeDir, const QStringList& arguments, rlim_t fileLimit = 0) {
    auto* process = new QProcess;
    if (fileLimit)
        process->setChildProcessModifier([fileLimit] {
            const rlimit limit{fileLimit, fileLimit};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SKAKI_DISMISS_BOXES"), QStringLiteral("1"));
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(SKAKI_EXE), arguments);
    return process;
}

void Stop(QProcess* process) {
    // Also accepts a process that has already ended, which is simply deleted. A running one is
    // killed and waited for first.
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(10000);
    }
    delete process;
}

// A private runtime folder for started copies (not this process's), and a
// game file for them to hand over.
struct StartFolders {
    QTemporaryDir runtime;
    QTemporaryDir games;
    QString socket = QDir(runtime.path()).filePath(QStringLiteral("skaki/skaki.files"));
    QString game = QDir(games.path()).filePath(QStringLiteral("game.pgn"));
    StartFolders() {
        QFile::setPermissions(runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteAll(game, "1. e4 e5 *\n");
    }
};

// Title and text of the box as the program prints them to standard output, compared whole, line
// ends included.
const QString AlreadyRunning =
    QStringLiteral("Το πρόγραμμα τρέχει ήδη\nΤο σκάκι βρίσκεται ήδη σε λειτουργία.\n");

} // namespace

TEST(FileHandOff, TheListenerReceivesThePathAndAnswers) {
    RuntimeFolder runtime;
    FileHandOff listener(QStringLiteral("test.files"));
    EXPECT_EQ(listener.socketPath(), runtime.dir.path() + QStringLiteral("/skaki/test.files"));
    QSignalSpy received(&listener, &FileHandOff::fileReceived);
    ASSERT_TRUE(listener.listen());

    const QString path = QStringLiteral("/home/παίκτης/παρτίδες/όπερα.pgn");
    EXPECT_TRUE(HandOverWhileListening(QStringLiteral("test.files"), path));
    QTRY_COMPARE(received.count(), 1);
    EXPECT_EQ(received.at(0).at(0).toString(), path);
}

TEST(FileHandOff, NoListenerMeansNoHandOver) {
    RuntimeFolder runtime;
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(FileHandOff::handOver(QStringLiteral("test.files"), QStringLiteral("/x.pgn")));
    // The call uses its default timeout; with no socket it must give up early rather than wait for
    // an answer.
    EXPECT_LT(timer.elapsed(), 3000) << "nothing to wait for without a socket";
}

TEST(FileHandOff, ASocketLeftByACrashedCopyIsReplaced) {
    RuntimeFolder runtime;
    ASSERT_TRUE(QDir(runtime.dir.path()).mkdir("skaki"));
    const QString stale = QDir(runtime.dir.path()).filePath("skaki/test.files");
    {
        QFile leftOver(stale);
        ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
    }
    FileHandOff listener(QStringLiteral("test.files"));
    QSignalSpy received(&listener, &FileHandOff::fileReceived);
    ASSERT_TRUE(listener.listen());
    EXPECT_TRUE(HandOverWhileListening(QStringLiteral("test.files"), QStringLiteral("/a.pgn")));
    QTRY_COMPARE(received.count(), 1);
}

TEST(FileHandOff, ASecondStartWithAFileHandsItToTheFirstAndEndsWithoutABox) {
    const StartFolders folders;
    const QString& socket = folders.socket;
    const QString& game = folders.game;

    QProcess* first = Start(folders.runtime.path(), {game});
    ASSERT_TRUE(first->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 30000);

    QProcess* second = Start(folders.runtime.path(), {game});
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardOutput().isEmpty()) << "handed over, so no box";

    // Without a file there is nothing to hand over: the box says one runs.
    QProcess* third = Start(folders.runtime.path(), {});
    ASSERT_TRUE(third->waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(third->readAllStandardOutput()), AlreadyRunning);
    EXPECT_EQ(first->state(), QProcess::Running);
    Stop(third);
    Stop(second);
    Stop(first);
}

TEST(FileHandOff, ASecondStartThatFindsNoListenerSaysThatOneRuns) {
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // Takes the lock from within this process and opens no socket, so the child finds a running
    // copy that cannot receive its file. The variable is changed only while the lock is taken;
    // Start() gives the child the same folder explicitly.
    SingleInstance holder(QStringLiteral("skaki.lock")); // a copy that does not listen
    ASSERT_TRUE(holder.isOnlyCopy());
    qputenv("XDG_RUNTIME_DIR", saved);

    QProcess* second = Start(runtime.path(), {QStringLiteral("/no/such/game.pgn")});
    ASSERT_TRUE(second->waitForFinished(30000));
    // The failed hand-over has to fall back to the same box as a start without a file.
    EXPECT_EQ(QString::fromUtf8(second->readAllStandardOutput()), AlreadyRunning);
    Stop(second);
}

// Sends the bytes over a plain socket from another thread, as a second
// process would, and gives the answer it read until the listener closed.
QByteArray SendWhileListening(const QString& socketPath, const QByteArray& bytes) {
    auto answer = std::async(std::launch::async, [socketPath, bytes] {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QByteArray said;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            qint64 done = 0;
            while (done < bytes.size()) {
                const ssize_t n =
                    ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
                if (n <= 0) break;
                done += n;
            }
            char buffer[256];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                said.append(buffer, n);
        }
        ::close(fd);
        return said;
    });
    while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QTest::qWait(10);
    return answer.get();
}

TEST(FileHandOff, AMessageOverTheLimitIsDroppedEvenWhenALineBreakEndsIt) {
    RuntimeFolder runtime;
    FileHandOff listener(QStringLiteral("test.files"));
    QSignalSpy received(&listener, &FileHandOff::fileReceived);
    ASSERT_TRUE(listener.listen());
    const struct {
        qint64 length;
        bool taken;
    } cases[] = {{FileHandOff::LongestMessage - 1, true},
                 {FileHandOff::LongestMessage + 1, false},
                 {FileHandOff::LongestMessage + 5000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        received.clear();
        const QByteArray message = "/" + QByteArray(c.length - 1, 'a') + "\n";
        EXPECT_EQ(SendWhileListening(listener.socketPath(), message), c.taken ? "ok\n" : "");
        QTest::qWait(50);
        EXPECT_EQ(received.count(), c.taken ? 1 : 0);
    }
}

// Connections held open by the thousand, past the running copy's limit of
// open files, once took its socket away for good: every later start with a
// file then said that a copy runs instead of handing the file over.
TEST(FileHandOff, AFloodOfConnectionsLeavesTheSocketToLaterStarts) {
    constexpr int Flood = 1100;
    rlimit own{};
    ::getrlimit(RLIMIT_NOFILE, &own);
    if (own.rlim_max != RLIM_INFINITY && own.rlim_max < Flood + 200)
        GTEST_SKIP() << "this test may open only " << own.rlim_max << " files";
    const rlimit raised{Flood + 200, own.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &raised), 0);
    const StartFolders folders;
    const QString& socket = folders.socket;
    const QString& game = folders.game;
    // The usual limit of a desktop session.
    QProcess* first = Start(folders.runtime.path(), {}, 1024);
    ASSERT_TRUE(first->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 30000);

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket);
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    std::vector<int> held;
    QElapsedTimer timer;
    timer.start();
    while (int(held.size()) < Flood && timer.elapsed() < 30000) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            held.push_back(fd);
            continue;
        }
        ::close(fd);
        // The backlog is full: the running copy takes them as it can.
        QThread::msleep(1);
    }
    std::printf("[ figures  ] %zu connections held in %lld ms\n", held.size(),
                static_cast<long long>(timer.elapsed()));
    EXPECT_EQ(int(held.size()), Flood);
    QThread::msleep(500);
    for (const int fd : held)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &own);

    QProcess* second = Start(folders.runtime.path(), {game});
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardOutput().isEmpty()) << "handed over, so no box";
    EXPECT_EQ(first->state(), QProcess::Running);
    Stop(second);
    Stop(first);
}
