#include "SmtpClient.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <stdexcept>

namespace {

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

void CheckNoControl(const QString& value, const QString& what) {
    if (HasControl(value))
        Refuse(QStringLiteral("%1 δεν επιτρέπεται να περιέχει αλλαγή γραμμής ή άλλους χαρακτήρες "
                              "ελέγχου.")
                   .arg(what));
}

bool IsAddress(const QString& address) {
    static const QRegularExpression form(QStringLiteral(
        R"(^[^\s@<>()\[\],;:"\\]+@[^\s@<>()\[\],;:"\\.]+(\.[^\s@<>()\[\],;:"\\.]+)*$)"));
    return form.match(address).hasMatch();
}

// A header value as MIME encoded-words where it is not plain ASCII, folded so
// that no line grows past the limit.
std::string EncodedHeader(const char* name, const QString& value) {
    bool ascii = true;
    for (QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f) ascii = false;
    if (ascii && value.size() < 900) return std::string(name) + ": " + value.toStdString();

    // Each word carries at most 45 bytes (60 in base64), split between
    // whole characters.
    std::string out = std::string(name) + ":";
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty()) return;
        if (out.back() != ':') out += "\r\n";
        out += " =?UTF-8?B?" + chunk.toBase64().toStdString() + "?=";
        chunk.clear();
    };
    for (int i = 0; i < value.size(); ++i) {
        int length = value.at(i).isHighSurrogate() && i + 1 < value.size() ? 2 : 1;
        const QByteArray bytes = value.mid(i, length).toUtf8();
        i += length - 1;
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
    abort();
    if (m_worker.joinable()) m_worker.join();
}

void SmtpClient::clearParameters() {
    message = Message();
}

void SmtpClient::abort() {
    m_abortRequested = true;
}

SmtpTransfer::Request SmtpClient::prepare() const {
    SmtpTransfer::Request r;

    CheckNoControl(Host, QStringLiteral("Το όνομα του εξυπηρετητή αλληλογραφίας"));
    const QString host = Host.trimmed();
    static const QRegularExpression hostForm(
        QStringLiteral(R"(^([A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)*\.?|\[[0-9A-Fa-f:.]+\])$)"));
    const QString ace = host.startsWith(u'[') ? host : QString::fromLatin1(QUrl::toAce(host));
    if (ace.isEmpty() || !hostForm.match(ace).hasMatch())
        Refuse(
            QStringLiteral("Το όνομα \"%1\" δεν είναι όνομα εξυπηρετητή αλληλογραφίας.").arg(host));
    r.host = ace.toStdString();
    if (Port < 1 || Port > 65535) Refuse(QStringLiteral("Η θύρα %1 δεν είναι έγκυρη.").arg(Port));
    r.port = Port;

    CheckNoControl(userId, QStringLiteral("Το όνομα χρήστη"));
    if (userId.trimmed().isEmpty())
        Refuse(QStringLiteral("Domain name required")); // worded in Greek by the error handler
    r.greetingName = userId.trimmed().toStdString();

    if (message.to.isEmpty())
        Refuse(QStringLiteral("Πρέπει να ορίσετε την διεύθυνση E-mail του παραλήπτη."));
    if (message.to.size() > 1)
        Refuse(QStringLiteral("Το μήνυμα στέλνεται σε έναν μόνο παραλήπτη."));
    const QString to = message.to.first();
    CheckNoControl(to, QStringLiteral("Η διεύθυνση του παραλήπτη"));
    if (!IsAddress(to.trimmed()))
        Refuse(QStringLiteral("Η διεύθυνση του παραλήπτη \"%1\" δεν είναι έγκυρη διεύθυνση "
                              "E-mail.")
                   .arg(to));
    r.to = to.trimmed().toStdString();

    CheckNoControl(message.from, QStringLiteral("Η διεύθυνση του αποστολέα"));
    const QString from = message.from.trimmed();
    if (!from.isEmpty() && !IsAddress(from))
        Refuse(QStringLiteral("Η διεύθυνση του αποστολέα \"%1\" δεν είναι έγκυρη διεύθυνση "
                              "E-mail.")
                   .arg(from));
    r.from = from.toStdString();

    CheckNoControl(message.Subject, QStringLiteral("Το θέμα"));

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
        if (file.error() != QFileDevice::NoError)
            Refuse(QStringLiteral("Το αρχείο \"%1\" δεν μπορεί να διαβαστεί.").arg(path));
        r.attachments.push_back({info.fileName().toStdString(), data.toStdString()});
    }
    if (r.attachments.empty() && !message.Attachments.isEmpty())
        Refuse(QStringLiteral("Για να στείλετε ένα συγκεκριμένο αρχείο \"Σκακιού\" (.gam) πρέπει "
                              "πρώτα να το ορίσετε."));

    QString domain =
        QString::fromLatin1(QUrl::toAce(from.contains(u'@') ? from.section(u'@', -1) : host));
    if (domain.isEmpty() || domain.startsWith(u'[')) domain = QStringLiteral("localhost");
    r.headers.push_back("Date: " +
                        QDateTime::currentDateTime().toString(Qt::RFC2822Date).toStdString());
    r.headers.push_back("Message-ID: <" +
                        QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "@" +
                        domain.toStdString() + ">");
    if (!r.from.empty()) r.headers.push_back("From: " + r.from);
    r.headers.push_back("To: " + r.to);
    r.headers.push_back(EncodedHeader("Subject", message.Subject));

    r.body = message.Body.join(QStringLiteral("\r\n")).toStdString();
    r.connectTimeoutMs = connectTimeoutMs;
    r.timeoutMs = timeoutMs;
    return r;
}

void SmtpClient::sendMail() {
    if (isBusy())
        Refuse(QStringLiteral("Already connected")); // worded in Greek by the error handler
    SmtpTransfer::Request request;
    try {
        request = prepare();
    } catch (...) {
        clearParameters();
        throw;
    }
    m_abortRequested = false;
    m_worker = std::thread([this, request = std::move(request)] {
        std::exception_ptr failure;
        try {
            SmtpTransfer::send(request, m_abortRequested);
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            this, [this, failure] { deliver(failure); }, Qt::QueuedConnection);
    });
}

void SmtpClient::deliver(std::exception_ptr failure) {
    m_worker.join(); // it has posted this call as its last act
    clearParameters();
    if (!failure) emit succeeded();
    emit finished();
    if (failure) std::rethrow_exception(failure); // for the application's error handler
}
