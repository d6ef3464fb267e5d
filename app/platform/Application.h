#pragma once

#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <functional>

namespace skaki {

// The application object: its title, the current m_hint text with a handler
// told of each change, and one handler for every error that escapes an event
// handler or slot, so that a failing command ends as a message and the
// program goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // The application object, or nullptr when the running one is another kind.
    static Application* current();

    // The program's name in its message boxes; window titles stay as given.
    QString title() const;
    void setTitle(const QString& title);

    // The m_hint of the control or menu entry under the pointer (their status
    // tips); onHint runs after every change.
    QString hint() const { return m_hint; }
    void setHint(const QString& text);
    std::function<void()> onHint;

    // Runs once when the program is asked to end, whichever way, before the
    // toolkit closes any window: what is shown is still as the user left it.
    std::function<void()> onQuit;

    // Without a handler an error is shown in a standard error box.
    std::function<void(QObject* sender, const std::exception& error)> onException;
    void handleException(QObject* sender, const std::exception& error);

    // A message box of the application's own, with one button "Εντάξει",
    // for what is said while no window is there to say it. With
    // SKAKI_DISMISS_BOXES set in the environment it is answered at once and
    // its title and text are written to standard output: how the tests see
    // the box of a second start.
    static void showBox(QMessageBox::Icon icon, const QString& title, const QString& text);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString m_title;
    QString m_hint;
};

} // namespace skaki
