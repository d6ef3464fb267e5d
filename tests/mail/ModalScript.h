#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

// Answers the modal dialogs a test opens, one step per dialog in the order
// they appear. A script that has not run through within its time rejects
// the dialog on top, so that the test cannot hang.
class ModalScript : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(QWidget* dialog)>;

    explicit ModalScript(int timeoutMs = 10000);
    // The step runs when a visible modal widget of class T is on top.
    template <class T> ModalScript& On(std::function<void(T*)> step) {
        steps.push_back({&T::staticMetaObject, [step](QWidget* w) { step(static_cast<T*>(w)); }});
        return *this;
    }
    bool Done() const { return next == steps.size(); }

private:
    void Poll();

    struct Entry {
        const QMetaObject* type;
        Step run;
    };
    std::vector<Entry> steps;
    size_t next = 0;
    QTimer timer;
    int remainingMs;
};
