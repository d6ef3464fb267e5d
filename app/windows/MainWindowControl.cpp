// The main window's commands that drive the board and the auxiliary windows.
#include "MainWindow.h"

#include "CapturedPiecesWindow.h"
#include "DigitalClockWindow.h"
#include "MoveListWindow.h"
#include "ProgramWindows.h"
#include "SoundWindow.h"
#include "TChessBoard.h"

#include <QAction>
#include <QCoreApplication>

void MainWindow::quit() {
    QCoreApplication::quit();
}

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

void MainWindow::showWindow(QWidget* window, QAction* tick) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
    if (tick) tick->setChecked(true);
}

void MainWindow::showSoundWindow() {
    showWindow(soundWindow, nullptr);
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
