/*
 * Runs a D-Bus session bus and a gnome-keyring daemon as child processes, with the environment of
 * the whole test program turned to folders of a temporary directory. start() brings the bus up
 * first and exports its address, so that the keyring daemon inherits it and joins that bus.
 * waitUntilReady() then polls the same bus through Qt until the Secret Service has its name there.
 * A step that fails returns false and leaves its reason in m_error; the destructor stops whatever
 * still runs.
 */
#include "tests/app/mail/PrivateKeyring.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>

using namespace skaki;

namespace {

// The daemons end with the test program, even one that crashed.
void EndWithParent(QProcess& process) {
    // The modifier runs in the child between fork and exec, so it has to be set before start();
    // the death signal stays in force across the exec.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void Stop(QProcess& process) {
    // This also covers a daemon that was never started, as when start() gave up at the bus.
    if (process.state() == QProcess::NotRunning) return;
    process.terminate();
    // At worst this blocks for five seconds: three for a orderly end, two more after the kill.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

} // namespace

PrivateKeyring::~PrivateKeyring() {
    // The keyring is a client of the bus, so it goes first.
    Stop(m_keyring);
    Stop(m_bus);
}

bool PrivateKeyring::start() {
    const QDir root(m_dir.path());
    for (const char* folder : {"home", "data", "config", "runtime"})
        root.mkpath(QLatin1String(folder));
    // The XDG rules want the runtime folder open to its owner alone (0700).
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // These change the program's own environment, which both daemons inherit; the last argument
    // replaces values already set.
    setenv("HOME", qPrintable(root.filePath(QStringLiteral("home"))), 1);
    setenv("XDG_DATA_HOME", qPrintable(root.filePath(QStringLiteral("data"))), 1);
    setenv("XDG_CONFIG_HOME", qPrintable(root.filePath(QStringLiteral("config"))), 1);
    setenv("XDG_RUNTIME_DIR", qPrintable(root.filePath(QStringLiteral("runtime"))), 1);

    EndWithParent(m_bus);
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                 QStringLiteral("--print-address=1")});
    QByteArray address;
    QDeadlineTimer deadline(10000);
    // The address may come in pieces, so it is gathered up to its newline. All waits share the ten
    // seconds, and a daemon that fails or ends breaks the loop early.
    while (!address.contains('\n') && m_bus.waitForReadyRead(int(deadline.remainingTime())))
        address += m_bus.readAllStandardOutput();
    address = address.trimmed();
    if (address.isEmpty()) {
        m_error = QStringLiteral("no session bus: ") + m_bus.errorString();
        return false;
    }
    // This has to precede the keyring's start, as a child gets the environment of that moment.
    setenv("DBUS_SESSION_BUS_ADDRESS", address.constData(), 1);

    // The login keyring is made and unlocked with the password on stdin.
    m_keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithParent(m_keyring);
    m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                    {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                     QStringLiteral("--components=secrets")});
    if (!m_keyring.waitForStarted(5000)) {
        m_error = QStringLiteral("no keyring daemon: ") + m_keyring.errorString();
        return false;
    }
    // It waits for the end of its input before it joins the bus.
    m_keyring.write("keyring-of-the-test");
    m_keyring.waitForBytesWritten(5000);
    m_keyring.closeWriteChannel();
    // True means that the password was handed over, not that the service is on the bus yet; that
    // is what waitUntilReady() is for.
    return true;
}

bool PrivateKeyring::waitUntilReady() {
    // A missing bus connection or a failed call counts as not ready yet, so the polling goes on
    // until the ten seconds are over.
    const bool ready = QTest::qWaitFor(
        [] {
            QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
            return names &&
                   names->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
        },
        10000);
    if (!ready)
        m_error = QStringLiteral("the Secret Service did not appear on the bus (keyring daemon %1)")
                      .arg(m_keyring.state() == QProcess::Running ? "running" : "ended");
    return ready;
}
