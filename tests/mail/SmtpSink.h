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

    bool Started() const { return port > 0; }
    int Port() const { return port; }
    QString Error() const { return error; }

    QList<QJsonObject> Messages() const;
    QStringList Greetings() const; // the names given after EHLO / HELO

private:
    QTemporaryDir dir;
    QProcess process;
    int port = 0;
    QString error;
};
