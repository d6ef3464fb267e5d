/*
 * Checks the settings and the message, turns them into a self-contained transfer request and sends
 * it on a worker thread. sendMail() runs prepare() on the caller's thread, so a refusal is thrown
 * straight to the caller, and then hands the request over to the worker. The worker reports by
 * queued calls into the object's own thread, where deliver() joins it, clears the message, emits
 * finished and rethrows a failure. Both threads share the abort flag.
 */
#include "app/mail/SmtpClient.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <stdexcept>

namespace skaki {

namespace {

// The text is carried as UTF-8, so the Greek wording survives in what().
[[noreturn]] void Refuse(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

bool HasControl(const QString& s) {
    for (QChar c : s)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            return true;
    return false;
}

// A line break inside a value used in a header or an SMTP command would begin a new line there, so
// such values are refused, not repaired. Tabs count as control characters too.
void CheckNoControl(const QString& value, const QString& what) {
    if (HasControl(value))
        Refuse(QStringLiteral("%1 δεν επιτρέπεται να περιέχει αλλαγή γραμμής ή άλλους χαρακτήρες "
                              "ελέγχου.")
                   .arg(what));
}

// Checks the form only: one @, something on both sides of it, and no empty label in the domain. So
// a@b passes, while a@b..c and a@@b do not.
bool IsAddress(const QString& address) {
    static const QRegularExpression form(QStringLiteral(
        R"(^[^\s@<>()\[\],;:"\\]+@[^\s@<>()\[\],;:"\\.]+(\.[^\s@<>()\[\],;:"\\.]+)*$)"));
    return form.match(address).hasMatch();
}

bool IsAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// A long value in a message shown to the user, cut short.
QString Shortened(const QString& s) {
    return s.size() > 60 ? s.left(60) + QChar(0x2026) : s;
}

// An address as it goes out: the domain in its ASCII (IDN) form. A local
// part is limited to 64 bytes and the whole address to 254, so that no
// header line carrying it passes the 998-byte limit.
QString OutgoingAddress(const QString& address, const QString& what) {
    // Callers have already passed the address through IsAddress, so there is an @ to split at.
    const qsizetype at = address.lastIndexOf(u'@');
    const QString local = address.left(at);
    const QString domain = QString::fromLatin1(QUrl::toAce(address.mid(at + 1)));
    // toAce gives an empty result for a domain it cannot convert.
    if (domain.isEmpty())
        Refuse(QStringLiteral("%1 \"%2\" δεν είναι έγκυρη διεύθυνση E-mail.")
                   .arg(what, Shortened(address)));
    const QString out = local + u'@' + domain;
    // The limits count UTF-8 bytes, not characters: a local part of 33 Greek letters takes 66
    // bytes and is refused.
    if (local.toUtf8().size() > 64 || out.toUtf8().size() > 254)
        Refuse(QStringLiteral("%1 \"%2\" είναι πολύ μεγάλη (ως 64 χαρακτήρες πριν από το \"@\" "
                              "και ως 254 συνολικά).")
                   .arg(what, Shortened(address)));
    return out;
}

// The greeting name must be a host name: letters, digits and hyphens in
// labels of at most 63 between dots, at most 253 in all.
bool IsHostName(const QString& name) {
    // The two outer characters and up to 61 between them make the 63 of a label, and a hyphen can
    // stand neither first nor last. One dot at the very end is accepted.
    static const QRegularExpression form(
        QStringLiteral(R"(^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)"
                       R"((\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*\.?$)"));
    return name.size() <= 253 && form.match(name).hasMatch();
}

// A header value as MIME encoded-words where it is not plain ASCII, folded so
// that no line grows past the limit.
std::string EncodedHeader(const char* name, const QString& value) {
    bool ascii = true;
    for (QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f) ascii = false;
    // A short ASCII value goes out as it is. A value of 900 characters or more is encoded even
    // when it is ASCII, because encoded words can be folded at any length.
    if (ascii && value.size() < 900) return std::string(name) + ": " + value.toStdString();

    // Each word carries at most 45 bytes (60 in base64), split between
    // whole characters.
    std::string out = std::string(name) + ":";
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty()) return;
        // Only the first word finds the colon at the end, since a finished word ends in "?=".
        // Later words therefore start on a new line, and their leading space marks it as a
        // continuation of the header.
        if (out.back() != ':') out += "\r\n";
        out += " =?UTF-8?B?" + chunk.toBase64().toStdString() + "?=";
        chunk.clear();
    };
    for (int i = 0; i < value.size(); ++i) {
        // A surrogate pair is taken as one unit, since half of it could not be converted to UTF-8.
        int length = value.at(i).isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        const QByteArray bytes = value.mid(i, length).toUtf8();
        i += length - 1;
        // Greek letters take 2 bytes each, so 22 of them fill 44 bytes; the 23rd would make 46 and
        // opens a new word.
        if (chunk.size() + bytes.size() > 45) flush();
        chunk += bytes;
    }
    flush();
    if (out.back() == ':') out += " ";
    return out;
}

} // namespace

SmtpClient::SmtpClient(QObject* parent) : QObject(parent) {
    SmtpTransfer::globalInit();
}

SmtpClient::~SmtpClient() {
    // The worker uses this object, so it must have ended before the members go. A deliver() still
    // in the queue is dropped with the object.
    abort();
    if (m_worker.joinable()) m_worker.join();
}

void SmtpClient::clearParameters() {
    message = Message();
}

// Only sets the flag and does not wait; the transfer still ends through deliver().
void SmtpClient::abort() {
    m_abortRequested = true;
}

int SmtpClient::usualPort(Security security) {
    switch (security) {
    case Security::StartTls:
        return 587;
    case Security::Tls:
        return 465;
    case Security::None:
        break;
    }
    return 25;
}

// Throws at the first problem found, before anything is sent. The request holds copies of all it
// needs, so later changes to the fields do not reach a running transfer.
SmtpTransfer::Request SmtpClient::prepare() const {
    SmtpTransfer::Request r;

    CheckNoControl(Host, QStringLiteral("Το όνομα του εξυπηρετητή αλληλογραφίας"));
    const QString host = Host.trimmed();
    static const QRegularExpression hostForm(
        QStringLiteral(R"(^([A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)*\.?|\[[0-9A-Fa-f:.]+\])$)"));
    // An address literal in brackets skips the IDN conversion. Other names are tested in their
    // ASCII form, so a Greek host name passes as its converted labels.
    const QString ace = host.startsWith(u'[') ? host : QString::fromLatin1(QUrl::toAce(host));
    if (ace.isEmpty() || !hostForm.match(ace).hasMatch())
        Refuse(
            QStringLiteral("Το όνομα \"%1\" δεν είναι όνομα εξυπηρετητή αλληλογραφίας.").arg(host));
    r.host = ace.toStdString();
    if (Port < 1 || Port > 65535) Refuse(QStringLiteral("Η θύρα %1 δεν είναι έγκυρη.").arg(Port));
    r.port = Port;

    r.security = security;
    CheckNoControl(loginName, QStringLiteral("Το όνομα σύνδεσης"));
    // Filling either field asks for a login. A name without a password is let through, a password
    // without a name is not.
    if (!loginName.isEmpty() || !password.isEmpty()) {
        if (security == Security::None)
            Refuse(QStringLiteral("Το όνομα σύνδεσης και ο κωδικός στέλνονται μόνο με "
                                  "κρυπτογραφημένη σύνδεση. Επιλέξτε ασφάλεια \"STARTTLS\" ή "
                                  "\"SSL/TLS\", ή αφήστε τα κενά. Δεν στάλθηκε τίποτα."));
        if (loginName.isEmpty()) Refuse(QStringLiteral("Δώσατε κωδικό χωρίς όνομα σύνδεσης."));
        r.userName = loginName.toStdString();
        r.password = password.toStdString();
    }
    r.caFile = caFile.toStdString();

    CheckNoControl(userId, QStringLiteral("Το όνομα χρήστη"));
    const QString greeting = userId.trimmed();
    if (greeting.isEmpty())
        Refuse(QStringLiteral("Domain name required")); // worded in Greek by the error handler
    // A name that cannot be converted becomes empty here, and IsHostName refuses that too.
    const QString greetingAce =
        IsAscii(greeting) ? greeting : QString::fromLatin1(QUrl::toAce(greeting));
    if (!IsHostName(greetingAce))
        Refuse(QStringLiteral("Το όνομα χρήστη \"%1\" δεν μπορεί να δοθεί στον εξυπηρετητή: "
                              "πρέπει να είναι όνομα υπολογιστή, με γράμματα, ψηφία, παύλες και "
                              "τελείες, χωρίς κενά, ως 253 χαρακτήρες.")
                   .arg(Shortened(greeting)));
    r.greetingName = greetingAce.toStdString();

    if (message.to.isEmpty())
        Refuse(QStringLiteral("Πρέπει να ορίσετε την διεύθυνση E-mail του παραλήπτη."));
    if (message.to.size() > 1)
        Refuse(QStringLiteral("Το μήνυμα στέλνεται σε έναν μόνο παραλήπτη."));
    const QString to = message.to.first();
    CheckNoControl(to, QStringLiteral("Η διεύθυνση του παραλήπτη"));
    if (!IsAddress(to.trimmed()))
        Refuse(QStringLiteral("Η διεύθυνση του παραλήπτη \"%1\" δεν είναι έγκυρη διεύθυνση "
                              "E-mail.")
                   .arg(Shortened(to)));
    const QString recipient =
        OutgoingAddress(to.trimmed(), QStringLiteral("Η διεύθυνση του παραλήπτη"));
    r.to = recipient.toStdString();

    CheckNoControl(message.from, QStringLiteral("Η διεύθυνση του αποστολέα"));
    const QString from = message.from.trimmed();
    // The sender may be left empty; the mail then has no From line, and its Message-ID uses the
    // server's name.
    if (!from.isEmpty() && !IsAddress(from))
        Refuse(QStringLiteral("Η διεύθυνση του αποστολέα \"%1\" δεν είναι έγκυρη διεύθυνση "
                              "E-mail.")
                   .arg(Shortened(from)));
    const QString sender =
        from.isEmpty() ? from : OutgoingAddress(from, QStringLiteral("Η διεύθυνση του αποστολέα"));
    r.from = sender.toStdString();
    // A non-ASCII local part cannot be made ASCII; it goes out only to a
    // server that says it takes it.
    r.needsSmtpUtf8 = !IsAscii(recipient) || !IsAscii(sender);

    CheckNoControl(message.Subject, QStringLiteral("Το θέμα"));

    // Files are read whole at this point, so the worker does not depend on them later. Blank lines
    // are skipped, and the size limit holds for each file by itself.
    for (const QString& line : message.Attachments) {
        const QString path = line.trimmed();
        if (path.isEmpty()) continue;
        const QFileInfo info(path);
        if (!info.exists()) Refuse(QStringLiteral("Το αρχείο \"%1\" δεν βρέθηκε.").arg(path));
        if (!info.isFile()) Refuse(QStringLiteral("Το \"%1\" δεν είναι αρχείο.").arg(path));
        if (info.size() > MaxAttachmentSize)
            Refuse(QStringLiteral("Το αρχείο \"%1\" είναι πολύ μεγάλο για να σταλεί (πάνω από "
                                  "10 MB).")
                       .arg(path));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            Refuse(QStringLiteral("Το αρχείο \"%1\" δεν μπορεί να διαβαστεί.").arg(path));
        const QByteArray data = file.readAll();
        // readAll() returns what it got even after an error, so without this test a truncated file
        // could be sent.
        if (file.error() != QFileDevice::NoError)
            Refuse(QStringLiteral("Το αρχείο \"%1\" δεν μπορεί να διαβαστεί.").arg(path));
        r.attachments.push_back({info.fileName().toStdString(), data.toStdString()});
    }
    // A list with nothing but blank lines means that an attachment was wanted but not named; an
    // empty list is simply a mail without one.
    if (r.attachments.empty() && !message.Attachments.isEmpty())
        Refuse(QStringLiteral("Για να στείλετε ένα συγκεκριμένο αρχείο \"Σκακιού\" (.gam) πρέπει "
                              "πρώτα να το ορίσετε."));

    // The Message-ID needs a domain after its @: the sender's, otherwise the server's. A bracketed
    // literal is replaced by localhost.
    QString domain = sender.contains(u'@') ? sender.section(u'@', -1) : ace;
    if (domain.isEmpty() || domain.startsWith(u'[')) domain = QStringLiteral("localhost");
    r.headers.push_back("Date: " +
                        QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString());
    r.headers.push_back("Message-ID: <" +
                        QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "@" +
                        domain.toStdString() + ">");
    if (!r.from.empty()) r.headers.push_back("From: " + r.from);
    r.headers.push_back("To: " + r.to);
    r.headers.push_back(EncodedHeader("Subject", message.Subject));

    // Mail lines end in CRLF, whatever the platform uses; none is added after the last line.
    r.body = message.Body.join(QStringLiteral("\r\n")).toStdString();
    r.connectTimeoutMs = connectTimeoutMs;
    r.responseTimeoutS = responseTimeoutS;
    return r;
}

void SmtpClient::sendMail() {
    // Assigning to a thread that is still joinable would end the program. This test also stands
    // outside the try block, so the message in the object is kept when the call is refused here.
    if (isBusy())
        Refuse(QStringLiteral("Already connected")); // worded in Greek by the error handler
    SmtpTransfer::Request request;
    try {
        request = prepare();
    } catch (...) {
        // A refused message is dropped as a sent one is, so it must be filled in again before the
        // next attempt; the server settings stay.
        clearParameters();
        throw;
    }
    // Reset before the thread starts, or an earlier abort() would carry over to this transfer.
    m_abortRequested = false;
    m_worker = std::thread([this, request = std::move(request)] {
        std::exception_ptr failure;
        try {
            // The callback runs on the worker, so the signal is queued to the object's thread. It
            // is posted ahead of deliver() and so arrives before finished.
            SmtpTransfer::send(request, m_abortRequested, [this] {
                QMetaObject::invokeMethod(
                    this, [this] { emit succeeded(); }, Qt::QueuedConnection);
            });
        } catch (...) {
            // An exception that left the thread function would end the program, so it is kept and
            // travels with deliver().
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [this, failure] { deliver(failure); }, Qt::QueuedConnection);
    });
}

void SmtpClient::deliver(std::exception_ptr failure) {
    m_worker.join(); // it has posted this call as its last act
    clearParameters();
    // Emitted after success and failure alike, with the worker joined and the message already
    // empty. The rethrow has to come last, as nothing after it would run.
    emit finished();
    if (failure) std::rethrow_exception(failure); // for the application's error handler
}

} // namespace skaki
