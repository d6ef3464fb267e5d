// The main window's construction, layout and window events.
#include "MainWindow.h"

#include "Application.h"
#include "CapturedPiecesWindow.h"
#include "DigitalClockWindow.h"
#include "ErrorText.h"
#include "HintBubble.h"
#include "MediaSoundPlayer.h"
#include "MessageWindow.h"
#include "MoveListWindow.h"
#include "ProgramWindows.h"
#include "TChessBoard.h"
#include "TDock97.h"
#include "TFriendlyStatusBar.h"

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
constexpr int ClientWidth = 653;
constexpr int ClientHeight = 407;
constexpr int ToolbarButtonHeight = 22;
} // namespace

MainWindow::MainWindow(QWidget* parent, Chronometer::TimeSource now)
    : QWidget(parent), whiteClock(now), blackClock(now) {
    setWindowTitle(QStringLiteral("Σκάκι 1.0"));
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    setFont(f);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    createMenus();
    layout->setMenuBar(mainMenu);
    clientArea = new QWidget(this);
    // Black behind the board, painted here so that the toolbar, status bar and
    // menus keep the system colours.
    clientArea->installEventFilter(this);
    layout->addWidget(clientArea, 1);

    createToolbar();
    toolbarDock->setGeometry(0, 0, ClientWidth, 26);

    shapesPieceSet.load(QStringLiteral(":/pieces/Shapes32.bmp"));
    woodenPieceSet.load(QStringLiteral(":/pieces/Wooden36.bmp"));

    board = new TChessBoard(clientArea);
    board->setGeometry(24, 32, 352, 352);
    board->set_ComputerPlaysWhite(false);
    board->set_ComputerPlaysBlack(true);
    board->set_Resizable(true);
    board->set_WhiteToMove(true);
    board->set_CastlingAllowed(AllCastleRights);
    board->set_DisplayCoords(West | North | East | South);
    board->set_SearchDepth(4);
    board->set_ResizeMaxSize(1000);
    board->set_SizeOfBorder(24);
    board->set_StandardSize(Size40);
    board->set_CustomPieceSet(woodenPieceSet.isNull() ? nullptr : &woodenPieceSet);
    board->set_SizeOfSquare(38);
    board->set_PosStr(InitialPosition);
    board->set_BorderColor(QColor(128, 128, 0));        // olive
    board->set_SquareColorDark(QColor(128, 128, 128));  // grey
    board->set_SquareColorLight(QColor(192, 192, 192)); // silver
    QFont coords(QStringLiteral("Sans Serif"));
    coords.setStyleHint(QFont::SansSerif);
    coords.setPixelSize(9);
    board->set_CoordFont(coords, Qt::white);
    board->set_ThinkingPriority(tpLower);
    wireBoardEvents();

    statusPanels = new TFriendlyStatusBar(clientArea);
    for (int width : {325, 110, 50})
        statusPanels->AddPanel(width);
    whiteClockIcon = statusPanels->AddPicture(
        QPixmap(QStringLiteral(":/icons/status/knight-white.png")), 328, 2, 17, 17);
    blackClockIcon = statusPanels->AddPicture(
        QPixmap(QStringLiteral(":/icons/status/knight-red.png")), 438, 2, 17, 17);
    statusPanels->setStatusTip(QStringLiteral("Ο χρόνος σκέψης του λευκού και του μαύρου"));

    textBuffer = new QTextEdit(clientArea);
    textBuffer->setAcceptRichText(false);
    textBuffer->setFrameShape(QFrame::NoFrame);
    textBuffer->setFocusPolicy(Qt::NoFocus);
    QFont buffer(QStringLiteral("Century Gothic"));
    buffer.setStyleHint(QFont::SansSerif);
    buffer.setPixelSize(12);
    buffer.setBold(true);
    textBuffer->setFont(buffer);
    textBuffer->setPlainText(QStringLiteral("textBuffer"));
    textBuffer->hide();

    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, [this] { refreshClocks(); });
    clockTimer->start();

    createDialogs();
    HintBubble::install();
    resize(ClientWidth, ClientHeight + mainMenu->sizeHint().height());
    installAppHandlers();
}

MainWindow::~MainWindow() {
    removeAppHandlers();
}

void MainWindow::wireBoardEvents() {
    board->OnLegalMove = [this](BoardModel* s, Square a, Square b) { onLegalMove(s, a, b); };
    board->OnCapture = [this](BoardModel* s, Square a, Square b, char piece) {
        onCapture(s, a, b, piece);
    };
    board->OnCastle = [this](BoardModel* s, Square a, Square b) { onCastle(s, a, b); };
    board->OnCheck = [this](BoardModel* s, Square a, Square b) { onCheck(s, a, b); };
    board->OnMate = [this](BoardModel* s, Square a, Square b) { onMate(s, a, b); };
    board->OnStaleMate = [this](BoardModel* s, Square a, Square b) { onStaleMate(s, a, b); };
    board->OnOnlyTwoKingsLeft = [this](BoardModel* s) { onOnlyTwoKingsLeft(s); };
    board->OnThreefoldPosition = [this](BoardModel* s) { onThreefoldPosition(s); };
}

void MainWindow::connectWindows() {
    if (moveListWindow) {
        moveListWindow->setBoard(board);
        moveListWindow->setTextBuffer(textBuffer);
        moveListWindow->setMenuItem(moveListWindowAction);
    }
    if (capturedPiecesWindow) capturedPiecesWindow->setMenuItem(capturedPiecesWindowAction);
    if (digitalClockWindow) digitalClockWindow->setMenuItem(clockWindowAction);
    connectCommandWindows();
}

void MainWindow::setSoundPlayer(std::unique_ptr<SoundPlayer> player) {
    m_soundPlayer = std::move(player);
}

SoundPlayer* MainWindow::soundPlayer() {
    // Made on first use: the media system starts only when a sound plays.
    if (!m_soundPlayer) m_soundPlayer = std::make_unique<MediaSoundPlayer>();
    return m_soundPlayer.get();
}

void MainWindow::installAppHandlers() {
    if (Application* app = Application::current()) {
        app->onHint = [this] { showStatusHint(); };
        app->onException = showError;
    }
}

void MainWindow::removeAppHandlers() {
    if (Application* app = Application::current()) {
        app->onException = nullptr;
        // The hint handler stays, but it must not reach a destroyed window.
        app->onHint = nullptr;
    }
}

void MainWindow::showStatusHint() {
    if (Application* app = Application::current()) statusPanels->set_PanelText(0, app->hint());
}

QString MainWindow::colourDepthWarning(int bitsPerPixel, int planes) {
    // 2 to the power bits × planes: 64-bit wide, and anything from 8 bits up
    // is enough without computing it at all.
    const long long bits = (long long)bitsPerPixel * planes;
    if (bits >= 8) return {};
    const std::uint64_t colours = bits <= 0 ? 1 : std::uint64_t(1) << bits;
    return QStringLiteral("Χρησιμοποιείτε απεικόνιση οθόνης με ") + QString::number(colours) +
           QStringLiteral(" χρώματα. Για να χρησιμοποιήσετε αυτό το πρόγραμμα χρειάζεστε 256 "
                          "χρώματα ή περισσότερα. Αλλιώς ίσως αντιμετωπίσετε προβλήματα.");
}

void MainWindow::prepareFirstShow() {
    placeBoard();
    // The pointer pictures have their hot spot at the top left corner.
    setCursor(QCursor(QPixmap(QStringLiteral(":/cursors/NORMAL.png")), 0, 0));
    board->set_DragCursor(QCursor(QPixmap(QStringLiteral(":/cursors/DRAG.png")), 0, 0));
    const QScreen* s = screen();
    const QString warning = colourDepthWarning(s ? s->depth() : 32, 1);
    if (!warning.isEmpty()) showMessage(warning);
    whiteClockRunning = true;
    whiteClock.start();
}

void MainWindow::placeBoard() {
    const QRect outer = isWindow() ? frameGeometry() : QRect(mapToGlobal(QPoint(0, 0)), size());
    // Centred on the whole window frame, then moved down by one toolbar
    // button; the rectangle's width stands for right − left.
    const int x = (outer.width() - board->width()) / 2 + outer.left();
    const int y = (outer.height() - board->height()) / 2 + outer.top();
    const QPoint inClient = clientArea->mapFromGlobal(QPoint(x, y));
    board->move(inClient.x(), inClient.y() + ToolbarButtonHeight);
}

void MainWindow::layOutClientArea() {
    toolbarDock->setGeometry(0, 0, clientArea->width(), toolbarDock->height());
    statusPanels->setGeometry(0, clientArea->height() - statusPanels->height(), clientArea->width(),
                              statusPanels->height());
    placeBoard();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring a minimised window is not a new show.
    if (!event->spontaneous() && !m_shownOnce) {
        m_shownOnce = true;
        if (isWindow()) centreOnScreen();
        prepareFirstShow();
    }
}

void MainWindow::centreOnScreen() {
    if (const QScreen* s = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

void MainWindow::setVisible(bool visible) {
    // Centred before the window first appears, so that it does not jump;
    // the frame's true size is known only once it is shown.
    if (visible && !m_shownOnce && isWindow()) centreOnScreen();
    QWidget::setVisible(visible);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The client area gets its size from the layout first.
    if (layout()) layout()->activate();
    layOutClientArea();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == clientArea && event->type() == QEvent::Paint) {
        QPainter p(clientArea);
        p.fillRect(clientArea->rect(), Qt::black);
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Closing the main window ends the program, whatever else is shown.
    QCoreApplication::quit();
}
