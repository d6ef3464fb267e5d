#include "GameFileDialog.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QToolButton>

namespace {
quint64 lastChoice = 0;

// "pgn" for "Παιχνίδι PGN (*.pgn)"; the fallback for a filter of several
// patterns or none.
QString suffixOf(const QString& filter, const QString& fallback) {
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const QString patterns = filter.mid(open + 1).chopped(filter.endsWith(QLatin1Char(')')));
    if (open < 0 || patterns.contains(QLatin1Char(' ')) || !patterns.startsWith("*."))
        return fallback;
    return patterns.mid(2);
}
} // namespace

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
    if (!m_filter.isEmpty()) dialog.setNameFilters(m_filter.split(QStringLiteral(";;")));
    if (!m_selectedFilter.isEmpty()) dialog.selectNameFilter(m_selectedFilter);
    // No default suffix of Qt's: exec() adds the chosen filter's.
    if (!m_fileName.isEmpty()) {
        const QFileInfo last(m_fileName);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    }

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
    for (const auto& t : tips)
        if (auto* button = dialog.findChild<QToolButton*>(QLatin1String(t.name)))
            button->setToolTip(QString::fromUtf8(t.tip));
}

bool GameFileDialog::confirmOverwrite(QWidget* parent, const QString& path) const {
    QMessageBox box(QMessageBox::Question, m_title,
                    QStringLiteral("Το αρχείο \"%1\" υπάρχει ήδη.\nΘέλετε να το αντικαταστήσετε;")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ναι"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Όχι"));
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
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) return false;
        QString path = dialog.selectedFiles().value(0);
        if (path.isEmpty()) return false;
        // A name typed without an extension takes the chosen filter's.
        if (m_mode == Save && QFileInfo(path).suffix().isEmpty()) {
            const QString suffix = suffixOf(dialog.selectedNameFilter(), m_defaultSuffix);
            if (!suffix.isEmpty()) path += QLatin1Char('.') + suffix;
        }
        if (m_mode == Open && !QFileInfo(path).isFile()) {
            warn(&dialog, QStringLiteral("Το αρχείο \"%1\" δεν βρέθηκε.\nΕλέγξτε το όνομα του "
                                         "αρχείου.")
                              .arg(QFileInfo(path).fileName()));
            continue;
        }
        if (m_mode == Save && QFileInfo::exists(path) && !confirmOverwrite(&dialog, path))
            continue; // back to the dialog to choose another name
        m_fileName = path;
        m_selectedFilter = dialog.selectedNameFilter();
        m_chosenAt = ++lastChoice;
        return true;
    }
}
