/*
 * Runs the Python mail server as a child process and reads what it received from files in a
 * temporary directory. The constructor blocks until the child reports its port or fails. A failure
 * leaves the port at 0 and the reason in error, so Started() has to be checked before Port() is
 * used.
 */
#include "SmtpSink.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>

SmtpSink::SmtpSink(const QStringList& refusedRecipients, const QStringList& refusedSenders,
                   const QStringList& refusedGreetings) {
    QStringList args{QStringLiteral(SKAKI_SMTP_SINK), QStringLiteral("--dir"), dir.path()};
    for (const QString& a : refusedRecipients)
        args << QStringLiteral("--refuse") << a;
    for (const QString& a : refusedSenders)
        args << QStringLiteral("--refuse-sender") << a;
    for (const QString& a : refusedGreetings)
        args << QStringLiteral("--refuse-greeting") << a;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("/usr/bin/python3"), args);
    QDeadlineTimer deadline(15000);
    QByteArray out;
    // The line may arrive in pieces, so they are gathered up to a newline; the 15 seconds cover
    // the whole wait, not each read.
    while (!deadline.hasExpired() && !out.contains('\n')) {
        if (!process.waitForReadyRead(int(deadline.remainingTime()))) break;
        out += process.readAllStandardOutput();
    }
    const QList<QByteArray> words = out.trimmed().split(' ');
    // "READY 2525" gives port 2525; a second word that is no number gives 0 and ends in the error
    // below.
    if (words.size() == 2 && words[0] == "READY") port = words[1].toInt();
    if (port <= 0)
        error = QStringLiteral("the SMTP server did not start: ") + QString::fromUtf8(out) +
                process.errorString();
}

SmtpSink::~SmtpSink() {
    if (process.state() == QProcess::NotRunning) return;
    // The child has to be gone before dir, destroyed after this body, removes its files.
    process.closeWriteChannel();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

QList<QJsonObject> SmtpSink::Messages() const {
    QList<QJsonObject> list;
    // Files are numbered from 1 without gaps, so the first one missing ends the list.
    for (int n = 1;; ++n) {
        QFile f(QDir(dir.path()).filePath(QStringLiteral("%1.json").arg(n)));
        if (!f.open(QIODevice::ReadOnly)) break;
        list << QJsonDocument::fromJson(f.readAll()).object();
    }
    return list;
}

QStringList SmtpSink::Greetings() const {
    QFile f(QDir(dir.path()).filePath(QStringLiteral("greetings.log")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
