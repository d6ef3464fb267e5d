// The main window as the game's view: the move list, the captured pieces,
// the spoken move, the end-of-game question and the clock displays follow
// what the game tells; the new game command.
#include "app/windows/MainWindow.h"

#include "app/platform/SoundPlayer.h"
#include "app/windows/AnalysisWindow.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/HintWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/SoundWindow.h"
#include "board/TChessBoard.h"
#include "game/GameAnalysis.h"
#include "game/GameState.h"
#include "game/GameTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include <cctype>

namespace skaki {

namespace {

// The three pairs of digits of a clock counting down: hours, minutes and
// seconds, and under ten seconds minutes, seconds and tenths ("00:09:30").
QString DigitalCountdown(std::int64_t ms) {
    const std::string text = Chronometer::countdownText(ms);
    if (text.size() == 8) return QString::fromStdString(text);
    return QStringLiteral("00:") + QString::fromStdString(text.substr(6, 2)) + QLatin1Char(':') +
           QString::fromStdString(text.substr(9, 1)) + QLatin1Char('0');
}

} // namespace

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
    if (analysisWindow()) analysisWindow()->setNotation(notation);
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

void MainWindow::refreshBlunderMarks() {
    if (!moveListWindow() || !analysisWindow() || !analysisWindow()->analysis()) return;
    // A record that starts with Black has a line for White's move before it.
    const int offset = m_game->board().FirstWhiteToMove ? 0 : 1;
    QList<int> lines;
    for (const int k : analysisWindow()->analysis()->blunders())
        lines << k + offset;
    moveListWindow()->setMarkedLines(lines);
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
    const GameClocks& clocks = m_game->clocks();
    const QString room(7, QLatin1Char(' ')); // for the side's icon
    QString white, black;
    if (!clocks.limited()) {
        white = QString::fromStdString(Chronometer::timeText(whiteClock().elapsed())).left(8);
        black = QString::fromStdString(Chronometer::timeText(blackClock().elapsed())).left(8);
    } else {
        white = QString::fromStdString(Chronometer::countdownText(clocks.leftMs(true)));
        black = QString::fromStdString(Chronometer::countdownText(clocks.leftMs(false)));
    }
    m_whiteClockPanel->setText(room + white);
    m_blackClockPanel->setText(room + black);
    // Named with their side, so that a screen reader says whose time it is.
    m_whiteClockPanel->setAccessibleName(QStringLiteral("Ρολόι λευκών ") + white);
    m_blackClockPanel->setAccessibleName(QStringLiteral("Ρολόι μαύρων ") + black);
    showShortOfTime(clocks.shortOfTime(true), clocks.shortOfTime(false));
    if (!digitalClockWindow()) return;
    if (clocks.limited())
        digitalClockWindow()->showTimes(DigitalCountdown(clocks.leftMs(true)),
                                        DigitalCountdown(clocks.leftMs(false)));
    else
        digitalClockWindow()->showTimes(white, black);
}

void MainWindow::showShortOfTime(bool white, bool black) {
    const auto mark = [](QLabel* panel, bool warn) {
        QPalette palette = panel->palette();
        const QColor colour = warn ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText);
        if (palette.color(QPalette::WindowText) == colour) return;
        palette.setColor(QPalette::WindowText, colour);
        panel->setPalette(palette);
    };
    mark(m_whiteClockPanel, white);
    mark(m_blackClockPanel, black);
    if (digitalClockWindow()) digitalClockWindow()->showShortOfTime(white, black);
}

void MainWindow::tickClocks() {
    // The flag is looked at and the clocks shown ten times a second under
    // a limit, for the tenths; once a second otherwise.
    m_game->checkTime();
    const int interval = m_game->clocks().limited() ? 100 : 1000;
    if (m_clockTimer->interval() != interval) m_clockTimer->setInterval(interval);
    refreshClocks();
}

} // namespace skaki
