#pragma once

#include "SmtpTransfer.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <exception>
#include <thread>

// The mail client of the e-mail window: server, greeting name and the fields
// of one message. sendMail checks everything and reads the attachments
// first, then talks to the server on a m_worker thread so that the program
// stays responsive; a failure is raised on the GUI thread, where the
// application's error handler shows it.
class SmtpClient : public QObject {
    Q_OBJECT
public:
    explicit SmtpClient(QObject* parent = nullptr);
    ~SmtpClient() override;

    QString Host;
    int Port = 25;
    QString userId; // the name the client gives in its greeting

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
    int timeoutMs = 30000;
    static constexpr qint64 MaxAttachmentSize = 10 * 1024 * 1024;

    bool isBusy() const { return m_worker.joinable(); }

    // Throws std::runtime_error (with nothing sent) on a field the message
    // cannot carry or an attachment that cannot be read; otherwise starts
    // sending and returns. Success or Finished follows later.
    void sendMail();
    void clearParameters();
    // Stops a running sending (used when the program ends).
    void abort();

signals:
    void succeeded(); // the server accepted the message
    void finished();  // after every sending, before its error is raised

private:
    SmtpTransfer::Request prepare() const;
    void deliver(std::exception_ptr failure);

    std::thread m_worker;
    std::atomic<bool> m_abortRequested{false};
};
