// The main window's commands on the board and the game (reverse, stop
// thinking, navigation, pause) and on the other windows (show, open all,
// close all).
#include "app/windows/MainWindow.h"

#include "app/windows/AnalysisWindow.h"
#include "app/windows/BoardLookDialog.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/HintWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PauseWindow.h"
#include "app/windows/PlayersDialog.h"
#include "app/windows/WindowPlacement.h"
#include "board/TChessBoard.h"

#include <QAction>
#include <QCoreApplication>

namespace skaki {

void MainWindow::connectCommandWindows() {
    if (pauseWindow()) pauseWindow()->setClocks(&m_game->clocks());
    if (hintWindow()) {
        hintWindow()->setMainBoard(&m_board->Model());
        hintWindow()->setNotation(m_notation);
    }
    if (playersDialog()) {
        playersDialog()->setGame(m_game.get());
        connect(playersDialog(), &PlayersDialog::applied, this, &MainWindow::followShownPosition,
                Qt::UniqueConnection);
    }
    if (boardLookDialog()) {
        boardLookDialog()->setBoard(m_board);
        boardLookDialog()->setPieceSets(&m_shapesPieceSet, &m_woodenPieceSet);
    }
}

void MainWindow::quit() {
    QCoreApplication::quit();
}

// --- The board and the game ------------------------------------------------

void MainWindow::reverseBoard() {
    m_board->set_WhiteOnTop(!m_board->WhiteOnTop());
}

// The board restarts the search by itself when the computer is still to move.
void MainWindow::stopThinking() {
    m_board->CancelThinking();
}

void MainWindow::continueFromHere() {
    m_game->continueFromHere();
}

void MainWindow::stepBack() {
    m_game->stepBack();
}

void MainWindow::goToStart() {
    m_game->goToStart();
}

void MainWindow::stepForward() {
    m_game->stepForward();
}

void MainWindow::goToEnd() {
    m_game->goToEnd();
}

void MainWindow::pauseGame() {
    if (!pauseWindow()) return;
    pauseWindow()->move(centredIn(frameGeometry(), pauseWindow()->size()));
    pauseWindow()->show();
    pauseWindow()->raise();
    pauseWindow()->activateWindow();
    pauseWindow()->setFocus();
}

// --- The other windows -----------------------------------------------------

void MainWindow::showWindow(QWidget* window, QAction* tick) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
    if (tick) tick->setChecked(true);
}

void MainWindow::showHintWindow() {
    if (!hintWindow()) return;
    // Asked again while it is shown: a hint for the position now, not the
    // one it was shown for.
    if (hintWindow()->isVisible()) hintWindow()->askForHint();
    showWindow(hintWindow());
}

std::array<std::pair<QWidget*, QAction*>, 3> MainWindow::tickedWindows() const {
    return {{{moveListWindow(), action(Command::MoveListWindow)},
             {digitalClockWindow(), action(Command::ClockWindow)},
             {capturedPiecesWindow(), action(Command::CapturedPiecesWindow)}}};
}

void MainWindow::openAllWindows() {
    for (const auto& [window, tick] : tickedWindows())
        showWindow(window, tick);
}

void MainWindow::closeAllWindows() {
    // Their close handlers remove the ticks; a window that was never shown
    // gets no close event, so the ticks are cleared here as well. The
    // analysis, which "open all" leaves to be asked for (it keeps a core
    // busy), closes with the others.
    for (const auto& [window, tick] : tickedWindows()) {
        if (window) window->close();
        tick->setChecked(false);
    }
    if (analysisWindow()) analysisWindow()->close();
    action(Command::AnalysisWindow)->setChecked(false);
}

} // namespace skaki
