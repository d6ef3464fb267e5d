#pragma once
// Every window of the program has exactly one instance, created at start in
// main() and alive for the whole run; these are the program-wide handles.

class QString;
class TForm1;
class TForm2;
class TForm4;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TMoveList;
class TCapture;

extern TForm1* Form1;     // main window
extern TForm2* Form2;     // e-mail
extern TForm4* Form4;     // messages
extern TForm6* Form6;     // digital clock
extern TForm7* Form7;     // sounds and CD
extern TForm8* Form8;     // pause
extern TForm9* Form9;     // hint
extern TForm10* Form10;   // about
extern TForm11* Form11;   // players and thinking depth
extern TForm12* Form12;   // board colours and piece set
extern TMoveList* MoveList;
extern TCapture* Capture;

// Creates the other windows after the main window, in the program's order,
// and lets the main window connect them. The main window is made first by the
// caller (a test gives it a clock of its own).
void CreateWindows(TForm1* mainWindow);

// Deletes every window, the main window last (the others may refer to it),
// and clears the handles.
void DestroyWindows();

// Shows a text in the message window (replacing what it showed): the one
// channel for errors, warnings and confirmations. Defined with TForm4.
void ShowMessageText(const QString& text);
