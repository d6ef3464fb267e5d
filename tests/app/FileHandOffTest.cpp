// A file named on a second start reaches the copy already running: the
// socket itself, and two real processes on a private runtime folder.

#include "app/platform/FileHandOff.h"
#include "app/platform/SingleInstance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

using namespace skaki;

namespace {

// A private runtime folder for the length of a test.
struct RuntimeFolder {
    QTemporaryDir dir;
    QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    RuntimeFolder() {
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir.path().toLocal8Bit());
    }
    ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", saved); }
};

// Hands the path over from another thread, as a second process would, while
// this thread's event loop lets the listener answer.
bool HandOverWhileListening(const QString& socket, const QString& path) {
    auto answer = std::async(std::launch::async,
                             [socket, path] { return FileHandOff::handOver(socket, path, 5000); });
    while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QTest::qWait(10);
    return answer.get();
}

QProcess* Start(const QString& runtimeDir, const QStringList& arguments) {
    auto* process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SKAKI_DISMISS_BOXES"), QStringLiteral("1"));
    process->setProcessEnvironment(env);
    process->start(QStringLiteral(SKAKI_EXE), arguments);
    return process;
}

void Stop(QProcess* process) {
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(10000);
    }
    delete process;
}

const QString AlreadyRunning =
    QStringLiteral("Το πρόγραμμα τρέχει ήδη\nΤο σκάκι βρίσκεται ήδη σε λειτουργία.\n");

} // namespace

TEST(FileHandOff, TheListenerReceivesThePathAndAnswers) {
    RuntimeFolder runtime;
    FileHandOff listener(QStringLiteral("test.files"));
    EXPECT_EQ(listener.socketPath(), QDir(runtime.dir.path()).filePath("test.files"));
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
    EXPECT_LT(timer.elapsed(), 3000) << "nothing to wait for without a socket";
}

TEST(FileHandOff, ASocketLeftByACrashedCopyIsReplaced) {
    RuntimeFolder runtime;
    const QString stale = QDir(runtime.dir.path()).filePath("test.files");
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
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = QDir(runtime.path()).filePath(QStringLiteral("skaki.files"));
    QTemporaryDir games;
    const QString game = QDir(games.path()).filePath(QStringLiteral("game.pgn"));
    {
        QFile f(game);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1. e4 e5 *\n");
    }

    QProcess* first = Start(runtime.path(), {game});
    ASSERT_TRUE(first->waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 30000);

    QProcess* second = Start(runtime.path(), {game});
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardOutput().isEmpty()) << "handed over, so no box";

    // Without a file there is nothing to hand over: the box says one runs.
    QProcess* third = Start(runtime.path(), {});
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
    SingleInstance holder(QStringLiteral("skaki.lock")); // a copy that does not listen
    ASSERT_TRUE(holder.isOnlyCopy());
    qputenv("XDG_RUNTIME_DIR", saved);

    QProcess* second = Start(runtime.path(), {QStringLiteral("/no/such/game.pgn")});
    ASSERT_TRUE(second->waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(second->readAllStandardOutput()), AlreadyRunning);
    Stop(second);
}
