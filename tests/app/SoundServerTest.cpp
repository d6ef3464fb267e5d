// The game's sounds against the sound systems a desktop may have: none at
// all, and a server that accepts the connection and never answers. Qt's sound
// system is set up once per process, so each case runs in a process of its
// own, started by the test itself with the server named in PULSE_SERVER.
#include "tests/app/CommandsFixture.h"

#include "app/platform/AudioOutputProbe.h"
#include "app/platform/CdPlayer.h"
#include "app/platform/MediaSoundPlayer.h"
#include "app/widgets/Button3D.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/SoundWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace skaki;

namespace {

const QString SoundDir = QStringLiteral(SKAKI_SOUND_DIR);

// A sound server that takes every connection and never says a word.
class SilentServer {
public:
    explicit SilentServer(const QString& path) {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::copy_n(name.constData(), std::min<std::size_t>(name.size(), 100), address.sun_path);
        m_listening =
            ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(m_socket, 16) == 0;
        m_thread = std::thread([this] {
            for (int c; (c = ::accept(m_socket, nullptr, nullptr)) >= 0;)
                m_connections.push_back(c);
        });
    }
    ~SilentServer() {
        ::shutdown(m_socket, SHUT_RDWR);
        m_thread.join();
        ::close(m_socket);
        for (int c : m_connections)
            ::close(c);
    }
    bool listening() const { return m_listening; }

private:
    int m_socket = -1;
    bool m_listening = false;
    std::thread m_thread;
    std::vector<int> m_connections;
};

// Runs the named test of this file again in a process of its own with the
// sound server of the case; returns what it wrote. Empty: this is that run.
QString RunAlone(const char* test, const char* server) {
    if (!qEnvironmentVariableIsEmpty("SKAKI_SOUND_CASE")) return {};
    QProcess inner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SKAKI_SOUND_CASE"), QString::fromLatin1(server));
    inner.setProcessEnvironment(env);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SoundServerTest.") + QLatin1String(test)});
    if (!inner.waitForFinished(120000)) inner.kill();
    const QString output = QString::fromUtf8(inner.readAll());
    EXPECT_EQ(inner.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    return output;
}

using SoundServerTest = CommandsTest;

} // namespace

TEST_F(SoundServerTest, ASilentServerHoldsNoMoveUp) {
    if (!RunAlone("ASilentServerHoldsNoMoveUp", "silent").isEmpty()) return;
    const QString socket = dir.filePath("native");
    SilentServer server(socket);
    ASSERT_TRUE(server.listening());
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
    program->mainWindow()->setSoundPlayer(std::make_unique<MediaSoundPlayer>(SoundDir));

    // Painting and timers go on while the move waits for the server.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    QElapsedTimer timer;
    timer.start();
    play({{E2, E4}});
    const qint64 firstMove = timer.elapsed();
    EXPECT_EQ(MoveListLines().value(0), QStringLiteral("1. E2-E4"));
    EXPECT_GT(ticks, 0);
    // One sound's deadline, not one per sound, and far from for ever.
    EXPECT_LT(firstMove, 3 * MediaSoundPlayer::MaxWaitMs);
    EXPECT_EQ(AudioOutputProbe::shared()->answer(), AudioOutputProbe::Answer::Pending)
        << "the server never answered";

    timer.restart();
    play({{E7, E5}});
    EXPECT_EQ(MoveListLines().value(1).trimmed(), QStringLiteral("E7-E5"));
    EXPECT_LT(timer.elapsed(), MediaSoundPlayer::MaxWaitMs) << "later moves wait no more";
}

TEST_F(SoundServerTest, WithoutASoundServerItIsSaidOnceAndNothingWaits) {
    const QString outer = RunAlone("WithoutASoundServerItIsSaidOnceAndNothingWaits", "none");
    if (!outer.isEmpty()) {
        EXPECT_EQ(outer.count(AudioOutputProbe::noOutputText()), 1) << outer.toStdString();
        EXPECT_FALSE(outer.contains(QStringLiteral("qt.multimedia.player")))
            << "no warning for every sound file";
        return;
    }
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(dir.filePath("no-server")));
    program->mainWindow()->setSoundPlayer(std::make_unique<MediaSoundPlayer>(SoundDir));
    QElapsedTimer timer;
    timer.start();
    play({{E2, E4}, {E7, E5}, {G1, F3}});
    EXPECT_EQ(MoveListLines().size(), 3);
    EXPECT_LT(timer.elapsed(), MediaSoundPlayer::MaxWaitMs) << "no sound was waited for";
    EXPECT_EQ(AudioOutputProbe::shared()->answer(), AudioOutputProbe::Answer::Absent);

    // The sound window says so too.
    program->soundWindow()->show();
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return program->soundWindow()->noOutputLabel->isVisible(); }, 5000));
    EXPECT_EQ(program->soundWindow()->noOutputLabel->text(), AudioOutputProbe::noOutputText());
    // A line of its own between the CD player and the button, whole.
    const QRect line = program->soundWindow()->noOutputLabel->geometry();
    EXPECT_TRUE(program->soundWindow()->rect().contains(line));
    EXPECT_GE(line.top(), program->soundWindow()->cdPlayer->geometry().bottom());
    EXPECT_LT(line.bottom(), program->soundWindow()->okButton->geometry().top());
    EXPECT_GE(line.height(), program->soundWindow()->noOutputLabel->heightForWidth(line.width()));
    program->soundWindow()->hide();
}
