/*
 * Turns exceptions into the text a user reads: exact matches on two English messages get Greek
 * wording, anything else passes through unchanged, and failure() stores UTF-8 that errorText()
 * decodes again.
 */
#include "app/windows/ErrorText.h"


namespace skaki {

QString errorText(const QString& message) {
    if (message == QLatin1String("Domain name required"))
        return QStringLiteral("Χρειάζεται και το όνομα \"domain\" σας");
    if (message == QLatin1String("Already connected"))
        return QStringLiteral("Είστε ήδη συνδεδεμένοι");
    return message;
}

QString errorText(const std::exception& error) {
    return errorText(QString::fromUtf8(error.what()));
}

std::runtime_error failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

} // namespace skaki
