#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace skaki {}
using namespace skaki;

// How the test server of SmtpSink behaves. Tests name only the fields they
// set; the empty initialisers keep GCC from warning about the others.
struct SmtpSinkOptions {
    // The server refuses these recipients (550), senders (553) and
    // greeting names (550).
    QStringList refusedRecipients{};
    QStringList refusedSenders{};
    QStringList refusedGreetings{};
    QString security = QStringLiteral("none"); // "starttls" or "tls" need a certificate
    QString certFile{};
    QString keyFile{};
    QString login{}; // "user:password": AUTH required, over TLS only
    bool smtpUtf8 = false;
    QString hangAt{}; // "QUIT" or "DATA": that command is never answered
};

// A real SMTP server on 127.0.0.1 for one test (the Python script beside
// this file), with what it received decoded by Python's e-mail parser.
class SmtpSink {
public:
    using Options = SmtpSinkOptions;

    explicit SmtpSink(const Options& options = {});
    ~SmtpSink();
    SmtpSink(const SmtpSink&) = delete;
    SmtpSink& operator=(const SmtpSink&) = delete;

    bool started() const { return m_port > 0; }
    int port() const { return m_port; }
    QString error() const { return m_error; }

    QList<QJsonObject> messages() const;
    QStringList greetings() const; // the names given after EHLO / HELO
    QStringList serverLog() const; // every line the server logged, commands included

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
