/*
 * Runs the open and save dialogs through scripted answers and checks their Greek texts, the file
 * name they keep and what they ask about existing or missing files. Execute blocks while a dialog
 * is open, so each test first gives a ModalScript its handlers, in the order in which the windows
 * are to appear, and then calls Execute. The handlers act as the user, and the results are checked
 * after Execute returns. Files live in a temporary directory, because whether a file exists
 * decides which message box follows.
 */
#include "ModalScript.h"
#include "QtPrinters.h"
#include "TOpenDialog.h"
#include "TSaveDialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates a file with one byte in it and returns its path. The file is closed when the function
// returns, so it is complete on disk before a dialog looks for it.
QString Touch(const QTemporaryDir& dir, const QString& name) {
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    return path;
}

} // namespace

TEST(FileDialogs, OpenDialogIsGreekAndRemembersTheChoice) {
    QTemporaryDir dir;
    const QString game = Touch(dir, QStringLiteral("παρτίδα.gam"));
    TOpenDialog open;
    open.set_Title(QStringLiteral("'Ανοιγμα αρχείου"));
    open.set_Filter(QStringLiteral("Αρχείο Σκακιού (*.gam)"));
    // The texts are gathered inside the handler, while the dialog is open, and compared after
    // Execute. Their order is title, accept button, reject button, file name label, filters.
    QStringList seen;
    ModalScript script;
    script.On<QFileDialog>([&](QFileDialog* d) {
        seen << d->windowTitle() << d->labelText(QFileDialog::Accept)
             << d->labelText(QFileDialog::Reject) << d->labelText(QFileDialog::FileName)
             << d->nameFilters();
        ModalScript::ChooseFile(d, game);
    });
    ASSERT_TRUE(open.Execute());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(seen, (QStringList{"'Ανοιγμα αρχείου", "'Ανοιγμα", "Άκυρο",
                                 "Όνομα αρχείου:", "Αρχείο Σκακιού (*.gam)"}));
    EXPECT_EQ(open.FileName(), game);

    // Cancelling keeps the last choice.
    ModalScript cancel;
    cancel.On<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(open.Execute());
    EXPECT_EQ(open.FileName(), game);
}

TEST(FileDialogs, OpenDialogRefusesAMissingFileInGreek) {
    QTemporaryDir dir;
    TOpenDialog open;
    QString warning;
    ModalScript script;
    // Three windows are expected: the file dialog, the warning about the missing file, and the
    // file dialog again, since the warning leads back to the choice. Cancelling there ends Execute
    // with false.
    script
        .On<QFileDialog>([&](QFileDialog* d) {
            ModalScript::ChooseFile(d, QDir(dir.path()).filePath("λείπει.gam"));
        })
        .On<QMessageBox>([&](QMessageBox* box) {
            warning = box->text();
            box->accept();
        })
        .On<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(open.Execute());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(warning.contains(QStringLiteral("\"λείπει.gam\" δεν βρέθηκε")))
        << warning.toStdString();
    // The refused name must not be kept, even though it was typed and accepted in the dialog.
    EXPECT_TRUE(open.FileName().isEmpty());
}

TEST(FileDialogs, SaveDialogAsksBeforeOverwritingAndAddsTheExtension) {
    QTemporaryDir dir;
    const QString existing = Touch(dir, QStringLiteral("υπάρχει.gam"));
    TSaveDialog save;
    save.set_DefaultExt(QStringLiteral("gam"));
    save.set_Filter(QStringLiteral("Αρχείο Σκακιού (*.gam)"));
    QStringList buttons;
    ModalScript script;
    // Answering No returns to the file dialog, where the same file is chosen again; Yes then ends
    // Execute with that file.
    script.On<QFileDialog>([&](QFileDialog* d) { ModalScript::ChooseFile(d, existing); })
        .On<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            box->button(QMessageBox::No)->click();
        })
        .On<QFileDialog>([&](QFileDialog* d) { ModalScript::ChooseFile(d, existing); })
        .On<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    ASSERT_TRUE(save.Execute());
    EXPECT_TRUE(script.Done());
    // The order of the two buttons is left open; just their number and texts are checked.
    EXPECT_TRUE(buttons.size() == 2 && buttons.contains("Ναι") && buttons.contains("Όχι"))
        << buttons.join(u',').toStdString();
    EXPECT_EQ(save.FileName(), existing);

    ModalScript fresh;
    fresh.On<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->labelText(QFileDialog::Accept), QStringLiteral("Σώσιμο"));
        // The name is given without an extension, so the default one is added: "νέα" becomes
        // "νέα.gam".
        ModalScript::ChooseFile(d, QDir(dir.path()).filePath("νέα"));
    });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(QFileInfo(save.FileName()).fileName(), QStringLiteral("νέα.gam"));
    EXPECT_EQ(fresh.Unexpected(), 0); // no overwrite question for a new file
}
