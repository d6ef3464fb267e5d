#include "app/platform/FileHandOff.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

namespace skaki {

namespace {

// A path longer than this is no path; the connection is dropped.
constexpr qint64 LongestMessage = 64 * 1024;

QString RuntimeFilePath(const QString& fileName) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir(dir).filePath(fileName);
}

} // namespace

FileHandOff::FileHandOff(const QString& socketName, QObject* parent)
    : QObject(parent), m_path(RuntimeFilePath(socketName)), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &FileHandOff::acceptConnection);
}

FileHandOff::~FileHandOff() = default;

bool FileHandOff::listen() {
    if (m_server->isListening()) return true;
    // Only the holder of the single-instance lock listens, so a socket file
    // still there is a crashed copy's.
    QLocalServer::removeServer(m_path);
    return m_server->listen(m_path);
}

void FileHandOff::acceptConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > LongestMessage) socket->abort();
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine(LongestMessage)).trimmed();
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            if (!path.isEmpty()) emit fileReceived(path);
        });
    }
}

bool FileHandOff::handOver(const QString& socketName, const QString& filePath, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(RuntimeFilePath(socketName));
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(filePath.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    return socket.readLine().trimmed() == "ok";
}

} // namespace skaki
