#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A real SMTP server on 127.0.0.1 for one test (the Python script beside
// this file), with what it received decoded by Python's e-mail parser.
class SmtpSink {
public:
    // The server refuses these recipients (550), senders (553) and greeting
    // names (550).
    explicit SmtpSink(const QStringList& refusedRecipients = {},
                      const QStringList& refusedSenders = {},
                      const QStringList& refusedGreetings = {});
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    bool started() const { return m_port > 0; }
    int port() const { return m_port; }
    QString error() const { return m_error; }

    QList<QJsonObject> messages() const;
    QStringList greetings() const; // the names given after EHLO / HELO

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
