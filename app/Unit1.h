#pragma once
// The main window: the board, its toolbar, menus and status bar, the game
// clocks, and the reactions to the board's events that keep the other
// windows in step with the game.

#include "ChessTypes.h"
#include "TChronometer.h"

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class BoardModel;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTextEdit;
class QUrl;
class TChessBoard;
class TDock97;
class TFriendlyStatusBar;
class TOpenDialog;
class TSaveDialog;
class TSoundPlayer;
class TToolbar97;
class TToolbarButton97;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // now: the time source of both game clocks (tests pass one they move).
    explicit TForm1(QWidget* parent = nullptr, TChronometer::TimeSource now = {});
    ~TForm1() override;

    // Replaces the player through which moves are announced.
    void set_SoundPlayer(std::unique_ptr<TSoundPlayer> player);
    TSoundPlayer* SoundPlayer();

    // The client area below the menu bar; the board, toolbar and status bar
    // are placed in its coordinates.
    QWidget* Client = nullptr;

    TChessBoard* Chess = nullptr;
    TDock97* Dock971 = nullptr;
    TToolbar97* Toolbar971 = nullptr;
    TFriendlyStatusBar* StatusBar1 = nullptr;
    QLabel* Image1 = nullptr; // white's clock icon
    QLabel* Image2 = nullptr; // black's clock icon
    // The text buffer for game files, the clipboard and printing.
    QTextEdit* RichEdit1 = nullptr; // plain text only
    QImage Image3;                  // screen-capture buffer
    QImage SetChr32;                // the "Σχήματα" piece set
    QImage ImageCm36;               // the "Ξύλινα" piece set, the board's start set
    QTimer* Timer1 = nullptr;
    TChronometer Chr1; // white's game clock
    TChronometer Chr2; // black's game clock
    // True while Chr1 is the clock that runs or was started last; every place
    // that stops or starts the clock of the side to move follows it.
    bool WhiteClockRunning = true;

    // Menu bar.
    QMenuBar* MainMenu1 = nullptr;
    QMenu *File1, *Edit1, *Settings1, *Move1, *Tutor1, *Multiplayer1, *Windows1, *Help1;
    QMenu *Print1, *Back1, *Forward1, *ChessontheWeb1;
    QAction *NewGame1, *OpenaGame1, *SaveGame1, *MoveList1, *Board1, *PrinterSetup1, *Quit1;
    QAction *CopyMoveList1, *CopyBoardPosition1, *CaptureScreen1;
    QAction *Players1, *Difficulty1, *ChangeBoard1, *ChangePieceSet1, *ReverseBoard1, *Sounds1;
    QAction *LastMove1, *AllMoves1, *NextMove1, *AllMoves2, *Stopthinking1, *Pause1;
    QAction *Hint1, *King1, *Queen1, *Bishop1, *Knight1, *Rook1, *Pawn1, *History1, *Chessboard1,
        *Endgames1;
    QAction *Sendmovesto1, *Readmoves1;
    QAction *MoveList2, *Digital1, *CapturedPieces1, *OpenAll1, *CloseAll1;
    QAction *AboutTamrisk1, *WebSite1, *N1TheBasics1, *N2ChessisFun1, *N3InternetChessLibrary1,
        *N4ChessPlanet1, *N5WorldChessChampion1, *MoreYahooChessLinks1;

    // Toolbar, left to right.
    TToolbarButton97 *ToolbarButton972, *ToolbarButton973, *ToolbarButton971, *ToolbarButton974,
        *ToolbarButton975, *ToolbarButton976, *ToolbarButton977, *ToolbarButton978,
        *ToolbarButton979, *ToolbarButton9715, *ToolbarButton9710, *ToolbarButton9711,
        *ToolbarButton9714, *ToolbarButton9712, *ToolbarButton9713, *ToolbarButton9716;

    // The program's own site and the six chess sites of the help menu.
    static const char* const WebAddress[7];

    // Window events.
    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormResize(QObject* Sender);
    void FormDestroy(QObject* Sender);
    void AppHint(QObject* Sender);
    void AppException(QObject* Sender, const std::exception& E);
    // Centres the board on the window frame, one toolbar button lower.
    void PlaceBoard();
    // Tells the other windows what of the main window they work with (the
    // board, the text buffer, their menu ticks); main() calls it once all
    // windows exist, and a test after building the ones it uses.
    void ConnectWindows();
    // The warning about a display of too few colours, or an empty text when
    // it has 256 colours or more.
    static QString ColourDepthWarning(int bitsPerPixel, int planes);

    // Board events.
    void ChessLegalMove(BoardModel* Sender, Square oldSq, Square newSq);
    void ChessCapture(BoardModel* Sender, Square oldSq, Square newSq, char CapturedPiece);
    void ChessCastle(BoardModel* Sender, Square oldSq, Square newSq);
    void ChessCheck(BoardModel* Sender, Square oldSq, Square newSq);
    void ChessMate(BoardModel* Sender, Square oldSq, Square newSq);
    void ChessStaleMate(BoardModel* Sender, Square oldSq, Square newSq);
    void ChessThreefoldPosition(BoardModel* Sender);
    void ChessOnlyTwoKingsLeft(BoardModel* Sender);
    void RefreshMoveList();
    void Timer1Timer(QObject* Sender);

    // The Greek name of a captured piece; any other letter is its own name.
    static QString PieceName(char piece);
    // The move text of a move list line ("  12. E2-E4" or 14 blanks and
    // "E7-E5" give "E2-E4" and "E7-E5").
    static QString MoveTextOfLine(const QString& line);

    // Commands: the file menu.
    void NewGame1Click(QObject* Sender);
    void OpenaGame1Click(QObject* Sender);
    void SaveGame1Click(QObject* Sender);
    void MoveList1Click(QObject* Sender);
    void Board1Click(QObject* Sender);
    void PrinterSetup1Click(QObject* Sender);
    void Quit1Click(QObject* Sender);
    // The edit menu.
    void CopyMoveList1Click(QObject* Sender);
    void CopyBoardPosition1Click(QObject* Sender);
    void CaptureScreen1Click(QObject* Sender);
    // The settings menu.
    void Players1Click(QObject* Sender);
    void Difficulty1Click(QObject* Sender);
    void ChangeBoard1Click(QObject* Sender);
    void ChangePieceSet1Click(QObject* Sender);
    void ReverseBoard1Click(QObject* Sender);
    void Sounds1Click(QObject* Sender);
    // The moves menu.
    void LastMove1Click(QObject* Sender);
    void AllMoves1Click(QObject* Sender);
    void NextMove1Click(QObject* Sender);
    void AllMoves2Click(QObject* Sender);
    void Stopthinking1Click(QObject* Sender);
    void Pause1Click(QObject* Sender);
    // The tutor menu.
    void Hint1Click(QObject* Sender);
    void King1Click(QObject* Sender);
    void Queen1Click(QObject* Sender);
    void Bishop1Click(QObject* Sender);
    void Knight1Click(QObject* Sender);
    void Rook1Click(QObject* Sender);
    void Pawn1Click(QObject* Sender);
    void History1Click(QObject* Sender);
    void Chessboard1Click(QObject* Sender);
    void Endgames1Click(QObject* Sender);
    // The correspondence menu.
    void Sendmovesto1Click(QObject* Sender);
    void Readmoves1Click(QObject* Sender);
    // The windows menu.
    void MoveList2Click(QObject* Sender);
    void Digital1Click(QObject* Sender);
    void CapturedPieces1Click(QObject* Sender);
    void OpenAll1Click(QObject* Sender);
    void CloseAll1Click(QObject* Sender);
    // The help menu.
    void AboutTamrisk1Click(QObject* Sender);
    void WebSite1Click(QObject* Sender);
    void N1TheBasics1Click(QObject* Sender);
    void N2ChessisFun1Click(QObject* Sender);
    void N3InternetChessLibrary1Click(QObject* Sender);
    void N4ChessPlanet1Click(QObject* Sender);
    void N5WorldChessChampion1Click(QObject* Sender);
    void MoreYahooChessLinks1Click(QObject* Sender);
    // Toolbar buttons: each runs the command of its menu item.
    void ToolbarButton972Click(QObject* Sender);
    void ToolbarButton973Click(QObject* Sender);
    void ToolbarButton971Click(QObject* Sender);
    void ToolbarButton974Click(QObject* Sender);
    void ToolbarButton975Click(QObject* Sender);
    void ToolbarButton976Click(QObject* Sender);
    void ToolbarButton977Click(QObject* Sender);
    void ToolbarButton978Click(QObject* Sender);
    void ToolbarButton979Click(QObject* Sender);
    void ToolbarButton9715Click(QObject* Sender);
    void ToolbarButton9710Click(QObject* Sender);
    void ToolbarButton9711Click(QObject* Sender);
    void ToolbarButton9714Click(QObject* Sender);
    void ToolbarButton9712Click(QObject* Sender);
    void ToolbarButton9713Click(QObject* Sender);
    void ToolbarButton9716Click(QObject* Sender);

    // Hands a file path, web address or "mailto:" to the desktop.
    void OpenWithShell(const QString& target);

    // The game-file dialogs; they remember the last names, which the e-mail
    // window reads.
    TOpenDialog* OpenDialog1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;
    // How OpenWithShell reaches the desktop: true when it took the address.
    // Tests record the address instead of starting a browser.
    using ShellOpener = std::function<bool(const QUrl&)>;
    void set_ShellOpener(ShellOpener opener) { FShellOpener = std::move(opener); }
    // The game file operations behind the open and save commands, after the
    // dialog; a failure ends in the message window and changes nothing.
    bool SaveGameTo(const QString& fileName);
    bool OpenGameFrom(const QString& fileName);
    // The path of a tutorial page ("King.html") in the program's Help folder.
    static QString TutorialPagePath(const QString& page);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CentreOnScreen();
    void CreateMainMenu();
    void CreateToolbar();
    // Creates the file and printer dialogs the file commands use.
    void CreateDialogs();
    void WireBoardEvents();
    // Gives the pause, hint and settings windows what of the main window
    // they work with.
    void ConnectCommandWindows();
    void OpenTutorialPage(const QString& page);
    // Plays one sound file when sounds are switched on.
    bool SoundsOn() const;
    void PlaySound(const QString& fileName);
    // Asks an end-of-game question; Yes starts a new game, No stops the clocks.
    void AskForNewGame(const QString& question);
    // Shows an auxiliary window (to the front if shown) and ticks its item.
    static void ShowWindow(QWidget* window, QAction* tick);

    std::unique_ptr<TSoundPlayer> FSoundPlayer;
    ShellOpener FShellOpener;
    bool FShownOnce = false;
};
