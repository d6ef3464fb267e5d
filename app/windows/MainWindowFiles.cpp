// The main window's commands on game files, the clipboard, printing and the
// screen capture.
#include "app/windows/MainWindow.h"

#include "app/platform/SafeFile.h"
#include "app/windows/ErrorText.h"
#include "app/windows/GameFileDialog.h"
#include "app/windows/MailWindow.h"
#include "app/windows/MoveListWindow.h"
#include "board/TChessBoard.h"
#include "game/GameTexts.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include <stdexcept>

namespace skaki {

namespace {

// A game file holds one square per byte; whatever follows is never read.
constexpr qint64 GameFileSquares = 64;

} // namespace

void MainWindow::createDialogs() {
    const QString filter = QStringLiteral("Αρχείο Σκακιού (*.gam)");
    const QString pgnFilter = QStringLiteral("Παιχνίδι PGN (*.pgn)");
    m_openDialog = new GameFileDialog(GameFileDialog::Open, this);
    m_openDialog->setTitle(QStringLiteral("'Ανοιγμα αρχείου"));
    m_openDialog->setFilter(QStringLiteral("Αρχεία παιχνιδιών (*.gam *.pgn);;") + filter + ";;" +
                            pgnFilter);
    m_saveDialog = new GameFileDialog(GameFileDialog::Save, this);
    m_saveDialog->setTitle(QStringLiteral("Σώσιμο αρχείου"));
    m_saveDialog->setFilter(filter + ";;" + pgnFilter);
    m_saveDialog->setDefaultSuffix(QStringLiteral("gam"));
}

// --- Game files ------------------------------------------------------------

bool MainWindow::saveGameTo(const QString& fileName) {
    return saveGameTo(fileName, QFileInfo(fileName).suffix().toLower() == QLatin1String("pgn"));
}

bool MainWindow::saveGameTo(const QString& fileName, bool pgn) {
    try {
        m_textBuffer = QString::fromStdString(pgn ? pgnText() : m_board->Position());
        const QByteArray bytes = pgn ? m_textBuffer.toUtf8() : m_textBuffer.toLatin1() + '\n';
        QString reason;
        if (!WriteWhole(fileName, bytes, reason))
            throw failure(QStringLiteral("Το αρχείο \"%1\" δεν ήταν δυνατό να σωθεί.")
                              .arg(QFileInfo(fileName).fileName()) +
                          (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
        m_game->markSaved();
        // What the e-mail window offers to send: a file written, never one
        // merely chosen.
        if (mailWindow()) mailWindow()->gameSaved(fileName);
        return true;
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
}

bool MainWindow::openGameFrom(const QString& fileName) {
    try {
        // A folder, a FIFO or a device is no game, and opening a FIFO would
        // wait for a writer: refused before it is opened.
        const QString notAFile = GameFileDialog::notAFileText(fileName);
        if (!notAFile.isEmpty()) throw failure(notAFile);
        QFile file;
        if (!OpenRegularFile(file, fileName))
            throw failure(QStringLiteral("Το αρχείο \"%1\" δεν ήταν δυνατό να ανοιχτεί.")
                              .arg(QFileInfo(fileName).fileName()));
        // Only the squares are read, so a huge file costs nothing.
        const QByteArray squares = file.read(GameFileSquares);
        if (isPgnFile(fileName, squares)) {
            openPgnFile(file, fileName);
            return true;
        }
        if (squares.isEmpty() && file.error() != QFileDevice::NoError)
            throw failure(QStringLiteral("Το αρχείο \"%1\" δεν ήταν δυνατό να διαβαστεί.")
                              .arg(QFileInfo(fileName).fileName()));
        // The bytes themselves, not the editor's text: the editor may turn a
        // line break or an odd byte into another number of characters, and
        // each byte is a square.
        const std::string text = squares.toStdString();
        // Files come from other people; a position no game reaches (no king,
        // ten queens) is refused before the current game is given up.
        if (const PositionFault fault = m_game->openSquares(text); fault != PositionFault::None)
            throw failure(QStringLiteral("Το αρχείο \"%1\" δεν περιέχει θέση που μπορεί να "
                                         "προκύψει σε παιχνίδι. %2")
                              .arg(QFileInfo(fileName).fileName(),
                                   QString::fromStdString(PositionFaultText(fault))));
        m_textBuffer = QString::fromLatin1(squares);
        return true;
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
}

void MainWindow::saveGame() {
    saveGameWithDialog();
}

bool MainWindow::saveGameWithDialog() {
    if (!m_saveDialog->exec()) return false;
    // The extension decides; a name with neither takes the chosen filter's.
    const QString name = m_saveDialog->fileName();
    const QString suffix = QFileInfo(name).suffix().toLower();
    const bool pgn = suffix == QLatin1String("pgn") ||
                     (suffix != QLatin1String("gam") &&
                      m_saveDialog->selectedFilter().contains(QLatin1String("*.pgn")));
    return saveGameTo(name, pgn);
}

bool MainWindow::mayReplaceGame() {
    if (!m_game->hasUnsavedMoves()) return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Σκάκι - Ερώτηση"),
                    QStringLiteral("Να σωθεί το παιχνίδι;"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ναι"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Όχι"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Άκυρο"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return saveGameWithDialog();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void MainWindow::openGame() {
    if (!mayReplaceGame()) return;
    if (m_openDialog->exec()) openGameFrom(m_openDialog->fileName());
}

// --- Clipboard, printing, screen capture ----------------------------------

void MainWindow::copyPosition() {
    const QString position = QString::fromStdString(m_board->Position());
    m_textBuffer = position;
    QGuiApplication::clipboard()->setText(position);
}

void MainWindow::copyMoveList() {
    if (moveListWindow()) moveListWindow()->copyList();
}

void MainWindow::printMoveList() {
    if (moveListWindow()) moveListWindow()->printList();
}

void MainWindow::printBoard() {
    if (!moveListWindow() || !moveListWindow()->confirmPrint()) return;
    const QPixmap picture = grab(clientRect());
    QPrinter& printer = moveListWindow()->printer();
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
    if (!moveListWindow()) return;
    // The move list's printer: every print job goes through it, so the
    // choices made here apply to the next one.
    QPageSetupDialog dialog(&moveListWindow()->printer(), this);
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
    m_screenCapture = shot.toImage();
    QGuiApplication::clipboard()->setImage(m_screenCapture);
}

} // namespace skaki
