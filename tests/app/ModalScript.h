#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

namespace skaki {}
using namespace skaki;

class QFileDialog;
class QWidget;

// Answers the modal dialogs a test opens, one step per dialog in the order
// they appear. The newest script alive is the one that answers. A dialog
// that comes when every step has run, or one still open when the time is
// up, is rejected, so that a test cannot hang.
class ModalScript : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(QWidget* dialog)>;

    explicit ModalScript(int timeoutMs = 10000);
    ~ModalScript() override;
    // The step runs when a visible modal widget of class T is on top.
    template <class T> ModalScript& On(std::function<void(T*)> step) {
        steps.push_back({&T::staticMetaObject, [step](QWidget* w) { step(static_cast<T*>(w)); }});
        return *this;
    }
    bool Done() const { return next == steps.size(); }
    int Unexpected() const { return unexpected; } // dialogs rejected after the last step

    // Types the path's name into the dialog's name field (in the path's
    // folder) and presses the accept button, as a user does.
    static void ChooseFile(QFileDialog* dialog, const QString& path);

private:
    void Poll();

    struct Entry {
        const QMetaObject* type;
        Step run;
    };
    std::vector<Entry> steps;
    size_t next = 0;
    int unexpected = 0;
    ModalScript* previous;
    QTimer timer;
    int remainingMs;
};
