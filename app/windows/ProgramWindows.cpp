#include "app/windows/ProgramWindows.h"

namespace skaki {

// The handles are set in main() as the windows are created; a test sets the
// ones it builds.
MainWindow* mainWindow = nullptr;
MailWindow* mailWindow = nullptr;
MessageWindow* messageWindow = nullptr;
DigitalClockWindow* digitalClockWindow = nullptr;
SoundWindow* soundWindow = nullptr;
PauseWindow* pauseWindow = nullptr;
HintWindow* hintWindow = nullptr;
AboutWindow* aboutWindow = nullptr;
PlayersDialog* playersDialog = nullptr;
BoardLookDialog* boardLookDialog = nullptr;
MoveListWindow* moveListWindow = nullptr;
CapturedPiecesWindow* capturedPiecesWindow = nullptr;

} // namespace skaki
