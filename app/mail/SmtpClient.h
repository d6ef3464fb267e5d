#pragma once

#include "app/mail/SmtpTransfer.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <exception>
#include <thread>

namespace skaki {

// The mail client of the e-mail window: server, security, login, greeting
// name and the fields of one message. sendMail checks everything and reads
// the attachments first, then talks to the server on a worker thread so that
// the program stays responsive; a failure is raised on the GUI thread, where
// the application's error handler shows it.
class SmtpClient : public QObject {
    Q_OBJECT
public:
    explicit SmtpClient(QObject* parent = nullptr);
    ~SmtpClient() override;

    using Security = SmtpTransfer::Security;

    QString Host;
    int Port = 25;
    Security security = Security::None;
    QString userId; // the name the client gives in its greeting
    // The login, sent only over an encrypted connection; no login when both
    // are empty.
    QString loginName;
    QString password;
    // A PEM file of the certificate authorities to trust in place of the
    // system's store; the server's certificate is verified either way.
    QString caFile;

    // The fields of the message; emptied after every attempt to send.
    struct Message {
        QString from;
        QStringList to;
        QStringList Body;
        QStringList Attachments; // paths of the files to attach
        QString Subject;
    } message;

    // A server that does not answer is given up after these times.
    int connectTimeoutMs = 10000;
    int responseTimeoutS = 30; // for each reply of the server
    static constexpr qint64 MaxAttachmentSize = 10 * 1024 * 1024;

    bool isBusy() const { return m_worker.joinable(); }

    // Throws std::runtime_error (with nothing sent) on a field the message
    // cannot carry or an attachment that cannot be read; otherwise starts
    // sending and returns. Success or Finished follows later.
    void sendMail();
    void clearParameters();
    // Stops a running sending (used when the program ends).
    void abort();

    // The usual port of each kind of security.
    static int usualPort(Security security);

signals:
    void succeeded(); // the server accepted the message; the QUIT may follow
    void finished();  // after every sending, before its error is raised

private:
    SmtpTransfer::Request prepare() const;
    void deliver(std::exception_ptr failure);

    std::thread m_worker;
    std::atomic<bool> m_abortRequested{false};
};

} // namespace skaki
