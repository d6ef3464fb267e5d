#include "Application.h"

#include "GreekTranslator.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QStatusTipEvent>

#include <stdexcept>

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    installTranslator(new GreekTranslator(this));
}

Application* Application::current() {
    return qobject_cast<Application*>(instance());
}

QString Application::title() const {
    return applicationDisplayName();
}

void Application::setTitle(const QString& title) {
    setApplicationDisplayName(title);
}

void Application::setHint(const QString& text) {
    if (text == m_hint) return;
    m_hint = text;
    if (onHint) onHint();
}

void Application::handleException(QObject* sender, const std::exception& error) {
    try {
        if (onException) {
            onException(sender, error);
            return;
        }
    } catch (...) {
        // A failing handler must not take the program down; fall back to the box.
    }
    QMessageBox box(QMessageBox::Critical, title(), QString::fromUtf8(error.what()),
                    QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Εντάξει"));
    box.exec();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::StatusTip)
            setHint(static_cast<QStatusTipEvent*>(event)->tip());
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        handleException(receiver, e);
    } catch (...) {
        handleException(receiver,
                        std::runtime_error("Παρουσιάστηκε ένα απρόβλεπτο σφάλμα στο πρόγραμμα."));
    }
    return false;
}
