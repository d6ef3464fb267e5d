// The program's entry: one running copy at a time, the application object,
// every window created in a fixed order, then the message loop.
#include "Forms.h"
#include "TApplication.h"
#include "Unit1.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"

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
    TApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("skaki"));
    app.set_Title(QStringLiteral("Σκάκι"));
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
        Form1 = new TForm1();
        Capture = new TCapture();
        Form6 = new TForm6();
        Form7 = new TForm7();
        Form4 = new TForm4();
        Form2 = new TForm2(Form1->OpenDialog1, Form1->SaveDialog1);
        MoveList = new TMoveList();
        Form8 = new TForm8();
        Form9 = new TForm9();
        Form10 = new TForm10();
        Form11 = new TForm11();
        Form12 = new TForm12();
        Form1->ConnectWindows();
        Form1->show();
        app.exec();
    } catch (const std::exception& e) {
        ShowStartError(e);
    }

    // The main window goes last: the others may still refer to it.
    delete Form12;
    delete Form11;
    delete Form10;
    delete Form9;
    delete Form8;
    Form12 = nullptr;
    Form11 = nullptr;
    Form10 = nullptr;
    Form9 = nullptr;
    Form8 = nullptr;
    delete MoveList;
    delete Form2;
    delete Form4;
    delete Form7;
    delete Form6;
    delete Capture;
    delete Form1;
    MoveList = nullptr;
    Form2 = nullptr;
    Form4 = nullptr;
    Form7 = nullptr;
    Form6 = nullptr;
    Capture = nullptr;
    Form1 = nullptr;
    return 0;
}
