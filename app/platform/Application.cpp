#include "app/platform/Application.h"

#include "app/platform/GreekTranslator.h"

#include <QAbstractButton>
#include <QLocale>
#include <QStatusTipEvent>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <stdexcept>

namespace skaki {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // A write past the file size limit (ulimit -f) fails with EFBIG, which a
    // save reports, instead of killing the program with the game on the board.
    std::signal(SIGXFSZ, SIG_IGN);
    // Numbers, dates and file types in Qt's own dialogs read Greek as well.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    installTranslator(new GreekTranslator(this));
}

// The cast yields nullptr before an application object exists as well.
Application* Application::current() {
    return qobject_cast<Application*>(instance());
}

QString Application::title() const {
    return m_title;
}

void Application::setTitle(const QString& title) {
    // Not the display name: on X11 that would be added to every window title.
    m_title = title;
}

// An unchanged text returns early, so onHint hears real changes only.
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
    showBox(QMessageBox::Critical, title(), QString::fromUtf8(error.what()));
}

void Application::showBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Εντάξει"));
    if (!qEnvironmentVariableIsEmpty("SKAKI_DISMISS_BOXES")) {
        // Queued before exec, the zero timer fires once the box's own event loop runs, when a
        // click can close it.
        QTimer::singleShot(0, &box, [&box] {
            std::printf("%s\n%s\n", box.windowTitle().toUtf8().constData(),
                        box.text().toUtf8().constData());
            std::fflush(stdout);
            box.button(QMessageBox::Ok)->click();
        });
    }
    box.exec();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::StatusTip)
            setHint(static_cast<QStatusTipEvent*>(event)->tip());
        if (receiver == this && event->type() == QEvent::Quit && onQuit) {
            // The handler is moved out and cleared before it runs, so a further quit event, even
            // one raised from within it, cannot start it twice.
            const std::function<void()> handler = std::move(onQuit);
            onQuit = nullptr;
            handler();
        }
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        handleException(receiver, e);
    } catch (...) {
        handleException(receiver,
                        std::runtime_error("Παρουσιάστηκε ένα απρόβλεπτο σφάλμα στο πρόγραμμα."));
    }
    // After an exception the event counts as not handled.
    return false;
}

} // namespace skaki
