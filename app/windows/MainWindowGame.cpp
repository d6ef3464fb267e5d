// The main window as the game's view: the move list, the captured pieces,
// the spoken move, the end-of-game question and the clock displays follow
// what the game tells; the new game command.
#include "app/windows/MainWindow.h"

#include "app/platform/SoundPlayer.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/HintWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/SoundWindow.h"
#include "board/TChessBoard.h"
#include "game/GameState.h"
#include "game/GameTexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cctype>

namespace skaki {

QString MainWindow::pieceName(char piece) {
    return QString::fromStdString(PieceName(piece));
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
    if (moveListWindow()) moveListWindow()->setLines(MoveListLines(m_game->board(), m_notation));
}

void MainWindow::setNotation(Notation notation) {
    m_notation = notation;
    const Command chosen = notation == Notation::San        ? Command::NotationSan
                           : notation == Notation::GreekSan ? Command::NotationGreekSan
                                                            : Command::NotationCoordinates;
    action(chosen)->setChecked(true);
    if (hintWindow()) hintWindow()->setNotation(notation);
    refreshMoveList();
    if (moveListWindow()) moveListWindow()->selectShownLine();
}

QString MainWindow::gameStateText() const {
    return QString::fromStdString(GameStateText(StateOf(m_game->board(), m_game->end())));
}

void MainWindow::scheduleStatusRefresh() {
    if (m_statusPending) return;
    m_statusPending = true;
    QTimer::singleShot(0, this, [this] {
        m_statusPending = false;
        showStatusHint();
    });
}

bool MainWindow::soundsOn() const {
    return soundWindow() && soundWindow()->announceMoves->isChecked();
}

void MainWindow::playSound(const QString& fileName) {
    if (!soundsOn()) return;
    soundPlayer()->play(fileName);
}

void MainWindow::refreshCapturedPieces() {
    if (!capturedPiecesWindow()) return;
    capturedPiecesWindow()->clear();
    for (const char piece : m_game->capturedPieces())
        capturedPiecesWindow()->addPiece(std::isupper(static_cast<unsigned char>(piece)),
                                         pieceName(piece));
}

void MainWindow::followShownPosition() {
    m_game->followShownPosition();
}

// --- What the game tells -----------------------------------------------------

void MainWindow::moveMade(Square, Square) {
    scheduleStatusRefresh();
}

void MainWindow::recordChanged() {
    refreshMoveList();
    scheduleStatusRefresh();
}

void MainWindow::positionShown() {
    refreshCapturedPieces();
    if (moveListWindow()) moveListWindow()->selectShownLine();
    scheduleStatusRefresh();
}

void MainWindow::announce(const std::vector<std::string>& soundFiles) {
    // Castling, check, mate and stalemate come after the move's first
    // squares: the state is asked again after them.
    scheduleStatusRefresh();
    for (const std::string& file : soundFiles)
        playSound(QString::fromStdString(file));
}

void MainWindow::gameEnded(const GameEnd&) {
    scheduleStatusRefresh();
}

void MainWindow::message(const std::string& text) {
    showMessage(QString::fromStdString(text));
}

bool MainWindow::askForNewGame(const QString& question) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Τέλος παιχνιδιού"), question,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ναι"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Όχι"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void MainWindow::newGame() {
    m_game->newGame();
}

void MainWindow::refreshClocks() {
    const QString white =
        QString::fromStdString(Chronometer::timeText(whiteClock().elapsed())).left(8);
    const QString black =
        QString::fromStdString(Chronometer::timeText(blackClock().elapsed())).left(8);
    const QString room(7, QLatin1Char(' ')); // for the side's icon
    m_whiteClockPanel->setText(room + white);
    m_blackClockPanel->setText(room + black);
    if (digitalClockWindow()) digitalClockWindow()->showTimes(white, black);
}

} // namespace skaki
