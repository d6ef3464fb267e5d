#pragma once
// Hands a file named on a second start of the program to the copy that is
// running already: a local socket in the user's runtime folder, on which the
// running copy listens and a second start writes the file's path.

#include <QObject>
#include <QString>

class QLocalServer;

namespace skaki {

class FileHandOff : public QObject {
    Q_OBJECT
public:
    // socketName: the socket's name in the runtime folder ("skaki.files").
    explicit FileHandOff(const QString& socketName, QObject* parent = nullptr);
    ~FileHandOff() override;

    // For the running copy, which holds the single-instance lock: a socket
    // left behind by a copy that crashed is replaced. False when the socket
    // cannot be made.
    bool listen();
    QString socketPath() const { return m_path; }

    // For a second start: gives the path to the running copy and waits for
    // its answer; false when no copy answers within the time.
    static bool handOver(const QString& socketName, const QString& filePath, int timeoutMs = 3000);

signals:
    // A second start handed this file over.
    void fileReceived(const QString& filePath);

private:
    void acceptConnection();

    QString m_path;
    QLocalServer* m_server;
};

} // namespace skaki
