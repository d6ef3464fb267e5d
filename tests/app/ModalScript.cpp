/*
 * A 20 ms timer looks for the active modal widget and hands it to the next step once its class
 * matches. Scripts form a stack through previous, and only the top one answers.
 */
#include "tests/app/ModalScript.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QWidget>

using namespace skaki;

namespace {
ModalScript* active = nullptr;
} // namespace

ModalScript::ModalScript(int timeoutMs) : previous(active), remainingMs(timeoutMs) {
    active = this;
    timer.setInterval(20);
    connect(&timer, &QTimer::timeout, this, &ModalScript::Poll);
    timer.start();
}

ModalScript::~ModalScript() {
    // Scripts must be destroyed in the reverse order of their construction, or active would end up
    // pointing at a destroyed one.
    active = previous;
}

void ModalScript::Poll() {
    // Time also runs down while a newer script covers this one.
    remainingMs -= timer.interval();
    if (active != this) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    if (remainingMs <= 0 || Done()) {
        if (Done()) ++unexpected;
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        return;
    }
    const Entry& e = steps[next];
    if (!modal->metaObject()->inherits(e.type)) return;
    // Advanced before the call, so Done() already counts this step while it runs.
    ++next;
    e.run(modal);
}

void ModalScript::ChooseFile(QFileDialog* dialog, const QString& path) {
    dialog->setDirectory(QFileInfo(path).absolutePath());
    // The folder loads in the background and may select the remembered file
    // late; a user's typing replaces that selection, so drop it first.
    for (auto* view : dialog->findChildren<QAbstractItemView*>())
        if (view->selectionModel()) view->selectionModel()->clearSelection();
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(path).fileName());
    static_cast<QDialog*>(dialog)->accept();
}
