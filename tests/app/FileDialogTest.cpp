/*
 * Runs the program's file dialogs and Qt's page set-up for real and checks their Greek texts, the
 * file name they return and the questions they ask on the way. Since exec() blocks until the
 * dialog ends, each test first queues its answers on a ModalScript, in the order in which the
 * dialogs will appear, and then calls exec(). The handlers copy texts into local variables, which
 * are mostly compared after exec() has returned. Files live in a temporary folder of each test, so
 * no test sees another's.
 */
#include "app/windows/GameFileDialog.h"
#include "tests/app/ModalScript.h"
#include "tests/app/QtPrinters.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

using namespace skaki;

namespace {

// Makes a file of exactly one byte, which the size column's check relies on, and returns its full
// path. A name may include a folder, but that folder must exist already.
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
        // The labels are read before the file is chosen, because choosing ends the dialog. The
        // filter list adds its single entry last, which makes five texts in all.
        seen << d->windowTitle() << d->labelText(QFileDialog::Accept)
             << d->labelText(QFileDialog::Reject) << d->labelText(QFileDialog::FileName)
             << d->nameFilters();
        ModalScript::ChooseFile(d, game);
    });
    ASSERT_TRUE(open.exec());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(seen, (QStringList{"'Ανοιγμα αρχείου", "'Ανοιγμα", "Άκυρο",
                                 "Όνομα αρχείου:", "Αρχείο Σκακιού (*.gam)"}));
    EXPECT_EQ(open.fileName(), game);

    // Cancelling keeps the last choice.
    ModalScript cancel;
    cancel.On<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(open.exec());
    // The same object is run twice, so the name must survive an exec() that returned false.
    EXPECT_EQ(open.fileName(), game);
}

TEST(FileDialogs, OpenDialogRefusesAMissingFileInGreek) {
    QTemporaryDir dir;
    GameFileDialog open(GameFileDialog::Open);
    QString warning;
    ModalScript script;
    // Three steps are needed: after the warning is closed the file dialog is there again, and
    // exec() returns only once that one is cancelled.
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
    // This object never had an accepted choice, so there is no earlier name to fall back on.
    EXPECT_TRUE(open.fileName().isEmpty());
}

TEST(FileDialogs, OpenDialogSaysWhatAChosenFifoIsWithoutOpeningIt) {
    QTemporaryDir dir;
    const QString fifo = QDir(dir.path()).filePath("σωλήνας.gam");
    // Opening a FIFO for reading blocks until someone writes to it, and nobody does here, so a
    // dialog that opened it would hang the test. Mode 0600 lets the owner read it, so missing
    // permission cannot be the reason for the refusal.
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
    // The same existing file is chosen twice. "No" leads back to the file dialog, and only the
    // "Yes" on the second round lets exec() succeed.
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
    // Both Greek labels must be there and no third button, in whichever order the box lists them.
    EXPECT_TRUE(buttons.size() == 2 && buttons.contains("Ναι") && buttons.contains("Όχι"))
        << buttons.join(u',').toStdString();
    EXPECT_EQ(save.fileName(), existing);

    ModalScript fresh;
    // The name is typed without an extension, and the suffix set above on the same object turns
    // "νέα" into "νέα.gam".
    fresh.On<QFileDialog>([&](QFileDialog* d) {
        EXPECT_EQ(d->labelText(QFileDialog::Accept), QStringLiteral("Σώσιμο"));
        ModalScript::ChooseFile(d, QDir(dir.path()).filePath("νέα"));
    });
    ASSERT_TRUE(save.exec());
    EXPECT_EQ(QFileInfo(save.fileName()).fileName(), QStringLiteral("νέα.gam"));
    EXPECT_EQ(fresh.Unexpected(), 0); // no overwrite question for a new file
}

// A name that is a link is saved where it leads, so the question names that.
TEST(FileDialogs, TheOverwriteQuestionForALinkNamesTheFileItLeadsTo) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("σημειώσεις")));
    // The target differs from the link in folder, name and extension, so the text asked can only
    // match if the link was really followed.
    const QString target = Touch(dir, QStringLiteral("σημειώσεις/notes.txt"));
    const QString link = QDir(dir.path()).filePath(QStringLiteral("partie.pgn"));
    ASSERT_TRUE(QFile::link(target, link));
    GameFileDialog save(GameFileDialog::Save);
    save.setTitle(QStringLiteral("Σώσιμο αρχείου"));
    QString asked;
    ModalScript script;
    script.On<QFileDialog>([&](QFileDialog* d) { ModalScript::ChooseFile(d, link); })
        .On<QMessageBox>([&](QMessageBox* box) {
            asked = box->text();
            box->button(QMessageBox::Yes)->click();
        });
    ASSERT_TRUE(save.exec());
    // Both %1 marks are filled by the one arg() call, so the target's full path is expected twice
    // while the link appears by its bare name.
    EXPECT_EQ(asked, QStringLiteral("Το \"partie.pgn\" οδηγεί στο αρχείο \"%1\", που υπάρχει "
                                    "ήδη.\nΘέλετε να αντικαταστήσετε το \"%1\";")
                         .arg(target));
    EXPECT_EQ(save.fileName(), link) << "the link's own name, so that the save checks the link";
}

// Qt's own texts in the dialogs and the fields' menus appear in Greek.
TEST(FileDialogs, QtOwnTextsAreGreek) {
    QTemporaryDir dir;
    const QString game = Touch(dir, QStringLiteral("παρτίδα.gam"));
    const QDateTime played(QDate(2026, 3, 5), QTime(14, 7));
    {
        // ReadWrite keeps the file's one byte, where WriteOnly alone would empty it. The time can
        // only be set on an open file, and the block closes it before a dialog lists the folder.
        QFile f(game);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(played, QFileDevice::FileModificationTime));
    }
    GameFileDialog open(GameFileDialog::Open);
    open.setFilter(QStringLiteral("Αρχείο Σκακιού (*.gam)"));
    ModalScript pick;
    // This first run picks the game so that the next exec() starts in its folder; the second
    // script sets no folder itself.
    pick.On<QFileDialog>([&](QFileDialog* d) { ModalScript::ChooseFile(d, game); });
    ASSERT_TRUE(open.exec());

    QStringList headers, row;
    ModalScript script;
    script.On<QFileDialog>([&](QFileDialog* d) {
        auto* tree = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        // Without the tree view the dialog is still ended, so the test fails on the empty header
        // list instead of waiting forever.
        if (!tree) return d->reject();
        for (int c = 0; c < tree->model()->columnCount(); ++c)
            headers << tree->model()->headerData(c, Qt::Horizontal).toString();
        // The folder is read in the background.
        if (!QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) > 0; }, 10000))
            return d->reject();
        // The game is the only entry in the folder, so row 0 must be its row.
        const QModelIndex first = tree->model()->index(0, 0, tree->rootIndex());
        for (int c = 0; c < tree->model()->columnCount(); ++c)
            row << first.siblingAtColumn(c).data().toString();
        d->reject();
    });
    open.exec();
    EXPECT_EQ(headers, (QStringList{"Όνομα", "Μέγεθος", "Τύπος", "Ημερομηνία τροποποίησης"}));
    // Stops the test here if the row was never read, since the checks below index into it.
    ASSERT_EQ(row.size(), 4);
    EXPECT_EQ(row[0], QStringLiteral("παρτίδα.gam"));
    EXPECT_EQ(row[1], QStringLiteral("1 byte")); // Greek writes the unit as it is
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    // The wording of the type is left open; it just must not contain a Latin letter.
    EXPECT_FALSE(row[2].contains(latin)) << row[2].toStdString();
    EXPECT_EQ(row[3], QLocale(QLocale::Greek).toString(played, QLocale::ShortFormat));
    // The check above compares with Qt's own Greek format; this one also rules out a Latin am or
    // pm mark in it.
    EXPECT_FALSE(row[3].contains(latin)) << row[3].toStdString();

    QStringList menu;
    QLineEdit field(QStringLiteral("κείμενο"));
    // The caller owns the menu that createStandardContextMenu() returns, hence the unique_ptr.
    std::unique_ptr<QMenu> context(field.createStandardContextMenu());
    // An action's text can carry its shortcut after a tab, so only the part before the tab is
    // kept. The & that marks the access key stays and is part of the expected texts.
    for (QAction* a : context->actions())
        if (!a->isSeparator()) menu << a->text().section(u'\t', 0, 0);
    EXPECT_TRUE(menu.contains(QStringLiteral("&Αναίρεση"))) << menu.join(u",").toStdString();
    EXPECT_TRUE(menu.contains(QStringLiteral("Επι&κόλληση"))) << menu.join(u",").toStdString();
    EXPECT_TRUE(menu.contains(QStringLiteral("Επιλογή όλων"))) << menu.join(u",").toStdString();
}

// The page set-up's lists, the page order among them, read Greek; only the
// paper sizes keep their international names.
TEST(FileDialogs, ThePageSetupListsAreGreek) {
    QPrinter printer(QPrinter::HighResolution);
    QStringList orders;
    QStringList units;
    ModalScript script;
    script.On<QPageSetupDialog>([&](QPageSetupDialog* d) {
        // The lists are recognised by their contents: the units by their millimetre entry, the
        // page orders by having eight entries with "προς" in the first. The size is tested first,
        // so an empty list is never indexed.
        for (QComboBox* box : d->findChildren<QComboBox*>()) {
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            if (items.contains(QStringLiteral("Χιλιοστά (mm)"))) units = items;
            if (items.size() == 8 && items[0].contains(QStringLiteral("προς"))) orders = items;
        }
        d->reject();
    });
    QPageSetupDialog dialog(&printer);
    dialog.exec();
    EXPECT_TRUE(script.Done());
    // If no list matched, orders is empty and orders[0] below would be out of range.
    ASSERT_EQ(orders.size(), 8);
    EXPECT_EQ(orders[0], QStringLiteral("Από αριστερά προς τα δεξιά, από πάνω προς τα κάτω"));
    // Three Latin letters in a row count as English, so the "mm" in "Χιλιοστά (mm)" passes while a
    // word like "Inches" would not.
    static const QRegularExpression english(QStringLiteral("[A-Za-z]{3,}"));
    for (const QStringList& items : {orders, units})
        for (const QString& item : items)
            EXPECT_FALSE(item.contains(english)) << item.toStdString();
    // An empty list would pass the loop above unnoticed; the count shows that the units were
    // found.
    EXPECT_EQ(units.size(), 6);
}
