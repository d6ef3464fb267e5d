// The main window's openings through the desktop: the tutorial pages of the
// Help folder, the web links and the mail program.
#include "app/windows/MainWindow.h"

#include "app/platform/ProgramFiles.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace skaki {

namespace {

const QString NoBrowser =
    QStringLiteral("Δεν βρέθηκε εγκαταστημένο πρόγραμμα πρόσβασης στο Διαδίκτυο!");

} // namespace

void MainWindow::openWithShell(const QString& target) {
    // A path goes as a file address, so blanks and other characters in it
    // stay part of the path.
    const bool isPath = target.startsWith(QLatin1Char('/'));
    const QUrl url = isPath ? QUrl::fromLocalFile(target) : QUrl(target, QUrl::StrictMode);
    bool opened = false;
    if (url.isValid()) {
        opened = m_shellOpener ? m_shellOpener(url) : QDesktopServices::openUrl(url);
    }
    if (!opened) showMessage(NoBrowser);
}

QString MainWindow::tutorialPagePath(const QString& page) {
    return programDataDir() + QStringLiteral("/Help/") + page;
}

void MainWindow::openTutorialPage(const QString& page) {
    const QString path = tutorialPagePath(page);
    // The desktop may accept a missing file and fail later, out of sight.
    if (!QFileInfo(path).isFile()) {
        showMessage(NoBrowser);
        return;
    }
    openWithShell(path);
}

void MainWindow::openMailProgram() {
    openWithShell(QStringLiteral("mailto:"));
}

} // namespace skaki
