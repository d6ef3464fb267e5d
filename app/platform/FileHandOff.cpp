#include "app/platform/FileHandOff.h"

#include "app/platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace skaki {

namespace {

QString SocketPath(const QString& socketName) {
    const QString folder = PrivateRuntimeFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(socketName);
}

// Connections that wait to be taken; the rest are refused by the system.
constexpr int Backlog = 16;

} // namespace

FileHandOff::FileHandOff(const QString& socketName, QObject* parent)
    : QObject(parent), m_path(SocketPath(socketName)), m_retry(new QTimer(this)) {
    m_retry->setSingleShot(true);
    m_retry->setInterval(200);
    connect(m_retry, &QTimer::timeout, this, [this] {
        if (m_notifier) m_notifier->setEnabled(true);
        acceptConnections();
    });
}

FileHandOff::~FileHandOff() {
    close();
}

void FileHandOff::close() {
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool FileHandOff::listen() {
    if (m_fd >= 0) return true;
    const QByteArray path = QFile::encodeName(m_path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    // Only the holder of the single-instance lock listens, so what is still
    // there is a crashed copy's socket (or damage) in the user's own folder.
    if (::unlink(path.constData()) != 0 && errno != ENOENT) ::rmdir(path.constData());
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0) return false;
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), 0600) != 0 || ::listen(m_fd, Backlog) != 0) {
        close();
        return false;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FileHandOff::acceptConnections);
    return true;
}

void FileHandOff::acceptConnections() {
    while (m_fd >= 0) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            serve(fd);
            continue;
        }
        switch (errno) {
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
            continue;
        case EAGAIN:
            return;
        case EMFILE:
        case ENFILE:
        case ENOBUFS:
        case ENOMEM:
            // No file for the connection now: it waits in the backlog, and the
            // socket stays, so later starts still find the running copy.
            m_notifier->setEnabled(false);
            m_retry->start();
            return;
        default:
            // The socket itself broke: made anew.
            close();
            listen();
            return;
        }
    }
}

void FileHandOff::serve(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    // Only the user's own programs hand files over, however the socket was reached.
    if (m_connections >= MostConnections ||
        ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::geteuid()) {
        ::close(fd);
        return;
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd)) {
        ::close(fd);
        delete socket;
        return;
    }
    ++m_connections;
    connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(ConnectionMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > LongestMessage) socket->abort();
            return;
        }
        const QByteArray line = socket->readLine(LongestMessage + 2);
        // A line cut short by the limit is no path, even if a break follows.
        if (!line.endsWith('\n') || line.size() > LongestMessage) {
            socket->abort();
            return;
        }
        const QString path = QString::fromUtf8(line).trimmed();
        socket->write("ok\n");
        socket->flush();
        socket->disconnectFromServer();
        if (!path.isEmpty()) emit fileReceived(path);
    });
}

bool FileHandOff::handOver(const QString& socketName, const QString& filePath, int timeoutMs) {
    const QString path = SocketPath(socketName);
    if (path.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(filePath.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    return socket.readLine().trimmed() == "ok";
}

} // namespace skaki
