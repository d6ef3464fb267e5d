// The main window's answers to the board's events: the move list, the clock
// hand-over, the spoken move, the captured pieces and the end-of-game
// questions; and the new game they may lead to.
#include "app/windows/MainWindow.h"

#include "app/platform/SoundPlayer.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/ProgramWindows.h"
#include "app/windows/SoundWindow.h"
#include "board/TChessBoard.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <cctype>
#include <vector>

namespace skaki {

namespace {

// The pieces taken by the record's half-moves from its start up to the
// position shown, in the order they fell. The record, not the capture
// events, decides: a move taken back and played again counts once.
std::vector<char> CapturedUpTo(const BoardModel& board) {
    std::vector<char> taken;
    const int first = BoardModel::HalfMoveIndex(board.FirstMove, board.FirstWhiteToMove);
    const int shown = BoardModel::HalfMoveIndex(board.CurrentMove(), board.WhiteToMove());
    for (int index = first; index < shown; ++index) {
        const bool white = index % 2 == 0;
        const MoveInfo slot = board.GetMove(index / 2, white);
        if (slot.PosStr[0] != '_') break; // outside the record
        if (slot.OldSq < 1 || slot.OldSq > 64 || slot.NewSq < 1 || slot.NewSq > 64) continue;
        const char mover = slot.PosStr[slot.OldSq];
        if (mover == ' ' || bool(std::isupper(static_cast<unsigned char>(mover))) != white)
            continue; // an old game's squares in a slot nobody moved from
        const char target = slot.PosStr[slot.NewSq];
        if (target != ' ')
            taken.push_back(target);
        else if ((mover == 'P' || mover == 'p') &&
                 BoardModel::XPos(slot.OldSq) != BoardModel::XPos(slot.NewSq))
            taken.push_back(white ? 'p' : 'P'); // en passant
    }
    return taken;
}

} // namespace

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
    refreshCapturedPieces();
    // The hand-over: the clock of the side now to move runs, whichever ran
    // before (the side to move may have been changed by hand).
    whiteClockRunning = board->WhiteToMove();
    (whiteClockRunning ? blackClock : whiteClock).stop();
    (whiteClockRunning ? whiteClock : blackClock).start();
    if (board->RecordIsFull())
        showMessage(QStringLiteral(
            "Το παιχνίδι έφτασε την 255η κίνηση των μαύρων, όσες χωρά ο κατάλογος κινήσεων, "
            "και δεν δέχεται άλλες κινήσεις. Ξεκινήστε νέο παιχνίδι ή πηγαίνετε πίσω σε "
            "προηγούμενη κίνηση."));
    if (!soundsOn() || !moveListWindow || moveListWindow->lineList->count() == 0) return;
    const QString line =
        moveListWindow->lineList->item(moveListWindow->lineList->count() - 1)->text();
    for (QChar c : moveTextOfLine(line))
        playSound(QString(c) + QStringLiteral(".wav"));
}

// The lists follow the record (refreshCapturedPieces, after every move and
// every step through the game), so the event itself adds nothing.
void MainWindow::onCapture(BoardModel*, Square, Square, char) {}

void MainWindow::refreshCapturedPieces() {
    if (!capturedPiecesWindow) return;
    capturedPiecesWindow->clear();
    for (const char piece : CapturedUpTo(board->Model()))
        capturedPiecesWindow->addPiece(std::isupper(static_cast<unsigned char>(piece)),
                                       pieceName(piece));
}

void MainWindow::followSideToMove() {
    const bool white = board->WhiteToMove();
    if (white == whiteClockRunning) return;
    // A clock stopped by a game's end or a pause stays stopped.
    const bool running = whiteClock.isRunning() || blackClock.isRunning();
    whiteClock.stop();
    blackClock.stop();
    whiteClockRunning = white;
    if (running) (white ? whiteClock : blackClock).start();
}

void MainWindow::followShownPosition() {
    refreshCapturedPieces();
    followSideToMove();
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
    // After "Όχι" the game goes on; every later move leaves the two kings too.
    if (m_bareKingsAsked) return;
    m_bareKingsAsked = true;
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
    m_bareKingsAsked = false;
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
    const QString white = QString::fromStdString(Chronometer::timeText(whiteClock.elapsed())).left(8);
    const QString black = QString::fromStdString(Chronometer::timeText(blackClock.elapsed())).left(8);
    const QString room(7, QLatin1Char(' ')); // for the side's icon
    whiteClockPanel->setText(room + white);
    blackClockPanel->setText(room + black);
    if (digitalClockWindow) digitalClockWindow->showTimes(white, black);
}

} // namespace skaki
