/*
 * Runs a file chooser in a loop until the user cancels or gives a path that passes the mode's
 * checks. exec() creates one QFileDialog, has prepare() set it up from the stored title, filters
 * and last path, then tests each accepted name and shows its warnings or the overwrite question on
 * top of it. The members change only once a path has passed, so a cancel keeps the previous choice
 * and the next run starts from there.
 */
#include "app/windows/GameFileDialog.h"

#include "app/platform/SafeFile.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QToolButton>

#include <sys/stat.h>

namespace skaki {

namespace {

// Shared by all GameFileDialog objects and raised before use, so the first choice gets 1 and 0
// stays free to mean never.
quint64 lastChoice = 0;

// "pgn" for "Παιχνίδι PGN (*.pgn)"; the fallback for a filter of several
// patterns or none.
QString suffixOf(const QString& filter, const QString& fallback) {
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    // The bool from endsWith() is the number of characters to chop, 0 or 1: "Παιχνίδι PGN (*.pgn)"
    // leaves "*.pgn" here and "pgn" after mid(2), while "(*.pgn *.gam)" has a space and takes the
    // fallback.
    const QString patterns = filter.mid(open + 1).chopped(filter.endsWith(QLatin1Char(')')));
    if (open < 0 || patterns.contains(QLatin1Char(' ')) || !patterns.startsWith("*."))
        return fallback;
    return patterns.mid(2);
}

// The file list's sizes and dates in Greek: Qt's file model writes them in
// the system's locale, English on most machines, whatever the default is.
class GreekFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Only display text is reworded; icons, alignment and other roles must reach the base
        // class untouched.
        if (role != Qt::DisplayRole || !files || !index.isValid())
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        // A default-constructed QLocale is the application's default locale, so these texts are
        // Greek only while that default is.
        const QLocale greek;
        if (index.column() == SizeColumn && !files->isDir(source))
            return greek.formattedDataSize(files->size(source));
        if (index.column() == DateColumn)
            return greek.toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }

private:
    // Positions in QFileSystemModel's column order: name, size, type, date modified.
    static constexpr int SizeColumn = 1;
    static constexpr int DateColumn = 3;
};

} // namespace

QString GameFileDialog::notAFileText(const QString& path) {
    struct stat st {};
    // stat() follows links, so a link to a folder is reported as a folder. A path that can't be
    // examined also gives an empty text, which is why exec() tests for a missing file separately.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    const char* kind = S_ISDIR(st.st_mode)                          ? "φάκελος"
                       : S_ISFIFO(st.st_mode)                       ? "σωλήνας (FIFO)"
                       : S_ISSOCK(st.st_mode)                       ? "υποδοχή (socket)"
                       : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? "συσκευή"
                                                                    : "ειδικό αρχείο συστήματος";
    return QStringLiteral("Το \"%1\" δεν ήταν δυνατό να ανοιχτεί: δεν είναι αρχείο αλλά %2.")
        .arg(QFileInfo(path).fileName(), QString::fromUtf8(kind));
}

GameFileDialog::GameFileDialog(Mode mode, QWidget* owner)
    : QObject(owner), m_mode(mode), m_owner(owner) {}

void GameFileDialog::prepare(QFileDialog& dialog) const {
    // Qt's own dialog, so that every text can be given in Greek.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked in Greek below
    dialog.setWindowTitle(m_title);
    dialog.setAcceptMode(m_mode == Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Existence is checked below, so that the warning is in Greek too.
    dialog.setFileMode(QFileDialog::AnyFile);
    // The filters must be in place before selectNameFilter(), which picks one of them.
    if (!m_filter.isEmpty()) dialog.setNameFilters(m_filter.split(QStringLiteral(";;")));
    if (!m_selectedFilter.isEmpty()) dialog.selectNameFilter(m_selectedFilter);
    // No default suffix of Qt's: exec() adds the chosen filter's.
    if (!m_fileName.isEmpty()) {
        const QFileInfo last(m_fileName);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    }

    // Owned by the dialog, so each exec() gets a fresh proxy that is destroyed with it.
    dialog.setProxyModel(new GreekFileColumns(&dialog));

    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Αναζήτηση σε:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Όνομα αρχείου:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Τύπος αρχείων:"));
    dialog.setLabelText(QFileDialog::Accept,
                        m_mode == Save ? QStringLiteral("Σώσιμο") : QStringLiteral("'Ανοιγμα"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Άκυρο"));
    const struct {
        const char* name;
        const char* tip;
    } tips[] = {
        {"backButton", "Πίσω"},
        {"forwardButton", "Εμπρός"},
        {"toParentButton", "Προηγούμενος φάκελος"},
        {"newFolderButton", "Νέος φάκελος"},
        {"listModeButton", "Λίστα"},
        {"detailModeButton", "Λεπτομέρειες"},
    };
    // These are object names inside Qt's own dialog; a button that isn't found just keeps its
    // tooltip.
    for (const auto& t : tips)
        if (auto* button = dialog.findChild<QToolButton*>(QLatin1String(t.name)))
            button->setToolTip(QString::fromUtf8(t.tip));
}

bool GameFileDialog::confirmOverwrite(QWidget* parent, const QString& path) const {
    // A name that is a link writes where it leads: the question names that file.
    const QString target = LinkTarget(path);
    // The two-argument arg() fills both "%2" places in one pass, so a file name that itself
    // contains "%2" stays as it is.
    const QString question =
        target.isEmpty()
            ? QStringLiteral("Το αρχείο \"%1\" υπάρχει ήδη.\nΘέλετε να το αντικαταστήσετε;")
                  .arg(QFileInfo(path).fileName())
            : QStringLiteral("Το \"%1\" οδηγεί στο αρχείο \"%2\", που υπάρχει ήδη.\nΘέλετε "
                             "να αντικαταστήσετε το \"%2\";")
                  .arg(QFileInfo(path).fileName(), target);
    QMessageBox box(QMessageBox::Question, m_title, question, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ναι"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Όχι"));
    // Pressing Enter at once keeps the existing file; only an explicit Yes replaces it.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void GameFileDialog::warn(QWidget* parent, const QString& text) const {
    QMessageBox box(QMessageBox::Warning, m_title, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("Εντάξει"));
    box.exec();
}

bool GameFileDialog::exec() {
    QFileDialog dialog(m_owner);
    prepare(dialog);
    // Each continue shows the same dialog again, so the user goes on from the folder already
    // reached.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) return false;
        // value(0) gives an empty string for an empty list, where indexing would be out of range.
        QString path = dialog.selectedFiles().value(0);
        if (path.isEmpty()) return false;
        // A name typed without an extension takes the chosen filter's.
        if (m_mode == Save && QFileInfo(path).suffix().isEmpty()) {
            // Done before the existence test, so "game" saved under a "*.pgn" filter becomes
            // "game.pgn" and the overwrite question is about that file.
            const QString suffix = suffixOf(dialog.selectedNameFilter(), m_defaultSuffix);
            if (!suffix.isEmpty()) path += QLatin1Char('.') + suffix;
        }
        // Tested before isFile(), which is false for folders and devices too and would report them
        // as not found.
        if (m_mode == Open && !notAFileText(path).isEmpty()) {
            warn(&dialog, notAFileText(path));
            continue;
        }
        if (m_mode == Open && !QFileInfo(path).isFile()) {
            warn(&dialog, QStringLiteral("Το αρχείο \"%1\" δεν βρέθηκε.\nΕλέγξτε το όνομα του "
                                         "αρχείου.")
                              .arg(QFileInfo(path).fileName()));
            continue;
        }
        if (m_mode == Save && QFileInfo::exists(path) && !confirmOverwrite(&dialog, path))
            continue; // back to the dialog to choose another name
        // From here on the choice counts: path, filter and sequence number are updated together.
        m_fileName = path;
        m_selectedFilter = dialog.selectedNameFilter();
        m_chosenAt = ++lastChoice;
        return true;
    }
}

} // namespace skaki
