// The main window's answers to the board's events: the move list, the clock
// hand-over, the spoken move, the captured pieces and the end-of-game
// questions; and the new game they may lead to.
#include "MainWindow.h"

#include "CapturedPiecesWindow.h"
#include "DigitalClockWindow.h"
#include "MoveListWindow.h"
#include "ProgramWindows.h"
#include "SoundPlayer.h"
#include "SoundWindow.h"
#include "TChessBoard.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

QString MainWindow::pieceName(char piece) {
    switch (piece) {
    case 'P':
    case 'p':
        return QStringLiteral("Στρατιώτης");
    case 'B':
    case 'b':
        return QStringLiteral("Αξιωματικός");
    case 'R':
    case 'r':
        return QStringLiteral("Πύργος");
    case 'Q':
    case 'q':
        return QStringLiteral("Βασίλισσα");
    case 'N':
    case 'n':
        return QStringLiteral("'Αλογο");
    default:
        return QString(QLatin1Char(piece));
    }
}

QString MainWindow::moveTextOfLine(const QString& line) {
    QString text = line;
    static const QString blackIndent(14, QLatin1Char(' '));
    if (text.startsWith(blackIndent)) text.remove(0, blackIndent.size());
    if (!text.isEmpty() && !text.at(0).isLetter()) {
        // The move number, its point and the blank after it.
        const qsizetype point = text.indexOf(QStringLiteral(". "));
        if (point >= 0) text.remove(0, point + 2);
    }
    return text;
}

void MainWindow::refreshMoveList() {
    if (moveListWindow) moveListWindow->setLines(board->GetMoveList());
}

bool MainWindow::soundsOn() const {
    return soundWindow && soundWindow->announceMoves->isChecked();
}

void MainWindow::playSound(const QString& fileName) {
    if (!soundsOn()) return;
    soundPlayer()->play(fileName);
}

void MainWindow::onLegalMove(BoardModel*, Square, Square) {
    refreshMoveList();
    if (whiteClockRunning) {
        whiteClockRunning = false;
        whiteClock.stop();
        blackClock.start();
    } else {
        whiteClockRunning = true;
        blackClock.stop();
        whiteClock.start();
    }
    if (!soundsOn() || !moveListWindow || moveListWindow->lineList->count() == 0) return;
    const QString line =
        moveListWindow->lineList->item(moveListWindow->lineList->count() - 1)->text();
    for (QChar c : moveTextOfLine(line))
        playSound(QString(c) + QStringLiteral(".wav"));
}

void MainWindow::onCapture(BoardModel*, Square, Square, char capturedPiece) {
    if (!capturedPiecesWindow) return;
    const bool white = capturedPiece >= 'A' && capturedPiece <= 'Z';
    capturedPiecesWindow->addPiece(white, pieceName(capturedPiece));
}

void MainWindow::onCastle(BoardModel*, Square, Square newSq) {
    // Board squares, so the board's orientation plays no part.
    playSound(newSq == G1 || newSq == G8 ? QStringLiteral("Oo.wav") : QStringLiteral("Ooo.wav"));
}

void MainWindow::onCheck(BoardModel*, Square, Square) {
    playSound(QStringLiteral("check.wav"));
}

void MainWindow::onMate(BoardModel*, Square, Square) {
    playSound(QStringLiteral("Mate.wav"));
    askForNewGame(QStringLiteral("Ματ! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"));
}

void MainWindow::onStaleMate(BoardModel*, Square, Square) {
    playSound(QStringLiteral("Stale.wav"));
    askForNewGame(QStringLiteral("Ισοπαλία! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"));
}

void MainWindow::onThreefoldPosition(BoardModel*) {
    askForNewGame(QStringLiteral("Η ίδια κίνηση επαναλήφθηκε τρεις φορές. Το παιχνίδι λήγει "
                                 "ισοπαλία. Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"));
}

void MainWindow::onOnlyTwoKingsLeft(BoardModel*) {
    askForNewGame(
        QStringLiteral("'Eμειναν μόνο δύο βασιλιάδες. Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"));
}

void MainWindow::askForNewGame(const QString& question) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Τέλος παιχνιδιού"), question,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ναι"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Όχι"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes) {
        newGame();
    } else {
        whiteClock.stop();
        blackClock.stop();
    }
}

void MainWindow::newGame() {
    board->NewGame();
    board->set_ComputerPlaysBlack(true);
    board->set_ComputerPlaysWhite(false);
    if (moveListWindow) moveListWindow->setLines({});
    if (capturedPiecesWindow) capturedPiecesWindow->clear();
    whiteClock.reset();
    blackClock.reset();
    whiteClockRunning = true;
    whiteClock.start();
}

void MainWindow::refreshClocks() {
    const QString white = Chronometer::timeText(whiteClock.elapsed()).left(8);
    const QString black = Chronometer::timeText(blackClock.elapsed()).left(8);
    const QString room(7, QLatin1Char(' ')); // for the side's icon
    whiteClockPanel->setText(room + white);
    blackClockPanel->setText(room + black);
    if (digitalClockWindow) digitalClockWindow->showTimes(white, black);
}
