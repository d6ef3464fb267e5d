
class QString;

namespace skaki {

#pragma once
// Every window of the program has exactly one instance, created at start in
// main() and alive for the whole run; these are the program-wide handles.

class MainWindow;
class MailWindow;
class MessageWindow;
class DigitalClockWindow;
class SoundWindow;
class PauseWindow;
class HintWindow;
class AboutWindow;
class PlayersDialog;
class BoardLookDialog;
class MoveListWindow;
class CapturedPiecesWindow;

extern MainWindow* mainWindow;                 // main window
extern MailWindow* mailWindow;                 // e-mail
extern MessageWindow* messageWindow;           // messages
extern DigitalClockWindow* digitalClockWindow; // digital clock
extern SoundWindow* soundWindow;               // sounds and CD
extern PauseWindow* pauseWindow;               // pause
extern HintWindow* hintWindow;                 // hint
extern AboutWindow* aboutWindow;               // about
extern PlayersDialog* playersDialog;           // players and thinking depth
extern BoardLookDialog* boardLookDialog;       // board colours and piece set
extern MoveListWindow* moveListWindow;
extern CapturedPiecesWindow* capturedPiecesWindow;

// Creates the other windows after the main window, in the program's order,
// and lets the main window connect them. The main window is made first by the
// caller (a test gives it a clock of its own).
void createWindows(MainWindow* main);

// Deletes every window, the main window last (the others may refer to it),
// and clears the handles.
void destroyWindows();

// Shows a text in the message window (replacing what it showed): the one
// channel for errors, warnings and confirmations. Defined with MessageWindow.
void showMessage(const QString& text);

} // namespace skaki
