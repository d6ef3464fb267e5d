// Creating and deleting the program's windows, in their fixed order.
#include "ProgramWindows.h"

#include "AboutWindow.h"
#include "BoardLookDialog.h"
#include "CapturedPiecesWindow.h"
#include "DigitalClockWindow.h"
#include "HintWindow.h"
#include "MailWindow.h"
#include "MainWindow.h"
#include "MessageWindow.h"
#include "MoveListWindow.h"
#include "PauseWindow.h"
#include "PlayersDialog.h"
#include "SoundWindow.h"

void createWindows(MainWindow* main) {
    // Set before the rest, because MailWindow's arguments below are read through it. The windows
    // made here get no parent, so no parent deletes them; destroyWindows does.
    mainWindow = main;
    capturedPiecesWindow = new CapturedPiecesWindow();
    digitalClockWindow = new DigitalClockWindow();
    soundWindow = new SoundWindow();
    messageWindow = new MessageWindow();
    mailWindow = new MailWindow(mainWindow->openDialog, mainWindow->saveDialog);
    moveListWindow = new MoveListWindow();
    pauseWindow = new PauseWindow();
    hintWindow = new HintWindow();
    aboutWindow = new AboutWindow();
    playersDialog = new PlayersDialog();
    boardLookDialog = new BoardLookDialog();
    // The windows that go with the game stand beside the main window, not
    // over its board or over each other.
    for (ToolWindow* w :
         {static_cast<ToolWindow*>(moveListWindow), static_cast<ToolWindow*>(digitalClockWindow),
          static_cast<ToolWindow*>(capturedPiecesWindow), static_cast<ToolWindow*>(hintWindow)})
        w->setAnchor(mainWindow);
    // Last, when all the handles are set and the windows can be connected to one another.
    mainWindow->connectWindows();
}

namespace {
// Takes the pointer by reference, so the program-wide handle itself becomes null. Deleting null
// does nothing, so a window never created, or a second call, is no problem.
template <typename T> void Release(T*& window) {
    delete window;
    window = nullptr;
}
} // namespace

// The exact reverse of the order of creation. A window added to createWindows needs its line here
// too.
void destroyWindows() {
    Release(boardLookDialog);
    Release(playersDialog);
    Release(aboutWindow);
    Release(hintWindow);
    Release(pauseWindow);
    Release(moveListWindow);
    Release(mailWindow);
    Release(messageWindow);
    Release(soundWindow);
    Release(digitalClockWindow);
    Release(capturedPiecesWindow);
    Release(mainWindow);
}
