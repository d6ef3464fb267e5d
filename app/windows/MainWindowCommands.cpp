// The main window's commands on game files, the clipboard, printing, the
// settings dialogs, the hint, e-mail, pause and about windows, the tutorial
// pages, the web links and the mail program.
#include "MainWindow.h"

#include "AboutWindow.h"
#include "BoardLookDialog.h"
#include "ErrorText.h"
#include "GameFileDialog.h"
#include "HintWindow.h"
#include "MailWindow.h"
#include "MoveListWindow.h"
#include "PauseWindow.h"
#include "PlayersDialog.h"
#include "ProgramFiles.h"
#include "ProgramWindows.h"
#include "TChessBoard.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QTextEdit>
#include <QUrl>

#include <stdexcept>

namespace {

// A game file holds one square per byte; whatever follows is never read.
constexpr qint64 GameFileSquares = 64;

const QString NoBrowser =
    QStringLiteral("Δεν βρέθηκε εγκαταστημένο πρόγραμμα πρόσβασης στο Διαδίκτυο!");

std::runtime_error Failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

} // namespace

void MainWindow::createDialogs() {
    const QString filter = QStringLiteral("Αρχείο Σκακιού (*.gam)");
    openDialog = new GameFileDialog(GameFileDialog::Open, this);
    openDialog->setTitle(QStringLiteral("'Ανοιγμα αρχείου"));
    openDialog->setFilter(filter);
    saveDialog = new GameFileDialog(GameFileDialog::Save, this);
    saveDialog->setTitle(QStringLiteral("Σώσιμο αρχείου"));
    saveDialog->setFilter(filter);
    saveDialog->setDefaultSuffix(QStringLiteral("gam"));
}

void MainWindow::connectCommandWindows() {
    if (pauseWindow) pauseWindow->setClocks(&whiteClock, &blackClock, &whiteClockRunning);
    if (hintWindow) hintWindow->setMainBoard(board);
    if (playersDialog) playersDialog->setBoard(board);
    if (boardLookDialog) {
        boardLookDialog->setBoard(board);
        boardLookDialog->setPieceSets(&shapesPieceSet, &woodenPieceSet);
    }
}

// --- Game files ------------------------------------------------------------

bool MainWindow::saveGameTo(const QString& fileName) {
    try {
        textBuffer->setPlainText(QString::fromStdString(board->Position()));
        // Written whole or not at all: a failed write leaves the old file.
        QSaveFile file(fileName);
        const QByteArray bytes = textBuffer->toPlainText().toLatin1() + '\n';
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw Failure(QStringLiteral("Το αρχείο \"%1\" δεν ήταν δυνατό να σωθεί.")
                              .arg(QFileInfo(fileName).fileName()));
        return true;
    } catch (const std::exception& e) {
        showError(this, e);
        return false;
    }
}

bool MainWindow::openGameFrom(const QString& fileName) {
    try {
        QFile file(fileName);
        // A folder opens on some systems and reads as nothing; it is no game.
        if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
            throw Failure(QStringLiteral("Το αρχείο \"%1\" δεν ήταν δυνατό να ανοιχτεί.")
                              .arg(QFileInfo(fileName).fileName()));
        // Only the squares are read, so a huge file costs nothing.
        const QByteArray squares = file.read(GameFileSquares);
        if (squares.isEmpty() && file.error() != QFileDevice::NoError)
            throw Failure(QStringLiteral("Το αρχείο \"%1\" δεν ήταν δυνατό να διαβαστεί.")
                              .arg(QFileInfo(fileName).fileName()));
        textBuffer->setPlainText(QString::fromLatin1(squares));
        newGame();
        // The bytes themselves, not the editor's text: the editor may turn a
        // line break or an odd byte into another number of characters, and
        // each byte is a square.
        board->set_PosStr(squares.toStdString());
        return true;
    } catch (const std::exception& e) {
        showError(this, e);
        return false;
    }
}

void MainWindow::saveGame() {
    if (saveDialog->exec()) saveGameTo(saveDialog->fileName());
}

void MainWindow::openGame() {
    if (openDialog->exec()) openGameFrom(openDialog->fileName());
}

// --- Clipboard, printing, screen capture ----------------------------------

void MainWindow::copyPosition() {
    const QString position = QString::fromStdString(board->Position());
    textBuffer->setPlainText(position);
    textBuffer->selectAll();
    QGuiApplication::clipboard()->setText(position);
}

void MainWindow::copyMoveList() {
    if (moveListWindow) moveListWindow->copyList();
}

void MainWindow::printMoveList() {
    if (moveListWindow) moveListWindow->printList();
}

void MainWindow::printBoard() {
    if (!moveListWindow || !moveListWindow->confirmPrint()) return;
    const QPixmap picture = clientArea->grab();
    QPrinter& printer = moveListWindow->printer();
    printer.setDocName(windowTitle());
    QPainter painter;
    if (!painter.begin(&printer)) {
        showMessage(QStringLiteral("Η εκτύπωση της σκακιέρας απέτυχε."));
        return;
    }
    // About the size on paper that it has on screen.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double screenDpi = s ? s->logicalDotsPerInchX() : 96.0;
    const double scale = printer.logicalDpiX() / (screenDpi > 0 ? screenDpi : 96.0);
    const QSizeF size = QSizeF(picture.deviceIndependentSize()) * scale;
    painter.drawPixmap(QRectF(QPointF(0, 0), size), picture, QRectF(picture.rect()));
    painter.end();
}

void MainWindow::printerSetup() {
    if (!moveListWindow) return;
    // The move list's printer: every print job goes through it, so the
    // choices made here apply to the next one.
    QPageSetupDialog dialog(&moveListWindow->printer(), this);
    dialog.setWindowTitle(QStringLiteral("Ρύθμιση εκτυπωτή"));
    dialog.exec();
}

void MainWindow::captureScreen() {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QPixmap shot = s ? s->grabWindow(0) : QPixmap();
    if (shot.isNull()) {
        showMessage(QStringLiteral("Η αποτύπωση της οθόνης δεν ήταν δυνατή."));
        return;
    }
    screenCapture = shot.toImage();
    QGuiApplication::clipboard()->setImage(screenCapture);
}

// --- Windows ---------------------------------------------------------------

void MainWindow::showPlayersDialog() {
    showWindow(playersDialog, nullptr);
}

void MainWindow::showThinkingTime() {
    showPlayersDialog();
}

void MainWindow::showBoardLookDialog() {
    showWindow(boardLookDialog, nullptr);
}

void MainWindow::showPieceSets() {
    showBoardLookDialog();
}

void MainWindow::showHintWindow() {
    if (!hintWindow) return;
    // Asked again while it is shown: a hint for the position now, not the
    // one it was shown for.
    if (hintWindow->isVisible()) hintWindow->askForHint();
    showWindow(hintWindow, nullptr);
}

void MainWindow::showMailWindow() {
    showWindow(mailWindow, nullptr);
}

void MainWindow::showAboutWindow() {
    showWindow(aboutWindow, nullptr);
}

void MainWindow::pauseGame() {
    if (!pauseWindow) return;
    // Centred on the main window's outer rectangle; C++ division truncates
    // toward zero as the placement asks.
    const QRect outer = frameGeometry();
    const int left = (outer.width() - pauseWindow->width()) / 2 + outer.left();
    const int top = (outer.height() - pauseWindow->height()) / 2 + outer.top();
    pauseWindow->move(left, top);
    pauseWindow->show();
    pauseWindow->raise();
    pauseWindow->activateWindow();
    pauseWindow->setFocus();
}

// --- Shell openings --------------------------------------------------------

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

void MainWindow::openKingPage() {
    openTutorialPage(QStringLiteral("King.html"));
}
void MainWindow::openQueenPage() {
    openTutorialPage(QStringLiteral("Queen.html"));
}
void MainWindow::openBishopPage() {
    openTutorialPage(QStringLiteral("Bishop.html"));
}
void MainWindow::openKnightPage() {
    openTutorialPage(QStringLiteral("Knight.html"));
}
void MainWindow::openRookPage() {
    openTutorialPage(QStringLiteral("Rook.html"));
}
void MainWindow::openPawnPage() {
    openTutorialPage(QStringLiteral("Pawn.html"));
}
void MainWindow::openGuidePage() {
    openTutorialPage(QStringLiteral("Index.html"));
}
void MainWindow::openChessboardPage() {
    openTutorialPage(QStringLiteral("Chessboard.html"));
}
void MainWindow::openEndgamesPage() {
    openTutorialPage(QStringLiteral("Endgames.html"));
}

void MainWindow::openMailProgram() {
    openWithShell(QStringLiteral("mailto:"));
}

void MainWindow::openWebSite() {
    openWithShell(QString::fromUtf8(webAddresses[0]));
}
void MainWindow::openNationalFederation() {
    openWithShell(QString::fromUtf8(webAddresses[1]));
}
void MainWindow::openChessTutorial() {
    openWithShell(QString::fromUtf8(webAddresses[2]));
}
void MainWindow::openInternationalFederation() {
    openWithShell(QString::fromUtf8(webAddresses[3]));
}
void MainWindow::openChessSite() {
    openWithShell(QString::fromUtf8(webAddresses[4]));
}
void MainWindow::openChessClubs() {
    openWithShell(QString::fromUtf8(webAddresses[5]));
}
void MainWindow::openChessLinks() {
    openWithShell(QString::fromUtf8(webAddresses[6]));
}
