/*
 * Wraps Qt's event delivery so that status tips become the current hint and exceptions become
 * messages. Both start in notify, which passes errors on to HandleException.
 */
#include "TApplication.h"

#include "TGreekTranslator.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStatusTipEvent>

#include <stdexcept>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    installTranslator(new TGreekTranslator(this));
}

TApplication* TApplication::Instance() {
    return qobject_cast<TApplication*>(instance());
}

QString TApplication::Title() const {
    return applicationDisplayName();
}

void TApplication::set_Title(const QString& title) {
    setApplicationDisplayName(title);
}

void TApplication::set_Hint(const QString& text) {
    if (text == hint) return;
    // Stored before OnHint runs, so a handler that asks for Hint() gets the new text.
    hint = text;
    if (OnHint) OnHint(this);
}

void TApplication::HandleException(QObject* Sender, const std::exception& E) {
    try {
        if (OnException) {
            OnException(Sender, E);
            return;
        }
    } catch (...) {
        // A failing handler must not take the program down; fall back to the box.
    }
    // Reached without a handler or after one that threw; the error text is read as UTF-8.
    QMessageBox box(QMessageBox::Critical, Title(), QString::fromUtf8(E.what()), QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Εντάξει"));
    box.exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        // Inside the try, so an exception from an OnHint handler is caught as well.
        if (event->type() == QEvent::StatusTip)
            set_Hint(static_cast<QStatusTipEvent*>(event)->tip());
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        HandleException(receiver, e);
    } catch (...) {
        // An exception of another type carries no text to show, so a general one stands in.
        HandleException(receiver,
                        std::runtime_error("Παρουσιάστηκε ένα απρόβλεπτο σφάλμα στο πρόγραμμα."));
    }
    return false;
}
