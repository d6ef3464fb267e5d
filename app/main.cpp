// The program's entry: one running copy at a time, the application object,
// every window created in a fixed order, then the message loop.
#include "Application.h"
#include "MainWindow.h"
#include "ProgramWindows.h"

#include <QDir>
#include <QIcon>
#include <QLockFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace {

QString LockFilePath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("skaki.lock"));
}

// With SKAKI_DISMISS_BOXES set in the environment, a message box shown
// before the windows exist is answered at once and its title and text are
// written to standard output: how the tests see the box of a second start.
void DismissWhenAsked(QMessageBox& box) {
    if (qEnvironmentVariableIsEmpty("SKAKI_DISMISS_BOXES")) return;
    QTimer::singleShot(0, &box, [&box] {
        std::printf("%s\n%s\n", box.windowTitle().toUtf8().constData(),
                    box.text().toUtf8().constData());
        std::fflush(stdout);
        box.button(QMessageBox::Ok)->click();
    });
}

void ShowAlreadyRunning() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Το πρόγραμμα τρέχει ήδη"),
                    QStringLiteral("Το σκάκι βρίσκεται ήδη σε λειτουργία."), QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Εντάξει"));
    DismissWhenAsked(box);
    box.exec();
}

void ShowStartError(const std::exception& e) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Σκάκι"), QString::fromUtf8(e.what()),
                    QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Εντάξει"));
    DismissWhenAsked(box);
    box.exec();
}

} // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    app.setApplicationName(QStringLiteral("skaki"));
    app.setTitle(QStringLiteral("Σκάκι"));
    app.setWindowIcon(QIcon(QStringLiteral(":/app/skaki.svg")));

    // The lock is held for the whole run. A lock left behind by a copy that
    // crashed names a process that no longer runs and is taken over; its age
    // alone never makes it stale, however long the running copy has run.
    QLockFile lock(LockFilePath());
    lock.setStaleLockTime(0);
    if (!lock.tryLock(0)) {
        ShowAlreadyRunning();
        return 0;
    }

    try {
        createWindows(new MainWindow());
        mainWindow->show();
        app.exec();
    } catch (const std::exception& e) {
        ShowStartError(e);
    }

    destroyWindows();
    return 0;
}
