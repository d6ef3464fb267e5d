#pragma once
// Hands a file named on a second start of the program to the copy that is
// running already: a local socket in the user's private runtime folder, on
// which the running copy listens and a second start writes the file's path.

#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

namespace skaki {

class FileHandOff : public QObject {
    Q_OBJECT
public:
    // A message longer than this is no path; the connection is dropped.
    static constexpr qint64 LongestMessage = 64 * 1024;
    // Connections served at once; more are closed at once, and each one is
    // dropped after this long, so a flood holds neither files nor memory.
    static constexpr int MostConnections = 8;
    static constexpr int ConnectionMs = 5000;

    // socketName: the socket's name in the private folder ("skaki.files").
    explicit FileHandOff(const QString& socketName, QObject* parent = nullptr);
    ~FileHandOff() override;

    // For the running copy, which holds the single-instance lock: a socket
    // left behind by a copy that crashed is replaced. False when the socket
    // cannot be made (no private folder among them).
    bool listen();
    bool isListening() const { return m_fd >= 0; }
    // Empty when there is no private folder for it.
    QString socketPath() const { return m_path; }

    // For a second start: gives the path to the running copy and waits for
    // its answer; false when no copy answers within the time.
    static bool handOver(const QString& socketName, const QString& filePath, int timeoutMs = 3000);

signals:
    // A second start handed this file over.
    void fileReceived(const QString& filePath);

private:
    void acceptConnections();
    void serve(int fd);
    void close();

    QString m_path;
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
    // Wakes the listener again after the system had no file for a connection.
    QTimer* m_retry;
    int m_connections = 0;
};

} // namespace skaki
