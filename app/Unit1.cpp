// The main window's construction, layout and window events.
#include "Unit1.h"

#include "AppException.h"
#include "Forms.h"
#include "TApplication.h"
#include "TChessBoard.h"
#include "TDock97.h"
#include "TFriendlyStatusBar.h"
#include "THintBubble.h"
#include "TMediaSoundPlayer.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

#include <cstdint>

namespace {
// Size of the area below the menu bar; the constructor adds the menu's own height to it.
constexpr int ClientWidth = 653;
constexpr int ClientHeight = 407;
constexpr int ToolbarButtonHeight = 22;
} // namespace

// Both clocks get the same time source. The order of the body matters: Client must exist before
// the toolbar, board, status bar and text buffer that are placed in it, and FormCreate runs last,
// when the handlers it installs have a status bar to write to.
TForm1::TForm1(QWidget* parent, TChronometer::TimeSource now)
    : QWidget(parent), Chr1(now), Chr2(now) {
    setWindowTitle(QStringLiteral("Σκάκι 1.0"));
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    setFont(f);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateMainMenu();
    layout->setMenuBar(MainMenu1);
    Client = new QWidget(this);
    // Black behind the board, painted here so that the toolbar, status bar and
    // menus keep the system colours.
    Client->installEventFilter(this);
    layout->addWidget(Client, 1);

    CreateToolbar();
    Dock971->setGeometry(0, 0, ClientWidth, 26);

    // Loaded before the board is set up, because the board is handed a pointer to ImageCm36
    // further down.
    SetChr32.load(QStringLiteral(":/pieces/Shapes32.bmp"));
    ImageCm36.load(QStringLiteral(":/pieces/Wooden36.bmp"));

    Chess = new TChessBoard(Client);
    // The side of 352 is eight squares of 38 plus a border of 24 on both sides: 304 + 48.
    Chess->setGeometry(24, 32, 352, 352);
    Chess->set_ComputerPlaysWhite(false);
    Chess->set_ComputerPlaysBlack(true);
    Chess->set_Resizable(true);
    Chess->set_WhiteToMove(true);
    Chess->set_CastlingAllowed(AllCastleRights);
    Chess->set_DisplayCoords(West | North | East | South);
    Chess->set_SearchDepth(4);
    Chess->set_ResizeMaxSize(1000);
    Chess->set_SizeOfBorder(24);
    Chess->set_StandardSize(Size40);
    // An image that failed to load is null; the board then gets no custom set instead of an empty
    // picture.
    Chess->set_CustomPieceSet(ImageCm36.isNull() ? nullptr : &ImageCm36);
    Chess->set_SizeOfSquare(38);
    Chess->set_PosStr(InitialPosition);
    Chess->set_BorderColor(QColor(128, 128, 0));        // olive
    Chess->set_SquareColorDark(QColor(128, 128, 128));  // grey
    Chess->set_SquareColorLight(QColor(192, 192, 192)); // silver
    QFont coords(QStringLiteral("Sans Serif"));
    coords.setStyleHint(QFont::SansSerif);
    coords.setPixelSize(9);
    Chess->set_CoordFont(coords, Qt::white);
    Chess->set_ThinkingPriority(tpLower);
    // The handlers are attached after the settings and the starting position, so nothing above can
    // reach them.
    WireBoardEvents();

    StatusBar1 = new TFriendlyStatusBar(Client);
    // By these widths the second panel starts at 325 and the third at 435. The two clock icons sit
    // 3 pixels inside them, at 328 and 438, so a changed width means moving the icons too.
    for (int width : {325, 110, 50})
        StatusBar1->AddPanel(width);
    Image1 = StatusBar1->AddPicture(QPixmap(QStringLiteral(":/icons/status/knight-white.png")), 328,
                                    2, 17, 17);
    Image2 = StatusBar1->AddPicture(QPixmap(QStringLiteral(":/icons/status/knight-red.png")), 438,
                                    2, 17, 17);
    StatusBar1->setStatusTip(QStringLiteral("Ο χρόνος σκέψης του λευκού και του μαύρου"));

    // A working buffer, not a display: it stays hidden and takes no focus, and MoveList is given
    // it in ConnectWindows.
    RichEdit1 = new QTextEdit(Client);
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setFrameShape(QFrame::NoFrame);
    RichEdit1->setFocusPolicy(Qt::NoFocus);
    QFont buffer(QStringLiteral("Century Gothic"));
    buffer.setStyleHint(QFont::SansSerif);
    buffer.setPixelSize(12);
    buffer.setBold(true);
    RichEdit1->setFont(buffer);
    RichEdit1->setPlainText(QStringLiteral("RichEdit1"));
    RichEdit1->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(Timer1); });
    Timer1->start();

    CreateDialogs();
    THintBubble::Install();
    // The menu bar lies inside this widget's layout, so its height is added to leave Client the
    // full 407 pixels.
    resize(ClientWidth, ClientHeight + MainMenu1->sizeHint().height());
    FormCreate(this);
}

TForm1::~TForm1() {
    FormDestroy(this);
}

// The lambdas hold a bare this, so the board must not raise events once the form is gone.
void TForm1::WireBoardEvents() {
    Chess->OnLegalMove = [this](BoardModel* s, Square a, Square b) { ChessLegalMove(s, a, b); };
    Chess->OnCapture = [this](BoardModel* s, Square a, Square b, char piece) {
        ChessCapture(s, a, b, piece);
    };
    Chess->OnCastle = [this](BoardModel* s, Square a, Square b) { ChessCastle(s, a, b); };
    Chess->OnCheck = [this](BoardModel* s, Square a, Square b) { ChessCheck(s, a, b); };
    Chess->OnMate = [this](BoardModel* s, Square a, Square b) { ChessMate(s, a, b); };
    Chess->OnStaleMate = [this](BoardModel* s, Square a, Square b) { ChessStaleMate(s, a, b); };
    Chess->OnOnlyTwoKingsLeft = [this](BoardModel* s) { ChessOnlyTwoKingsLeft(s); };
    Chess->OnThreefoldPosition = [this](BoardModel* s) { ChessThreefoldPosition(s); };
}

// Each window is checked for null, so a test can build only the ones it needs.
void TForm1::ConnectWindows() {
    if (MoveList) {
        MoveList->set_Board(Chess);
        MoveList->set_TextBuffer(RichEdit1);
        MoveList->set_MenuItem(MoveList2);
    }
    if (Capture) Capture->set_MenuItem(CapturedPieces1);
    if (Form6) Form6->set_MenuItem(Digital1);
    ConnectCommandWindows();
}

// Takes ownership and destroys the former player, so a pointer got earlier from SoundPlayer() is
// no longer valid. Passing null makes the next SoundPlayer() call build the default one.
void TForm1::set_SoundPlayer(std::unique_ptr<TSoundPlayer> player) {
    FSoundPlayer = std::move(player);
}

TSoundPlayer* TForm1::SoundPlayer() {
    // Made on first use: the media system starts only when a sound plays.
    if (!FSoundPlayer) FSoundPlayer = std::make_unique<TMediaSoundPlayer>();
    return FSoundPlayer.get();
}

// Both handlers capture this and are stored in the application object, which can outlive the form;
// FormDestroy must clear them.
void TForm1::FormCreate(QObject*) {
    if (TApplication* app = TApplication::Instance()) {
        app->OnHint = [this](QObject* sender) { AppHint(sender); };
        app->OnException = [this](QObject* sender, const std::exception& e) {
            AppException(sender, e);
        };
    }
}

void TForm1::FormDestroy(QObject*) {
    if (TApplication* app = TApplication::Instance()) {
        app->OnException = nullptr;
        // The hint handler stays, but it must not reach a destroyed window.
        app->OnHint = nullptr;
    }
}

void TForm1::AppHint(QObject*) {
    if (TApplication* app = TApplication::Instance()) StatusBar1->set_PanelText(0, app->Hint());
}

// The member hides the free function of the same name. Without the leading :: the call would find
// this method again and recurse without end.
void TForm1::AppException(QObject* Sender, const std::exception& E) {
    ::AppException(Sender, E);
}

// Example: 4 bits and 1 plane give 16 colours and a warning; 8 bits and 1 plane give an empty
// text. The product is made in 64 bits so that large arguments can't overflow an int.
QString TForm1::ColourDepthWarning(int bitsPerPixel, int planes) {
    // 2 to the power bits × planes: 64-bit wide, and anything from 8 bits up
    // is enough without computing it at all.
    const long long bits = (long long)bitsPerPixel * planes;
    if (bits >= 8) return {};
    // Zero or negative depths count as one colour, since shifting by a negative number is
    // undefined. The early return keeps the shift below 8.
    const std::uint64_t colours = bits <= 0 ? 1 : std::uint64_t(1) << bits;
    return QStringLiteral("Χρησιμοποιείτε απεικόνιση οθόνης με ") + QString::number(colours) +
           QStringLiteral(" χρώματα. Για να χρησιμοποιήσετε αυτό το πρόγραμμα χρειάζεστε 256 "
                          "χρώματα ή περισσότερα. Αλλιώς ίσως αντιμετωπίσετε προβλήματα.");
}

// Runs once, on the first real show, because only then are the frame's size and the screen
// settled. White's clock starts here.
void TForm1::FormShow(QObject*) {
    PlaceBoard();
    // The pointer pictures have their hot spot at the top left corner.
    setCursor(QCursor(QPixmap(QStringLiteral(":/cursors/NORMAL.png")), 0, 0));
    Chess->set_DragCursor(QCursor(QPixmap(QStringLiteral(":/cursors/DRAG.png")), 0, 0));
    const QScreen* s = screen();
    // With no screen known, 32 bits are assumed, which gives no warning.
    const QString warning = ColourDepthWarning(s ? s->depth() : 32, 1);
    if (!warning.isEmpty()) ShowMessageText(warning);
    // Set together with the start of Chr1, as the flag has to name the clock that was started
    // last.
    WhiteClockRunning = true;
    Chr1.Start();
}

void TForm1::PlaceBoard() {
    // A top-level window is measured with its frame, an embedded one by its own area. Both
    // rectangles are in screen coordinates, which mapFromGlobal below expects.
    const QRect outer = isWindow() ? frameGeometry() : QRect(mapToGlobal(QPoint(0, 0)), size());
    // Centred on the whole window frame, then moved down by one toolbar
    // button; the rectangle's width stands for right − left.
    const int x = (outer.width() - Chess->width()) / 2 + outer.left();
    // Example across: a frame 653 wide at left 100 and a board of 352 give 301 / 2 + 100 = 250, as
    // integer division drops the half.
    const int y = (outer.height() - Chess->height()) / 2 + outer.top();
    const QPoint inClient = Client->mapFromGlobal(QPoint(x, y));
    Chess->move(inClient.x(), inClient.y() + ToolbarButtonHeight);
}

// The dock keeps its height at the top edge and the status bar its height at the bottom edge; both
// take Client's full width. The board is then centred again, since its place depends on the new
// frame.
void TForm1::FormResize(QObject*) {
    Dock971->setGeometry(0, 0, Client->width(), Dock971->height());
    StatusBar1->setGeometry(0, Client->height() - StatusBar1->height(), Client->width(),
                            StatusBar1->height());
    PlaceBoard();
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised window is not a new show.
    if (!event->spontaneous() && !FShownOnce) {
        // Set before FormShow, so that a nested show can't start the clock a second time;
        // setVisible also reads it to stop centring.
        FShownOnce = true;
        if (isWindow()) CentreOnScreen();
        FormShow(this);
    }
}

void TForm1::CentreOnScreen() {
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        // The available area leaves out task bars and panels. For a window, move() takes the
        // frame's corner, so the frame's top left can be passed on directly.
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TForm1::setVisible(bool visible) {
    // Centred before the window first appears, so that it does not jump;
    // the frame's true size is known only once it is shown.
    if (visible && !FShownOnce && isWindow()) CentreOnScreen();
    QWidget::setVisible(visible);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The client area gets its size from the layout first.
    if (layout()) layout()->activate();
    // Uses Client's size, so it must follow the layout's activation above.
    FormResize(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Only Client's paint events are handled. The base filter returns false, so the event still
    // goes on to Client, and its children are drawn over the black.
    if (watched == Client && event->type() == QEvent::Paint) {
        QPainter p(Client);
        p.fillRect(Client->rect(), Qt::black);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Closing the main window ends the program, whatever else is shown.
    QCoreApplication::quit();
}
