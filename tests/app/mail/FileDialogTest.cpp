/*
 * Runs the game file dialogs for real and checks their Greek texts, their answers and the path
 * they give back. exec() blocks until something closes the dialog, so a test first queues steps in
 * a ModalScript and only then calls exec(), whose modal windows those steps answer in turn. The
 * results are read afterwards from exec(), fileName() and the script itself. Files are made in a
 * temporary directory of the test's own. One test looks at the texts Qt itself supplies, in the
 * file list's headers and a line edit's menu.
 */
#include "GameFileDialog.h"
#include "ModalScript.h"
#include "QtPrinters.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

// The file gets one byte and is closed when f goes out of scope, so it exists on disk before any
// dialog is given its path.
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
    GameFileDialog open(GameFileDialog::Open);
    open.setTitle(QStringLiteral("'Ανοιγμα αρχείου"));
    open.setFilter(QStringLiteral("Αρχείο Σκακιού (*.gam)"));
    QStringList seen;
    ModalScript script;
    script.On<QFileDialog>([&](QFileDialog* d) {
        // The texts are read before the file is chosen, since choosing ends the dialog; they are
        // compared only after exec() has returned.
        seen << d->windowTitle() << d->labelText(QFileDialog::Accept)
             << d->labelText(QFileDialog::Reject) << d->labelText(QFileDialog::FileName)
             << d->nameFilters();
        ModalScript::ChooseFile(d, game);
    });
    ASSERT_TRUE(open.exec());
    EXPECT_TRUE(script.Done());
    // nameFilters() is appended whole at the end, so a second filter would make the list longer
    // and fail the comparison.
    EXPECT_EQ(seen, (QStringList{"'Ανοιγμα αρχείου", "'Ανοιγμα", "Άκυρο",
                                 "Όνομα αρχείου:", "Αρχείο Σκακιού (*.gam)"}));
    EXPECT_EQ(open.fileName(), game);

    // Cancelling keeps the last choice.
    ModalScript cancel;
    // The same GameFileDialog runs a second time, so a kept name can only come from the first run.
    cancel.On<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(open.exec());
    EXPECT_EQ(open.fileName(), game);
}

TEST(FileDialogs, OpenDialogRefusesAMissingFileInGreek) {
    QTemporaryDir dir;
    GameFileDialog open(GameFileDialog::Open);
    QString warning;
    ModalScript script;
    // The refusal does not end exec(): once the warning is closed a file dialog is there again,
    // and the third step has to reject it before exec() can return false.
    script
        .On<QFileDialog>([&](QFileDialog* d) {
            ModalScript::ChooseFile(d, QDir(dir.path()).filePath("λείπει.gam"));
        })
        .On<QMessageBox>([&](QMessageBox* box) {
            warning = box->text();
            box->accept();
        })
        .On<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(open.exec());
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(warning.contains(QStringLiteral("\"λείπει.gam\" δεν βρέθηκε")))
        << warning.toStdString();
    // Nothing was chosen before in this dialog, so a refused name must leave fileName() empty
    // rather than set to the missing file.
    EXPECT_TRUE(open.fileName().isEmpty());
}

TEST(FileDialogs, OpenDialogSaysWhatAChosenFifoIsWithoutOpeningIt) {
    QTemporaryDir dir;
    const QString fifo = QDir(dir.path()).filePath("σωλήνας.gam");
    // Nobody ever writes to this FIFO. An ordinary open for reading would wait for a writer and
    // hang the test, so coming back from exec() at all is part of the check.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    GameFileDialog open(GameFileDialog::Open);
    QString warning;
    ModalScript script;
    script.On<QFileDialog>([&](QFileDialog* d) { ModalScript::ChooseFile(d, fifo); })
        .On<QMessageBox>([&](QMessageBox* box) {
            warning = box->text();
            box->accept();
        })
        .On<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(open.exec());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(warning, QStringLiteral("Το \"σωλήνας.gam\" δεν ήταν δυνατό να ανοιχτεί: δεν είναι "
                                      "αρχείο αλλά σωλήνας (FIFO)."));
}

TEST(FileDialogs, SaveDialogAsksBeforeOverwritingAndAddsTheExtension) {
    QTemporaryDir dir;
    const QString existing = Touch(dir, QStringLiteral("υπάρχει.gam"));
    GameFileDialog save(GameFileDialog::Save);
    save.setDefaultSuffix(QStringLiteral("gam"));
    save.setFilter(QStringLiteral("Αρχείο Σκακιού (*.gam)"));
    QStringList buttons;
    ModalScript script;
    // Two rounds over the same existing file: "Όχι" leads back to the file dialog, and "Ναι" in
    // the second round ends exec() with that path.
    script.On<QFileDialog>([&](QFileDialog* d) { ModalScript::ChooseFile(d, existing); })
        .On<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            box->button(QMessageBox::No)->click();
        })
        .On<QFileDialog>([&](QFileDialog* d) { ModalScript::ChooseFile(d, existing); })
        .On<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    ASSERT_TRUE(save.exec());
    EXPECT_TRUE(script.Done());
    // Only the number and the texts are compared, because the order of buttons in a message box
    // depends on the platform's style.
    EXPECT_TRUE(buttons.size() == 2 && buttons.contains("Ναι") && buttons.contains("Όχι"))
        << buttons.join(u',').toStdString();
    EXPECT_EQ(save.fileName(), existing);

    // The same dialog is used again with its suffix still set, so "νέα", chosen without an
    // extension, comes back as "νέα.gam".
    ModalScript fresh;
    fresh.On<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->labelText(QFileDialog::Accept), QStringLiteral("Σώσιμο"));
        ModalScript::ChooseFile(d, QDir(dir.path()).filePath("νέα"));
    });
    ASSERT_TRUE(save.exec());
    EXPECT_EQ(QFileInfo(save.fileName()).fileName(), QStringLiteral("νέα.gam"));
    EXPECT_EQ(fresh.Unexpected(), 0); // no overwrite question for a new file
}

// Qt's own texts in the dialogs and the fields' menus appear in Greek.
TEST(FileDialogs, QtOwnTextsAreGreek) {
    QTemporaryDir dir;
    GameFileDialog open(GameFileDialog::Open);
    QStringList headers;
    QStringList menu;
    ModalScript script;
    script.On<QFileDialog>([&](QFileDialog* d) {
        // "treeView" is the object name inside Qt's own file dialog. Were it not found, headers
        // would stay empty and value(0) below would give an empty string, so the test fails
        // instead of crashing.
        if (auto* tree = d->findChild<QTreeView*>(QStringLiteral("treeView")))
            for (int c = 0; c < tree->model()->columnCount(); ++c)
                headers << tree->model()->headerData(c, Qt::Horizontal).toString();
        d->reject();
    });
    open.exec();
    EXPECT_EQ(headers.value(0), QStringLiteral("Όνομα"));
    EXPECT_TRUE(headers.contains(QStringLiteral("Ημερομηνία τροποποίησης")))
        << headers.join(u",").toStdString();

    QLineEdit field(QStringLiteral("κείμενο"));
    // The caller owns the menu. It is declared after the field and therefore destroyed before it.
    std::unique_ptr<QMenu> context(field.createStandardContextMenu());
    // A text may carry its shortcut after a tab, so only the part before the tab is kept; the & of
    // the mnemonic stays and is part of the expected texts.
    for (QAction* a : context->actions())
        if (!a->isSeparator()) menu << a->text().section(u'\t', 0, 0);
    EXPECT_TRUE(menu.contains(QStringLiteral("&Αναίρεση"))) << menu.join(u",").toStdString();
    EXPECT_TRUE(menu.contains(QStringLiteral("Επι&κόλληση"))) << menu.join(u",").toStdString();
    EXPECT_TRUE(menu.contains(QStringLiteral("Επιλογή όλων"))) << menu.join(u",").toStdString();
}
