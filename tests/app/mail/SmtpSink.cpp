/*
 * Runs the Python SMTP server as a child process for as long as the object lives. The constructor
 * turns the options into command-line arguments and blocks until the server prints its port; a
 * port above zero is the sign of success, otherwise m_error tells what came instead. The server's
 * records are files in the temporary folder given with --dir, and the reading methods open them
 * anew at each call, so a later call can see more.
 */
#include "tests/app/mail/SmtpSink.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

using namespace skaki;

SmtpSink::SmtpSink(const Options& o) {
    QStringList args{QStringLiteral(SKAKI_SMTP_SINK), QStringLiteral("--dir"), m_dir.path(),
                     QStringLiteral("--security"), o.security};
    // The flag is repeated for each address, so two refused recipients give "--refuse a --refuse
    // b".
    for (const QString& a : o.refusedRecipients)
        args << QStringLiteral("--refuse") << a;
    for (const QString& a : o.refusedSenders)
        args << QStringLiteral("--refuse-sender") << a;
    for (const QString& a : o.refusedGreetings)
        args << QStringLiteral("--refuse-greeting") << a;
    // The key travels with the certificate: a keyFile without a certFile is ignored.
    if (!o.certFile.isEmpty())
        args << QStringLiteral("--cert") << o.certFile << QStringLiteral("--key") << o.keyFile;
    if (!o.login.isEmpty()) args << QStringLiteral("--login") << o.login;
    if (o.smtpUtf8) args << QStringLiteral("--smtputf8");
    if (!o.hangAt.isEmpty()) args << QStringLiteral("--hang-at") << o.hangAt;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    QDeadlineTimer deadline(15000);
    QByteArray out;
    // The line may arrive in pieces; the loop ends at its newline, after 15 seconds in all, or at
    // once when the process fails or ends.
    while (!deadline.hasExpired() && !out.contains('\n')) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime()))) break;
        out += m_process.readAllStandardOutput();
    }
    const QList<QByteArray> words = out.trimmed().split(' ');
    // "READY 40123" gives port 40123. Any other output leaves the port at 0 and ends up in the
    // error text.
    if (words.size() == 2 && words[0] == "READY") m_port = words[1].toInt();
    if (m_port <= 0)
        m_error = QStringLiteral("the SMTP server did not start: ") + QString::fromUtf8(out) +
                  m_process.errorString();
}

SmtpSink::~SmtpSink() {
    if (m_process.state() == QProcess::NotRunning) return;
    // The end of its input is the server's cue to finish; it is killed only if it still runs five
    // seconds later.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

QList<QJsonObject> SmtpSink::messages() const {
    QList<QJsonObject> list;
    // The files are numbered from 1 without gaps, so the first one missing ends the list. One that
    // is not valid JSON still takes its place, as an empty object.
    for (int n = 1;; ++n) {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("%1.json").arg(n)));
        if (!f.open(QIODevice::ReadOnly)) break;
        list << QJsonDocument::fromJson(f.readAll()).object();
    }
    return list;
}

QStringList SmtpSink::greetings() const {
    QFile f(QDir(m_dir.path()).filePath(QStringLiteral("greetings.log")));
    // A log not written yet reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList SmtpSink::serverLog() const {
    QFile f(QDir(m_dir.path()).filePath(QStringLiteral("server.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
