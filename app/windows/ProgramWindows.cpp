// Creating, connecting and deleting the program's windows, in their fixed order.
#include "app/windows/ProgramWindows.h"

#include "app/windows/AboutWindow.h"
#include "app/windows/AnalysisWindow.h"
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
#include "app/windows/ProgramSettings.h"
#include "app/windows/SoundWindow.h"
#include "app/windows/WindowPlacement.h"

#include <QAction>

#include <array>
#include <utility>

namespace skaki {

ProgramWindows::ProgramWindows(MainWindow* main, Set set) : m_main(main ? main : new MainWindow()) {
    m_capturedPieces = new CapturedPiecesWindow();
    m_digitalClock = new DigitalClockWindow();
    m_sound = new SoundWindow();
    m_message = new MessageWindow();
    // A message raised where no other window is active appears over the
    // main window.
    m_message->setFallbackOwner(m_main);
    m_sound->setMessageSink(messageSink());
    if (set == Set::All)
        m_mail = new MailWindow(m_main->openDialog(), messageSink());
    m_moveList = new MoveListWindow();
    m_moveList->setMessageSink(messageSink());
    if (set == Set::All) {
        m_pause = new PauseWindow();
        m_hint = new HintWindow();
        m_about = new AboutWindow();
        m_players = new PlayersDialog();
        m_boardLook = new BoardLookDialog();
        m_players->setMessageSink(messageSink());
        m_hint->setMessageSink(messageSink());
        // The hint window asks the engine the players dialog last applied.
        QObject::connect(m_players, &PlayersDialog::applied, m_hint,
                         [this] { m_hint->setHintPlayer(m_players->hintPlayer()); });
        m_analysis = new AnalysisWindow();
        m_analysis->setMessageSink(messageSink());
        QObject::connect(m_players, &PlayersDialog::applied, m_analysis,
                         [this] { m_analysis->setOutsideEngine(m_players->analysisEngine()); });
    }
    // The windows that go with the game stand beside the main window, not
    // over its board or over each other.
    for (ToolWindow* w :
         {static_cast<ToolWindow*>(m_moveList), static_cast<ToolWindow*>(m_digitalClock),
          static_cast<ToolWindow*>(m_capturedPieces), static_cast<ToolWindow*>(m_hint),
          static_cast<ToolWindow*>(m_analysis)})
        if (w) w->setAnchor(m_main);
    // Widened for their titles now: a place given later counts the frame
    // only while the size it was given for stays.
    for (ToolWindow* w :
         {static_cast<ToolWindow*>(m_moveList), static_cast<ToolWindow*>(m_digitalClock),
          static_cast<ToolWindow*>(m_capturedPieces), static_cast<ToolWindow*>(m_hint),
          static_cast<ToolWindow*>(m_about), static_cast<ToolWindow*>(m_analysis)})
        if (w) widenForTitle(w);
    m_main->connectWindows(*this);
}

namespace {

template <typename T> void Release(T*& window) {
    delete window;
    window = nullptr;
}

} // namespace

// Each handle is cleared as its window goes: a window that reports or asks for
// another while it is deleted finds none rather than a deleted one.
ProgramWindows::~ProgramWindows() {
    Release(m_analysis);
    Release(m_boardLook);
    Release(m_players);
    Release(m_about);
    Release(m_hint);
    Release(m_pause);
    Release(m_moveList);
    Release(m_mail);
    Release(m_message);
    Release(m_sound);
    Release(m_digitalClock);
    Release(m_capturedPieces);
    Release(m_main);
}

namespace {

struct Placed {
    const char* key;
    QWidget* window;
};

// The other windows whose place is kept, by their key in the settings; the
// main window keeps its own. The pause and message windows are placed on the
// window they are about each time they show.
std::array<Placed, 10> PlacedWindows(const ProgramWindows& w) {
    return {{{"moveList", w.moveListWindow()},
             {"clock", w.digitalClockWindow()},
             {"capturedPieces", w.capturedPiecesWindow()},
             {"hint", w.hintWindow()},
             {"sound", w.soundWindow()},
             {"mail", w.mailWindow()},
             {"players", w.playersDialog()},
             {"boardLook", w.boardLookDialog()},
             {"about", w.aboutWindow()},
             {"analysis", w.analysisWindow()}}};
}

} // namespace

void ProgramWindows::applySettings(const Settings& settings) const {
    m_main->applySettings(settings);
    if (m_players) m_players->applySettings(settings);
    if (m_players && m_hint) m_hint->setHintPlayer(m_players->hintPlayer());
    if (m_players && m_analysis) m_analysis->setOutsideEngine(m_players->analysisEngine());
    if (m_boardLook) m_boardLook->applySettings(settings);
    if (m_sound) m_sound->applySettings(settings);
    for (const Placed& p : PlacedWindows(*this)) {
        const auto at = settings.positions.find(p.key);
        // The frame's size is not known yet; the window's own is near it.
        if (p.window && at != settings.positions.end())
            p.window->move(pulledOntoScreens(QRect(at->second, p.window->size())));
    }
}

void ProgramWindows::reopenWindows(const Settings& settings) const {
    const std::pair<QWidget*, bool> windows[] = {{m_moveList, settings.moveListOpen},
                                                 {m_digitalClock, settings.clockOpen},
                                                 {m_capturedPieces, settings.capturedPiecesOpen},
                                                 {m_analysis, settings.analysisOpen}};
    const Command ticks[] = {Command::MoveListWindow, Command::ClockWindow,
                             Command::CapturedPiecesWindow, Command::AnalysisWindow};
    for (std::size_t k = 0; k < std::size(windows); ++k)
        if (windows[k].first && windows[k].second)
            MainWindow::showWindow(windows[k].first, m_main->action(ticks[k]));
}

void ProgramWindows::reportSettings(Settings& settings) const {
    m_main->reportSettings(settings);
    if (m_players) m_players->reportSettings(settings);
    if (m_sound) m_sound->reportSettings(settings);
    if (m_moveList) settings.moveListOpen = m_moveList->isVisible();
    if (m_digitalClock) settings.clockOpen = m_digitalClock->isVisible();
    if (m_capturedPieces) settings.capturedPiecesOpen = m_capturedPieces->isVisible();
    if (m_analysis) settings.analysisOpen = m_analysis->isVisible();
    // A window never placed has no place of its own yet.
    for (const Placed& p : PlacedWindows(*this))
        if (p.window && p.window->testAttribute(Qt::WA_Moved))
            settings.positions[p.key] = p.window->pos();
}

void ProgramWindows::showMessage(const QString& text) const {
    if (m_message) m_message->showText(text);
}

MessageSink ProgramWindows::messageSink() const {
    return [this](const QString& text) { showMessage(text); };
}

} // namespace skaki
