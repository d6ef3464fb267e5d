// The main window's commands on the board and the game (reverse, stop
// thinking, navigation, pause) and on the other windows (show, open all,
// close all).
#include "MainWindow.h"

#include "AboutWindow.h"
#include "BoardLookDialog.h"
#include "CapturedPiecesWindow.h"
#include "DigitalClockWindow.h"
#include "HintWindow.h"
#include "MailWindow.h"
#include "MoveListWindow.h"
#include "PauseWindow.h"
#include "PlayersDialog.h"
#include "ProgramWindows.h"
#include "SoundWindow.h"
#include "TChessBoard.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCoreApplication>

void MainWindow::connectCommandWindows() {
    if (pauseWindow) pauseWindow->setClocks(&whiteClock, &blackClock, &whiteClockRunning);
    if (hintWindow) hintWindow->setMainBoard(board);
    if (playersDialog) playersDialog->setBoard(board);
    if (boardLookDialog) {
        boardLookDialog->setBoard(board);
        boardLookDialog->setPieceSets(&shapesPieceSet, &woodenPieceSet);
    }
}

void MainWindow::quit() {
    QCoreApplication::quit();
}

// --- The board and the game ------------------------------------------------

void MainWindow::reverseBoard() {
    board->set_WhiteOnTop(!board->WhiteOnTop());
}

// The board restarts the search by itself when the computer is still to move.
void MainWindow::stopThinking() {
    board->CancelThinking();
}

void MainWindow::stepBack() {
    if (moveListWindow) moveListWindow->stepBack();
}

void MainWindow::goToStart() {
    if (moveListWindow) moveListWindow->goToStart();
}

void MainWindow::stepForward() {
    if (moveListWindow) moveListWindow->stepForward();
}

void MainWindow::goToEnd() {
    if (moveListWindow) moveListWindow->goToEnd();
}

void MainWindow::pauseGame() {
    if (!pauseWindow) return;
    pauseWindow->move(centredIn(frameGeometry(), pauseWindow->size()));
    pauseWindow->show();
    pauseWindow->raise();
    pauseWindow->activateWindow();
    pauseWindow->setFocus();
}

// --- The other windows -----------------------------------------------------

void MainWindow::showWindow(QWidget* window, QAction* tick) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
    if (tick) tick->setChecked(true);
}

void MainWindow::showPlayersDialog() {
    showWindow(playersDialog, nullptr);
}

void MainWindow::showBoardLookDialog() {
    showWindow(boardLookDialog, nullptr);
}

void MainWindow::showSoundWindow() {
    showWindow(soundWindow, nullptr);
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

void MainWindow::showMoveListWindow() {
    showWindow(moveListWindow, moveListWindowAction);
}

void MainWindow::showClockWindow() {
    showWindow(digitalClockWindow, clockWindowAction);
}

void MainWindow::showCapturedPiecesWindow() {
    showWindow(capturedPiecesWindow, capturedPiecesWindowAction);
}

void MainWindow::openAllWindows() {
    showMoveListWindow();
    showClockWindow();
    showCapturedPiecesWindow();
}

void MainWindow::closeAllWindows() {
    // Their close handlers remove the ticks; a window that was never shown
    // gets no close event, so the ticks are cleared here as well.
    const std::pair<QWidget*, QAction*> windows[] = {
        {moveListWindow, moveListWindowAction},
        {digitalClockWindow, clockWindowAction},
        {capturedPiecesWindow, capturedPiecesWindowAction}};
    for (const auto& [window, tick] : windows) {
        if (window) window->close();
        tick->setChecked(false);
    }
}
