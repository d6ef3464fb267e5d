#pragma once
// The main window: the board, its toolbar, menus and status bar, the game
// clocks, and the reactions to the board's events that keep the other
// windows in step with the game.

#include "ChessTypes.h"
#include "Chronometer.h"

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class BoardModel;
class GameFileDialog;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTextEdit;
class QUrl;
class TChessBoard;
class TDock97;
class TFriendlyStatusBar;
class SoundPlayer;
class TToolbar97;
class TToolbarButton97;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // now: the time source of both game clocks (tests pass one they move).
    explicit MainWindow(QWidget* parent = nullptr, Chronometer::TimeSource now = {});
    ~MainWindow() override;

    // Replaces the player through which moves are announced.
    void setSoundPlayer(std::unique_ptr<SoundPlayer> player);
    SoundPlayer* soundPlayer();

    // The client area below the menu bar; the board, toolbar and status bar
    // are placed in its coordinates.
    QWidget* clientArea = nullptr;

    TChessBoard* board = nullptr;
    TDock97* toolbarDock = nullptr;
    TToolbar97* toolbar = nullptr;
    TFriendlyStatusBar* statusPanels = nullptr;
    QLabel* whiteClockIcon = nullptr; // white's clock icon
    QLabel* blackClockIcon = nullptr; // black's clock icon
    // The text buffer for game files, the clipboard and printing.
    QTextEdit* textBuffer = nullptr; // plain text only
    QImage screenCapture;            // screen-capture buffer
    QImage shapesPieceSet;           // the "Σχήματα" piece set
    QImage woodenPieceSet;           // the "Ξύλινα" piece set, the board's start set
    QTimer* clockTimer = nullptr;
    Chronometer whiteClock; // white's game clock
    Chronometer blackClock; // black's game clock
    // True while whiteClock is the clock that runs or was started last; every place
    // that stops or starts the clock of the side to move follows it.
    bool whiteClockRunning = true;

    // Menu bar.
    QMenuBar* mainMenu = nullptr;
    QMenu *fileMenu, *editMenu, *settingsMenu, *movesMenu, *tutorMenu, *remoteGameMenu,
        *windowsMenu, *helpMenu;
    QMenu *printMenu, *backMenu, *forwardMenu, *webLinksMenu;
    QAction *newGameAction, *openGameAction, *saveGameAction, *printMoveListAction,
        *printBoardAction, *printerSetupAction, *quitAction;
    QAction *copyMoveListAction, *copyPositionAction, *captureScreenAction;
    QAction *playersAction, *thinkingTimeAction, *boardColoursAction, *pieceSetAction,
        *reverseBoardAction, *soundsAction;
    QAction *backOneAction, *backAllAction, *forwardOneAction, *forwardAllAction,
        *stopThinkingAction, *pauseAction;
    QAction *hintAction, *kingPageAction, *queenPageAction, *bishopPageAction, *knightPageAction,
        *rookPageAction, *pawnPageAction, *guidePageAction, *chessboardPageAction,
        *endgamesPageAction;
    QAction *sendByMailAction, *openMailProgramAction;
    QAction *moveListWindowAction, *clockWindowAction, *capturedPiecesWindowAction,
        *openAllWindowsAction, *closeAllWindowsAction;
    QAction *aboutAction, *webSiteAction, *nationalFederationAction, *chessTutorialAction,
        *internationalFederationAction, *chessSiteAction, *chessClubsAction, *chessLinksAction;

    // Toolbar, left to right.
    TToolbarButton97 *newGameButton, *openGameButton, *saveGameButton, *printButton, *backButton,
        *stopButton, *forwardButton, *mailButton, *mailProgramButton, *hintButton, *playersButton,
        *soundButton, *moveListButton, *clockButton, *capturedButton, *aboutButton;

    // The program's own site and the six chess sites of the help menu.
    static const char* const webAddresses[7];

    // Window events.
    void installAppHandlers();
    void prepareFirstShow();
    void layOutClientArea();
    void removeAppHandlers();
    void showStatusHint();
    // Centres the board on the window frame, one toolbar button lower.
    void placeBoard();
    // Tells the other windows what of the main window they work with (the
    // board, the text buffer, their menu ticks); main() calls it once all
    // windows exist, and a test after building the ones it uses.
    void connectWindows();
    // The warning about a display of too few colours, or an empty text when
    // it has 256 colours or more.
    static QString colourDepthWarning(int bitsPerPixel, int planes);

    // Board events.
    void onLegalMove(BoardModel* sender, Square oldSq, Square newSq);
    void onCapture(BoardModel* sender, Square oldSq, Square newSq, char capturedPiece);
    void onCastle(BoardModel* sender, Square oldSq, Square newSq);
    void onCheck(BoardModel* sender, Square oldSq, Square newSq);
    void onMate(BoardModel* sender, Square oldSq, Square newSq);
    void onStaleMate(BoardModel* sender, Square oldSq, Square newSq);
    void onThreefoldPosition(BoardModel* sender);
    void onOnlyTwoKingsLeft(BoardModel* sender);
    void refreshMoveList();
    void refreshClocks();

    // The Greek name of a captured piece; any other letter is its own name.
    static QString pieceName(char piece);
    // The move text of a move list line ("  12. E2-E4" or 14 blanks and
    // "E7-E5" give "E2-E4" and "E7-E5").
    static QString moveTextOfLine(const QString& line);

    // Commands: the file menu.
    void newGame();
    void openGame();
    void saveGame();
    void printMoveList();
    void printBoard();
    void printerSetup();
    void quit();
    // The edit menu.
    void copyMoveList();
    void copyPosition();
    void captureScreen();
    // The settings menu.
    void showPlayersDialog();
    void showThinkingTime();
    void showBoardLookDialog();
    void showPieceSets();
    void reverseBoard();
    void showSoundWindow();
    // The moves menu.
    void stepBack();
    void goToStart();
    void stepForward();
    void goToEnd();
    void stopThinking();
    void pauseGame();
    // The tutor menu.
    void showHintWindow();
    void openKingPage();
    void openQueenPage();
    void openBishopPage();
    void openKnightPage();
    void openRookPage();
    void openPawnPage();
    void openGuidePage();
    void openChessboardPage();
    void openEndgamesPage();
    // The correspondence menu.
    void showMailWindow();
    void openMailProgram();
    // The windows menu.
    void showMoveListWindow();
    void showClockWindow();
    void showCapturedPiecesWindow();
    void openAllWindows();
    void closeAllWindows();
    // The help menu.
    void showAboutWindow();
    void openWebSite();
    void openNationalFederation();
    void openChessTutorial();
    void openInternationalFederation();
    void openChessSite();
    void openChessClubs();
    void openChessLinks();
    // Hands a file path, web address or "mailto:" to the desktop.
    void openWithShell(const QString& target);

    // The game-file dialogs; they remember the last names, which the e-mail
    // window reads.
    GameFileDialog* openDialog = nullptr;
    GameFileDialog* saveDialog = nullptr;
    // How openWithShell reaches the desktop: true when it took the address.
    // Tests record the address instead of starting a browser.
    using ShellOpener = std::function<bool(const QUrl&)>;
    void setShellOpener(ShellOpener opener) { m_shellOpener = std::move(opener); }
    // The game file operations behind the open and save commands, after the
    // dialog; a failure ends in the message window and changes nothing.
    bool saveGameTo(const QString& fileName);
    bool openGameFrom(const QString& fileName);
    // The path of a tutorial page ("King.html") in the program's Help folder.
    static QString tutorialPagePath(const QString& page);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void centreOnScreen();
    void createMenus();
    void createToolbar();
    // Creates the file and printer dialogs the file commands use.
    void createDialogs();
    void wireBoardEvents();
    // Gives the pause, hint and settings windows what of the main window
    // they work with.
    void connectCommandWindows();
    void openTutorialPage(const QString& page);
    // Plays one sound file when sounds are switched on.
    bool soundsOn() const;
    void playSound(const QString& fileName);
    // Asks an end-of-game question; Yes starts a new game, No stops the clocks.
    void askForNewGame(const QString& question);
    // Shows an auxiliary window (to the front if shown) and ticks its item.
    static void showWindow(QWidget* window, QAction* tick);

    std::unique_ptr<SoundPlayer> m_soundPlayer;
    ShellOpener m_shellOpener;
    bool m_shownOnce = false;
};
