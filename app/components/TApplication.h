#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The application object: its title, the current hint text with a handler
// told of each change, and one handler for every error that escapes an event
// handler or slot, so that a failing command ends as a message and the
// program goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // The application object, or nullptr when the running one is another kind.
    static TApplication* Instance();

    QString Title() const;
    void set_Title(const QString& title);

    // The hint of the control or menu entry under the pointer (their status
    // tips); OnHint runs after every change.
    QString Hint() const { return hint; }
    void set_Hint(const QString& text);
    std::function<void(QObject* Sender)> OnHint;

    // Without a handler an error is shown in a standard error box.
    std::function<void(QObject* Sender, const std::exception& E)> OnException;
    void HandleException(QObject* Sender, const std::exception& E);

    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString hint;
};
