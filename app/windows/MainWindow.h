#pragma once
// The main window: the view of the game it holds (the board, the clocks'
// panels, the other windows kept in step with what the game tells), its
// menus, toolbar and status bar.

#include "game/Game.h"
#include "game/GameListener.h"
#include "game/Notation.h"
#include "rules/ChessTypes.h"

#include <QImage>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <array>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

class QAction;
class QFile;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QUrl;

namespace skaki {

class AboutWindow;
class AnalysisWindow;
class BoardLookDialog;
class BoardModel;
class CapturedPiecesWindow;
class DigitalClockWindow;
class GameFileDialog;
class HintWindow;
class MailWindow;
class MoveListWindow;
class PauseWindow;
class PlayersDialog;
class ProgramWindows;
class SoundWindow;
struct Settings;
class GameListDialog;
class TChessBoard;
class SoundPlayer;

// The main window's commands, one action each, shared by the menu and the
// toolbar; named after what they run.
enum class Command {
    NewGame,
    OpenGame,
    SaveGame,
    PrintMoveList,
    PrintBoard,
    PrinterSetup,
    Quit,
    CopyMoveList,
    CopyPosition,
    CaptureScreen,
    CopyFen,
    PasteGame,
    Players,
    ThinkingTime,
    BoardColours,
    PieceSet,
    ReverseBoard,
    NotationCoordinates,
    NotationSan,
    NotationGreekSan,
    Sounds,
    BackOne,
    BackAll,
    ForwardOne,
    ForwardAll,
    StopThinking,
    ContinueGame,
    Pause,
    Hint,
    KingPage,
    QueenPage,
    BishopPage,
    KnightPage,
    RookPage,
    PawnPage,
    GuidePage,
    ChessboardPage,
    EndgamesPage,
    SendByMail,
    OpenMailProgram,
    MoveListWindow,
    ClockWindow,
    CapturedPiecesWindow,
    AnalysisWindow,
    OpenAllWindows,
    CloseAllWindows,
    About,
    WebSite,
    NationalFederation,
    ChessTutorial,
    InternationalFederation,
    ChessSite,
    ChessClubs,
    ChessLinks,
};
inline constexpr std::size_t CommandCount = std::size_t(Command::ChessLinks) + 1;

// The main window's menus: those of the menu bar, then their submenus.
enum class Menu {
    File,
    Edit,
    Settings,
    Moves,
    Tutor,
    RemoteGame,
    Windows,
    Help,
    Print,
    Back,
    Forward,
    Notation,
    WebLinks,
};
inline constexpr std::size_t MenuCount = std::size_t(Menu::WebLinks) + 1;

class MainWindow : public QMainWindow, private GameListener {
    Q_OBJECT
public:
    // Squares below this size could no longer be told apart or grabbed.
    static constexpr int SmallestSquare = 16;

    // now: the time source of both game clocks (tests pass one they move).
    explicit MainWindow(QWidget* parent = nullptr, Chronometer::TimeSource now = {});
    ~MainWindow() override;

    // The game the window shows and sends its commands to.
    Game& game() { return *m_game; }
    const Game& game() const { return *m_game; }

    // Replaces the player through which moves are announced.
    void setSoundPlayer(std::unique_ptr<SoundPlayer> player);
    SoundPlayer* soundPlayer();

    // The area below the menu bar, in the window's coordinates: the toolbar,
    // the board and the status bar. "Print board" prints its picture.
    QRect clientRect() const;

    QAction* action(Command command) const { return m_actions[std::size_t(command)]; }
    QMenu* menu(Menu which) const { return m_menus[std::size_t(which)]; }

    // The central widget, black behind the board.
    QWidget* boardArea() const { return m_boardArea; }
    TChessBoard* board() const { return m_board; }
    QToolBar* toolbar() const { return m_toolbar; }
    // The status bar's panels: the hint, then white's and black's clocks,
    // each clock with its side's icon.
    QLabel* hintPanel() const { return m_hintPanel; }
    QLabel* whiteClockPanel() const { return m_whiteClockPanel; }
    QLabel* blackClockPanel() const { return m_blackClockPanel; }
    QLabel* whiteClockIcon() const { return m_whiteClockIcon; }
    QLabel* blackClockIcon() const { return m_blackClockIcon; }
    // The text of game files, the clipboard and printing, as it was written
    // or copied last.
    const QString& textBuffer() const { return m_textBuffer; }
    const QImage& screenCapture() const { return m_screenCapture; }
    // The "Σχήματα" piece set, and the "Ξύλινα" set, the board's start set.
    const QImage& shapesPieceSet() const { return m_shapesPieceSet; }
    const QImage& woodenPieceSet() const { return m_woodenPieceSet; }
    QTimer* clockTimer() const { return m_clockTimer; }
    // White's and black's game clocks, the game's.
    Chronometer& whiteClock() { return m_game->whiteClock(); }
    Chronometer& blackClock() { return m_game->blackClock(); }
    const Chronometer& whiteClock() const { return m_game->clocks().white(); }
    const Chronometer& blackClock() const { return m_game->clocks().black(); }
    // True while whiteClock is the clock that runs or was started last.
    bool whiteClockRunning() const { return m_game->clocks().whiteRunning(); }

    // The program's own site (0) and the six chess sites of the help menu.
    static constexpr int WebAddressCount = 7;
    static const char* webAddress(int k);

    // Window events.
    void prepareFirstShow();
    void showStatusHint();
    // Centres the board in the board area, between the toolbar and the
    // status bar.
    void placeBoard();
    // The board's limits: squares of 16 pixels at the least, and at the most
    // the largest board the screen can show with the window around it.
    int smallestBoardSide() const;
    int largestBoardSide() const;
    // Keeps the window large enough for its board and on the screen, the
    // board within the screen's limit, and the board centred.
    void holdBoard();
    // Tells the other windows what of the main window they work with (the
    // board, the text buffer, their menu ticks), and keeps them for the
    // commands that show or use them; ProgramWindows calls it once it has
    // made them.
    void connectWindows(ProgramWindows& windows);
    // The warning about a display of too few colours, or an empty text when
    // it has 256 colours or more.
    static QString colourDepthWarning(int bitsPerPixel, int planes);
    // The board's part of the settings and the window's own size, place and
    // maximized state: applied before the window is first shown, reported
    // when they are kept.
    void applySettings(const Settings& settings);
    void reportSettings(Settings& settings) const;

    // How the move list, its copy and its print write the moves (the hint
    // window's move too); the menu's choice follows.
    Notation notation() const { return m_notation; }
    void setNotation(Notation notation);
    // The hint panel's text when no menu or button hint shows: whose move it
    // is and the state of the position shown.
    QString gameStateText() const;

    // The move list's marks of the blunders the analysis found.
    void refreshBlunderMarks();
    // The move list from the game's record; the clock panels and the
    // digital clock from the game's clocks.
    void refreshMoveList();
    void refreshClocks();
    // The clock timer's tick: a fallen flag, then the displays.
    void tickClocks();
    // The warning colour on the clocks of a side short of time.
    void showShortOfTime(bool white, bool black);
    // Brings the captured pieces and the running clock in line with the
    // position the board shows, after a change of sides on the board.
    void followShownPosition();

    // The Greek name of a captured piece; any other letter is its own name.
    static QString pieceName(char piece);
    // The move text of a move list line ("  12. E2-E4" or 14 blanks and
    // "E7-E5" give "E2-E4" and "E7-E5").
    static QString moveTextOfLine(const QString& line);

    // Commands: game files, printing and the clipboard.
    void newGame();
    void openGame();
    void saveGame();
    void printMoveList();
    void printBoard();
    void printerSetup();
    void quit();
    void copyMoveList();
    void copyPosition();
    void captureScreen();
    // The position as FEN to the clipboard; a FEN or PGN text from it.
    void copyFen();
    void pasteGame();
    // The board and the game.
    void reverseBoard();
    void stepBack();
    void goToStart();
    void stepForward();
    void goToEnd();
    void stopThinking();
    // From an earlier position where the computer is to move: cut the record
    // there and let the computer play on.
    void continueFromHere();
    void pauseGame();
    // The other windows. A window is shown not modal, or brought to the
    // front when shown; its tick, if it has one, is set.
    static void showWindow(QWidget* window, QAction* tick = nullptr);
    void showHintWindow();
    void openAllWindows();
    void closeAllWindows();
    // The desktop: a tutorial page ("King.html") of the program's Help
    // folder, the mail program, and any file path, web address or "mailto:".
    void openTutorialPage(const QString& page);
    void openMailProgram();
    void openWithShell(const QString& target);

    // The game-file dialogs; they remember the last names, which the e-mail
    // window reads.
    GameFileDialog* openDialog() const { return m_openDialog; }
    GameFileDialog* saveDialog() const { return m_saveDialog; }
    // How openWithShell reaches the desktop: true when it took the address.
    // Tests record the address instead of starting a browser.
    using ShellOpener = std::function<bool(const QUrl&)>;
    void setShellOpener(ShellOpener opener) { m_shellOpener = std::move(opener); }
    // The game file operations behind the open and save commands, after the
    // dialog; a failure ends in the message window and changes nothing.
    // A name ending in ".pgn" is saved as PGN, any other as a game file.
    bool saveGameTo(const QString& fileName);
    bool saveGameTo(const QString& fileName, bool pgn);
    // Opens a game file or a PGN file (by its name, else by its text).
    bool openGameFrom(const QString& fileName);

    // --- PGN games ----------------------------------------------------------
    // True for a name ending in ".pgn", or, under a name that is neither
    // ".pgn" nor ".gam", for a text that starts with a tag.
    static bool isPgnFile(const QString& fileName, const QByteArray& head);
    // Opens the PGN text of a file openGameFrom has opened; throws on failure.
    void openPgnFile(QFile& file, const QString& fileName);
    // Opens the first game of a PGN text and, when it holds more, offers the
    // list of them; `where` begins each error message. Throws on failure,
    // leaving the game on the board as it was.
    void openPgnText(std::shared_ptr<const std::string> text, const QString& where,
                     const QString& listTitle);
    // Opens game k (0-based) of the list; a failure ends in the message window.
    bool openGameOfList(int k);
    // Puts a game on the board quietly (Game::playQuietly); the move list
    // ends at its last move.
    void playGameQuietly(const PgnGame& game);
    // The game on the board as PGN (Game::pgnText), dated today.
    std::string pgnText() const;
    // The list of a many-game PGN text, made when one is first opened.
    GameListDialog* gameListDialog() const { return m_gameListDialog; }
    // The path of a tutorial page ("King.html") in the program's Help folder.
    static QString tutorialPagePath(const QString& page);

    // --- Playing with the keyboard --------------------------------------------
    // The entry a move is typed into ("e4", "Ιf3", "e2e4"), over the status
    // bar's hint panel while it is used; "/" or a letter on the board opens it.
    QLineEdit* moveEntry() const { return m_moveEntry; }
    void openMoveEntry(const QString& text = {});
    void closeMoveEntry();
    // Plays the entry's move as a drop of the mouse would, or says in the
    // message window why not, moving nothing.
    void playTypedMove();
    // The whole position in words, in the message window, which a screen
    // reader reads as it opens (Ctrl+L).
    void readPosition();
    static QString positionText(const BoardModel& board);

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createBoard();
    void createStatusBar();
    void createActions();
    void createMenus();
    void createToolbar();
    // Creates the file dialogs the file commands use.
    void createDialogs();
    void createKeyboardCommands();
    // The game's notifications, shown.
    void moveMade(Square from, Square to) override;
    void recordChanged() override;
    void positionShown() override;
    void announce(const std::vector<std::string>& soundFiles) override;
    void gameEnded(const GameEnd& end) override;
    // The state in the hint panel once the event under way is over: a move
    // tells its parts one by one, and its state is whole only at its end.
    void scheduleStatusRefresh();
    void message(const std::string& text) override;
    void installAppHandlers();
    void removeAppHandlers();
    // Gives the pause, hint and settings windows what of the main window
    // they work with.
    void connectCommandWindows();
    // Plays one sound file when sounds are switched on.
    bool soundsOn() const;
    void playSound(const QString& fileName);
    // Asks an end-of-game question; true for Yes.
    bool askForNewGame(const QString& question);
    // The captured-pieces lists from the game, up to the position shown.
    void refreshCapturedPieces();
    // The three windows that tick their item while they are shown.
    std::array<std::pair<QWidget*, QAction*>, 3> tickedWindows() const;
    // The hint panel's width that shows the whole text, at least its own.
    int hintPanelWidth(const QString& text) const;
    // holdBoard once the event that asked for it is over.
    void scheduleHoldBoard();
    // True, and remembered for holdBoard, when the window manager moves or
    // resizes the window shortly after restoring it.
    bool placedByRestore();

    // The other windows, as connectWindows was given them; none before.
    AboutWindow* aboutWindow() const;
    AnalysisWindow* analysisWindow() const;
    BoardLookDialog* boardLookDialog() const;
    CapturedPiecesWindow* capturedPiecesWindow() const;
    DigitalClockWindow* digitalClockWindow() const;
    HintWindow* hintWindow() const;
    MailWindow* mailWindow() const;
    MoveListWindow* moveListWindow() const;
    PauseWindow* pauseWindow() const;
    PlayersDialog* playersDialog() const;
    SoundWindow* soundWindow() const;
    // The message window's channel; errors end there.
    void showMessage(const QString& text) const;
    void showError(const std::exception& error) const;

    // Outlives the board widget, which the destructor deletes first.
    std::unique_ptr<Game> m_game;
    ProgramWindows* m_windows = nullptr;
    std::array<QAction*, CommandCount> m_actions{};
    std::array<QMenu*, MenuCount> m_menus{};
    QWidget* m_boardArea = nullptr;
    TChessBoard* m_board = nullptr;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_hintPanel = nullptr;
    QLineEdit* m_moveEntry = nullptr;
    QLabel* m_whiteClockPanel = nullptr;
    QLabel* m_blackClockPanel = nullptr;
    QLabel* m_whiteClockIcon = nullptr;
    QLabel* m_blackClockIcon = nullptr;
    QString m_textBuffer = QStringLiteral("RichEdit1");
    QImage m_screenCapture;
    QImage m_shapesPieceSet;
    QImage m_woodenPieceSet;
    QTimer* m_clockTimer = nullptr;
    GameFileDialog* m_openDialog = nullptr;
    GameFileDialog* m_saveDialog = nullptr;
    GameListDialog* m_gameListDialog = nullptr;
    std::unique_ptr<SoundPlayer> m_soundPlayer;
    QString m_gameListSource;
    ShellOpener m_shellOpener;
    bool m_shownOnce = false;
    bool m_placementAsked = false;
    bool m_centreOnScreen = true;
    bool m_holdPending = false;
    // Since when the window is restored from maximized or full screen; the
    // window manager places it again over several events, each of which
    // brings it back onto the screen.
    QElapsedTimer m_restoredAt;
    bool m_placedAfterRestore = false;
    QSize m_maximizedSize;
    int m_widestHint = 0; // the longest menu or toolbar hint's panel width
    Notation m_notation = Notation::Coordinates;
    bool m_statusPending = false;
};

} // namespace skaki
