// Creating and deleting the program's windows, in their fixed order.
#include "app/windows/ProgramWindows.h"

#include "app/windows/AboutWindow.h"
#include "app/windows/BoardLookDialog.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/HintWindow.h"
#include "app/windows/MailWindow.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MessageWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PauseWindow.h"
#include "app/windows/PlayersDialog.h"
#include "app/windows/SoundWindow.h"

namespace skaki {

// Takes over `main`, which must be made with new and not be null: it is read below and deleted in
// destroyWindows.
void createWindows(MainWindow* main) {
    mainWindow = main;
    capturedPiecesWindow = new CapturedPiecesWindow();
    digitalClockWindow = new DigitalClockWindow();
    soundWindow = new SoundWindow();
    messageWindow = new MessageWindow();
    // Borrows two dialogs from the main window, so mainWindow has to be set before this line.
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
    // Runs last, when each window pointer above is set and the anchors are in place.
    mainWindow->connectWindows();
}

namespace {
// Takes the pointer by reference so that the shared variable itself becomes null. Deleting null
// does nothing, so a repeated release is harmless.
template <typename T> void Release(T*& window) {
    delete window;
    window = nullptr;
}
} // namespace

// Exactly the reverse of the order in createWindows. The main window goes last because the mail
// window was given its dialogs and four tool windows have it as their anchor.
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

} // namespace skaki
