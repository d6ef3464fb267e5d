/*
 * Feeds scripted steps to modal dialogs from a 20 ms timer, which keeps firing in a dialog's
 * nested event loop while the test's own call is blocked.
 */
#include "ModalScript.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

ModalScript::ModalScript(int timeoutMs) : remainingMs(timeoutMs) {
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, this, &ModalScript::Poll);
    timer.start();
}

void ModalScript::Poll() {
    remainingMs -= timer.interval();
    if (Done()) {
        timer.stop();
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (remainingMs <= 0) {
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        return;
    }
    const Entry& e = steps[next];
    // A dialog of another type does not use up the step, which waits until the time runs out.
    if (!modal->metaObject()->inherits(e.type)) return;
    ++next;
    e.run(modal);
}
