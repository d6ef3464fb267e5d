/*
 * Puts two known exception messages into Greek and shows the result in the message window; a
 * message it doesn't recognise is shown unchanged.
 */
#include "AppException.h"

#include "Forms.h"

QString AppExceptionText(const QString& message) {
    if (message == QLatin1String("Domain name required"))
        return QStringLiteral("Χρειάζεται και το όνομα \"domain\" σας");
    if (message == QLatin1String("Already connected"))
        return QStringLiteral("Είστε ήδη συνδεδεμένοι");
    return message;
}

void AppException(QObject*, const std::exception& E) {
    ShowMessageText(AppExceptionText(QString::fromUtf8(E.what())));
}
