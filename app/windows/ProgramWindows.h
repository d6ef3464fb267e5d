#pragma once
// Every window of the program has exactly one instance, created at start by
// main() and alive for the whole run; the windows reach each other only
// through the ProgramWindows object that made them.

#include <QString>

#include <functional>

namespace skaki {

class MainWindow;
class MailWindow;
class MessageWindow;
class DigitalClockWindow;
class SoundWindow;
class PauseWindow;
class HintWindow;
class AboutWindow;
class AnalysisWindow;
class PlayersDialog;
class BoardLookDialog;
class MoveListWindow;
class CapturedPiecesWindow;
struct Settings;

// How a window hands a text to the message window.
using MessageSink = std::function<void(const QString&)>;

// The program's windows: makes them in the program's order, connects them,
// gives them out, and deletes them again.
class ProgramWindows {
public:
    // Which windows are made: all, or only the main window and those that
    // follow the game as it is played (captured pieces, clock, sounds,
    // messages, move list), which is what a test of the game needs.
    enum class Set { All, Game };

    // The main window comes first and is given (a test gives one with a clock
    // of its own); nullptr makes a plain one. Owns every window.
    explicit ProgramWindows(MainWindow* main = nullptr, Set set = Set::All);
    // Deletes every window, the main window last (the others may refer to it).
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    MainWindow* mainWindow() const { return m_main; }
    MailWindow* mailWindow() const { return m_mail; }
    MessageWindow* messageWindow() const { return m_message; }
    DigitalClockWindow* digitalClockWindow() const { return m_digitalClock; }
    SoundWindow* soundWindow() const { return m_sound; }
    PauseWindow* pauseWindow() const { return m_pause; }
    HintWindow* hintWindow() const { return m_hint; }
    AboutWindow* aboutWindow() const { return m_about; }
    PlayersDialog* playersDialog() const { return m_players; }
    BoardLookDialog* boardLookDialog() const { return m_boardLook; }
    MoveListWindow* moveListWindow() const { return m_moveList; }
    CapturedPiecesWindow* capturedPiecesWindow() const { return m_capturedPieces; }
    AnalysisWindow* analysisWindow() const { return m_analysis; }

    // Gives every window its part of the kept settings; before the main
    // window is first shown.
    void applySettings(const Settings& settings) const;
    // Shows the windows that were open at the end of the last run; after the
    // main window is shown.
    void reopenWindows(const Settings& settings) const;
    // What every window shows now of the settings, written over `settings`.
    void reportSettings(Settings& settings) const;

    // Shows a text in the message window (replacing what it showed): the one
    // channel for errors, warnings and confirmations.
    void showMessage(const QString& text) const;
    // showMessage as a function, for the windows that report through it; it
    // must not outlive this object.
    MessageSink messageSink() const;

private:
    MainWindow* m_main = nullptr;
    CapturedPiecesWindow* m_capturedPieces = nullptr;
    DigitalClockWindow* m_digitalClock = nullptr;
    SoundWindow* m_sound = nullptr;
    MessageWindow* m_message = nullptr;
    MailWindow* m_mail = nullptr;
    MoveListWindow* m_moveList = nullptr;
    PauseWindow* m_pause = nullptr;
    HintWindow* m_hint = nullptr;
    AboutWindow* m_about = nullptr;
    PlayersDialog* m_players = nullptr;
    BoardLookDialog* m_boardLook = nullptr;
    AnalysisWindow* m_analysis = nullptr;
};

} // namespace skaki
