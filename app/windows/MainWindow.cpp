// The main window's construction, layout and window events.
#include "app/windows/MainWindow.h"

#include "game/EngineCatalog.h"

#include "app/platform/Application.h"
#include "app/platform/MediaSoundPlayer.h"
#include "app/widgets/HintBubble.h"
#include "app/windows/AnalysisWindow.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/ErrorText.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/ProgramSettings.h"
#include "app/windows/ProgramWindows.h"
#include "app/windows/WindowPlacement.h"
#include "board/TChessBoard.h"
#include "game/EngineCatalog.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QWindowStateChangeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace skaki {

namespace {

constexpr int ClientWidth = 653;
constexpr int ClientHeight = 407; // toolbar, board area and status bar
constexpr int StatusBarHeight = 19;
constexpr int HintPanelWidth = 325;
// The black edge the board area keeps around the board, as at the start.
constexpr int BoardMargin = 5;
// The largest board the grip may make, screen permitting.
constexpr int LargestBoard = 1000;
// How long after a restore the window manager's placing is still answered.
constexpr int RestoreSettling = 1500;

QFont SansSerif(int pixelSize) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    return f;
}

// A panel of the status bar: its text in a sunken frame that stands 2 pixels
// below the bar's top edge and ends 2 pixels before the next panel.
QLabel* NewPanel(QStatusBar* bar) {
    auto* panel = new QLabel(bar);
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The frame's line lies just outside the contents.
    panel->setContentsMargins(1, 3, 3, 1);
    panel->setIndent(1);
    panel->setFixedHeight(StatusBarHeight);
    return panel;
}

// A side's icon over the blanks at the start of its clock panel.
QLabel* NewClockIcon(QLabel* panel, const QString& picture) {
    auto* icon = new QLabel(panel);
    icon->setGeometry(3, 2, 17, 17);
    icon->setScaledContents(true);
    icon->setPixmap(QPixmap(picture));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return icon;
}

// QStatusBar keeps its items 2 pixels from its left edge, 3 from its top and
// 6 apart; these panels share the bar edge to edge, as they always have. The
// bar builds its layout again only when items come or go or when its font or
// tallest item outgrows the fixed panel height, none of which happens here.
void SetPanelsEdgeToEdge(QStatusBar* bar) {
    for (QBoxLayout* box : bar->findChildren<QBoxLayout*>()) {
        box->setSpacing(0);
        for (int i = 0; i < box->count(); ++i)
            if (QSpacerItem* gap = box->itemAt(i)->spacerItem()) gap->changeSize(0, 0);
        box->invalidate();
    }
}

} // namespace

MainWindow::MainWindow(QWidget* parent, Chronometer::TimeSource now)
    : QMainWindow(parent),
      m_game(std::make_unique<Game>(&TChessBoard::PostToGuiThread, std::move(now))) {
    setWindowTitle(QStringLiteral("Σκάκι 1.0"));
    setFont(SansSerif(11));
    // No menu for hiding the toolbar: the window keeps its one layout.
    setContextMenuPolicy(Qt::NoContextMenu);

    createActions();
    createMenus();
    createToolbar();
    createBoard();
    createStatusBar();

    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::tickClocks);
    m_clockTimer->start();

    createDialogs();
    createKeyboardCommands();
    HintBubble::install();
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    installAppHandlers();
    m_hintPanel->setText(gameStateText());
}

MainWindow::~MainWindow() {
    removeAppHandlers();
    m_game->removeListener(this);
    m_game->setAsker({});
    // The board widget watches the game's board, which goes with the window's
    // members, before Qt deletes the children.
    delete m_board;
    m_board = nullptr;
}

void MainWindow::createBoard() {
    m_boardArea = new QWidget(this);
    QPalette black = m_boardArea->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_boardArea->setPalette(black);
    m_boardArea->setAutoFillBackground(true);
    setCentralWidget(m_boardArea);

    m_shapesPieceSet.load(QStringLiteral(":/pieces/Shapes32.bmp"));
    m_woodenPieceSet.load(QStringLiteral(":/pieces/Wooden36.bmp"));

    m_board = new TChessBoard(m_boardArea, &m_game->board());
    m_board->resize(352, 352); // placed when the window is first shown
    m_board->set_ComputerPlaysWhite(false);
    m_board->set_ComputerPlaysBlack(true);
    m_board->set_Resizable(true);
    m_board->set_WhiteToMove(true);
    m_board->set_CastlingAllowed(AllCastleRights);
    m_board->set_DisplayCoords(West | North | East | South);
    m_board->set_SearchDepth(4);
    m_board->set_ResizeMaxSize(LargestBoard);
    m_board->set_SizeOfBorder(24);
    m_board->set_StandardSize(Size40);
    m_board->set_CustomPieceSet(m_woodenPieceSet.isNull() ? nullptr : &m_woodenPieceSet);
    m_board->set_SizeOfSquare(38);
    m_board->set_PosStr(InitialPosition);
    m_board->set_BorderColor(QColor(128, 128, 0));        // olive
    m_board->set_SquareColorDark(QColor(128, 128, 128));  // grey
    m_board->set_SquareColorLight(QColor(192, 192, 192)); // silver
    m_board->set_CoordFont(SansSerif(9), Qt::white);
    m_board->set_ThinkingPriority(tpLower);
    m_board->set_ResizeMinSize(smallestBoardSide());
    m_board->installEventFilter(this);
    m_game->addListener(this);
    m_game->setAsker([this](const std::string& question) {
        return askForNewGame(QString::fromStdString(question));
    });
}

int MainWindow::smallestBoardSide() const {
    return 8 * SmallestSquare + 2 * m_board->SizeOfBorder();
}

int MainWindow::largestBoardSide() const {
    const QScreen* s = screen();
    if (!s) return LargestBoard;
    // What the screen leaves for the board area once the window manager's
    // frame, the menu, the toolbar and the status bar have their share.
    const QSize frameExtra = isVisible() ? frameGeometry().size() - size() : QSize();
    const QSize around = frameExtra + (size() - m_boardArea->size());
    const QSize room = s->availableGeometry().size() - around;
    const int side = std::min(room.width(), room.height()) - 2 * BoardMargin;
    return std::clamp(side, smallestBoardSide(), LargestBoard);
}

void MainWindow::holdBoard() {
    m_holdPending = false;
    m_board->set_ResizeMaxSize(largestBoardSide());
    if (m_board->width() > m_board->ResizeMaxSize()) {
        // Made on a larger screen: squares that fit this one.
        const int square = (m_board->ResizeMaxSize() - 2 * m_board->SizeOfBorder()) / 8;
        m_board->set_SizeOfSquare(std::max(SmallestSquare, square));
    }
    // The window is never smaller than what its board needs; a smaller one
    // grows at once.
    const QSize chrome = size() - m_boardArea->size();
    QSize needed = m_board->size() + QSize(2 * BoardMargin, 2 * BoardMargin) + chrome;
    // Wide enough, too, for the longest hint of the menus and the toolbar;
    // the hints and the panel's font never change, so they are measured once.
    if (m_widestHint == 0) {
        m_widestHint = HintPanelWidth;
        for (const QAction* a : findChildren<QAction*>())
            m_widestHint = std::max(
                {m_widestHint, hintPanelWidth(a->statusTip()), hintPanelWidth(a->toolTip())});
    }
    needed.setWidth(std::max(needed.width(), m_widestHint + m_whiteClockPanel->width() +
                                                 m_blackClockPanel->minimumWidth()));
    const QSize before = size();
    setMinimumSize(needed.expandedTo(layout()->minimumSize()));
    const bool maximized = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    // A window restored from maximized may come back smaller than that.
    if (!maximized && (width() < minimumWidth() || height() < minimumHeight()))
        resize(size().expandedTo(minimumSize()));
    // A window that grew for its board, or that the window manager has just
    // restored around a board grown while maximized (it keeps the old top
    // edge and applies the new least size itself), comes back onto the
    // screen, so that the lower ranks, the clocks and the grip stay within
    // reach. One that the window manager is still maximizing is left to it.
    const bool restored = std::exchange(m_placedAfterRestore, false);
    if ((size() != before || restored) && isWindow() && isVisible() && !maximized)
        if (const QScreen* s = screen()) {
            const QPoint at = keptInside(frameGeometry(), s->availableGeometry());
            if (at != frameGeometry().topLeft()) move(at);
        }
    placeBoard();
}

void MainWindow::scheduleHoldBoard() {
    // The board's own resize is still going on: the window follows after it.
    if (m_holdPending) return;
    m_holdPending = true;
    QTimer::singleShot(0, this, [this] { holdBoard(); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_board && event->type() == QEvent::Resize) scheduleHoldBoard();
    if (watched == m_moveEntry && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        closeMoveEntry();
        return true;
    }
    // An entry left empty goes; one with a text waits to be mended.
    if (watched == m_moveEntry && event->type() == QEvent::FocusOut &&
        m_moveEntry->text().isEmpty())
        m_moveEntry->hide();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(StatusBarHeight);
    QFont bold = bar->font();
    bold.setBold(true);
    bar->setFont(bold);
    bar->setStatusTip(QStringLiteral("Ο χρόνος σκέψης του λευκού και του μαύρου"));

    m_hintPanel = NewPanel(bar);
    m_hintPanel->setFixedWidth(HintPanelWidth);
    bar->addWidget(m_hintPanel);
    m_whiteClockPanel = NewPanel(bar);
    m_whiteClockPanel->setFixedWidth(110);
    m_whiteClockIcon =
        NewClockIcon(m_whiteClockPanel, QStringLiteral(":/icons/status/knight-white.png"));
    bar->addPermanentWidget(m_whiteClockPanel);
    // Black's clock takes whatever width is left.
    m_blackClockPanel = NewPanel(bar);
    m_blackClockPanel->setMinimumWidth(50);
    m_blackClockIcon =
        NewClockIcon(m_blackClockPanel, QStringLiteral(":/icons/status/knight-red.png"));
    bar->addPermanentWidget(m_blackClockPanel, 1);
    SetPanelsEdgeToEdge(bar);
}

void MainWindow::connectWindows(ProgramWindows& windows) {
    m_windows = &windows;
    if (moveListWindow()) {
        moveListWindow()->setGame(m_game.get());
        moveListWindow()->setTextBuffer(&m_textBuffer);
        moveListWindow()->setMenuItem(action(Command::MoveListWindow));
    }
    if (capturedPiecesWindow())
        capturedPiecesWindow()->setMenuItem(action(Command::CapturedPiecesWindow));
    if (digitalClockWindow()) digitalClockWindow()->setMenuItem(action(Command::ClockWindow));
    if (analysisWindow()) {
        analysisWindow()->setGame(m_game.get());
        analysisWindow()->setNotation(m_notation);
        analysisWindow()->setMenuItem(action(Command::AnalysisWindow));
        connect(analysisWindow(), &AnalysisWindow::graphChanged, this,
                &MainWindow::refreshBlunderMarks, Qt::UniqueConnection);
    }
    connectCommandWindows();
}

AboutWindow* MainWindow::aboutWindow() const {
    return m_windows ? m_windows->aboutWindow() : nullptr;
}
AnalysisWindow* MainWindow::analysisWindow() const {
    return m_windows ? m_windows->analysisWindow() : nullptr;
}
BoardLookDialog* MainWindow::boardLookDialog() const {
    return m_windows ? m_windows->boardLookDialog() : nullptr;
}
CapturedPiecesWindow* MainWindow::capturedPiecesWindow() const {
    return m_windows ? m_windows->capturedPiecesWindow() : nullptr;
}
DigitalClockWindow* MainWindow::digitalClockWindow() const {
    return m_windows ? m_windows->digitalClockWindow() : nullptr;
}
HintWindow* MainWindow::hintWindow() const {
    return m_windows ? m_windows->hintWindow() : nullptr;
}
MailWindow* MainWindow::mailWindow() const {
    return m_windows ? m_windows->mailWindow() : nullptr;
}
MoveListWindow* MainWindow::moveListWindow() const {
    return m_windows ? m_windows->moveListWindow() : nullptr;
}
PauseWindow* MainWindow::pauseWindow() const {
    return m_windows ? m_windows->pauseWindow() : nullptr;
}
PlayersDialog* MainWindow::playersDialog() const {
    return m_windows ? m_windows->playersDialog() : nullptr;
}
SoundWindow* MainWindow::soundWindow() const {
    return m_windows ? m_windows->soundWindow() : nullptr;
}

void MainWindow::showMessage(const QString& text) const {
    if (m_windows) m_windows->showMessage(text);
}

void MainWindow::showError(const std::exception& error) const {
    showMessage(errorText(error));
}

void MainWindow::setSoundPlayer(std::unique_ptr<SoundPlayer> player) {
    m_soundPlayer = std::move(player);
}

SoundPlayer* MainWindow::soundPlayer() {
    // Made on first use: the media system starts only when a sound plays.
    if (!m_soundPlayer) m_soundPlayer = std::make_unique<MediaSoundPlayer>();
    return m_soundPlayer.get();
}

QRect MainWindow::clientRect() const {
    const int top = menuBar()->geometry().bottom() + 1;
    return {0, top, width(), height() - top};
}

void MainWindow::installAppHandlers() {
    if (Application* app = Application::current()) {
        app->onHint = [this] { showStatusHint(); };
        app->onException = [this](QObject*, const std::exception& e) { showError(e); };
    }
}

void MainWindow::removeAppHandlers() {
    if (Application* app = Application::current()) {
        app->onException = nullptr;
        // The hint handler stays, but it must not reach a destroyed window.
        app->onHint = nullptr;
    }
}

int MainWindow::hintPanelWidth(const QString& text) const {
    const int frame = m_hintPanel->width() - m_hintPanel->contentsRect().width();
    const int needed =
        m_hintPanel->fontMetrics().horizontalAdvance(text) + m_hintPanel->indent() + frame;
    return std::max(HintPanelWidth, needed);
}

void MainWindow::showStatusHint() {
    const Application* app = Application::current();
    QString text = app ? app->hint() : QString();
    if (text.isEmpty()) text = gameStateText();
    // A hint longer than its panel takes from the clocks' share rather than
    // losing its end; black's clock keeps its least width.
    QStatusBar* bar = statusBar();
    const int room = bar->width() - m_whiteClockPanel->width() - m_blackClockPanel->minimumWidth();
    const int width = std::min(hintPanelWidth(text), std::max(HintPanelWidth, room));
    if (width != m_hintPanel->width()) {
        m_hintPanel->setFixedWidth(width);
        SetPanelsEdgeToEdge(bar);
    }
    m_hintPanel->setText(text);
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
    m_board->set_DragCursor(QCursor(QPixmap(QStringLiteral(":/cursors/DRAG.png")), 0, 0));
    const QScreen* s = screen();
    const QString warning = colourDepthWarning(s ? s->depth() : 32, 1);
    if (!warning.isEmpty()) showMessage(warning);
    m_game->clocks().setSide(true, true);
}

void MainWindow::placeBoard() {
    // The board area alone counts: the frame may not yet have its new size
    // when the window is maximized or restored.
    m_board->move(centredIn(m_boardArea->rect(), m_board->size()));
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Restoring a minimised window is not a new show.
    if (!event->spontaneous() && !m_shownOnce) {
        m_shownOnce = true;
        if (isWindow() && m_centreOnScreen) centreOnScreen(this);
        prepareFirstShow();
        holdBoard();
    }
}

void MainWindow::setVisible(bool visible) {
    // Centred before the window first appears, so that it does not jump;
    // the frame's true size is known only once it is shown. A position given
    // before (the one of the last run) is kept.
    if (visible && !m_shownOnce && isWindow() && !m_placementAsked) {
        m_centreOnScreen = needsFirstPlacement(this, m_placementAsked);
        if (m_centreOnScreen) centreOnScreen(this);
    }
    QMainWindow::setVisible(visible);
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Leaving a maximized or full-screen state, the window takes the board's
    // needs into account again.
    if (event->type() == QEvent::WindowStateChange) {
        constexpr Qt::WindowStates large = Qt::WindowMaximized | Qt::WindowFullScreen;
        const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        if ((old & large) && !(windowState() & large)) {
            m_restoredAt.start();
            m_maximizedSize = size();
        }
        else if (windowState() & large)
            m_restoredAt.invalidate();
        scheduleHoldBoard();
    }
}

bool MainWindow::placedByRestore() {
    if (!m_restoredAt.isValid() || m_restoredAt.elapsed() >= RestoreSettling) return false;
    // Until the window manager gives back the normal size, a move would ask
    // for the maximized size again.
    if (size() == m_maximizedSize) return false;
    m_placedAfterRestore = true;
    return true;
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (placedByRestore()) scheduleHoldBoard();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    // The layout has already given the board area its new size.
    QMainWindow::resizeEvent(event);
    placeBoard();
    // The window manager may restore a size too small for the board, or
    // one that reaches off the screen.
    if (isWindow() && (placedByRestore() || width() < minimumWidth() || height() < minimumHeight()))
        scheduleHoldBoard();
}

bool MainWindow::event(QEvent* event) {
    // A status tip has already become the application's hint, which the hint
    // panel shows; QMainWindow's own message would cover the panels.
    if (event->type() == QEvent::StatusTip) return true;
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Closing the main window ends the program, whatever else is shown.
    QCoreApplication::quit();
}

void MainWindow::applySettings(const Settings& settings) {
    // Both built-in engine sides search to the one depth kept; an outside
    // engine is started only when its side is to move.
    const auto kept = [&](bool computer, const std::string& engine, const std::string& level) {
        if (!computer) return Player::user();
        if (engine.empty()) return Player::builtInEngine(settings.depth);
        return Player::outsideEngine(EngineCatalog::commandFor(engine),
                                     EngineLevel::fromKey(level).value_or(EngineLevel{}));
    };
    m_game->setPlayer(true,
                      kept(settings.computerPlaysWhite, settings.whiteEngine, settings.whiteLevel));
    m_game->setPlayer(false,
                      kept(settings.computerPlaysBlack, settings.blackEngine, settings.blackLevel));
    m_game->setDepth(settings.depth);
    m_game->setTimeControl(settings.timeControl);
    m_board->set_SquareColorDark(settings.darkSquares);
    m_board->set_SquareColorLight(settings.lightSquares);
    m_board->set_BorderColor(settings.border);
    const QImage* pictures[] = {nullptr, &m_shapesPieceSet, &m_woodenPieceSet};
    if (settings.pieceSet != Settings::PieceSet::Other)
        m_board->set_CustomPieceSet(pictures[int(settings.pieceSet)]);
    m_board->set_SizeOfSquare(settings.squareSize);
    m_board->setShowLastMove(settings.markLastMove);
    m_board->setShowLegalTargets(settings.markTargets);
    m_board->setShowCheck(settings.markCheck);
    setNotation(settings.notation);
    if (settings.mainSize) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        resize(screen ? settings.mainSize->boundedTo(screen->availableSize()) : *settings.mainSize);
    }
    if (const auto at = settings.positions.find("main"); at != settings.positions.end())
        move(pulledOntoScreens(QRect(at->second, size())));
    // Shown maximized at once, not first at its normal size.
    if (settings.mainMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void MainWindow::reportSettings(Settings& settings) const {
    settings.computerPlaysWhite = m_game->player(true).isComputer();
    settings.computerPlaysBlack = m_game->player(false).isComputer();
    for (const bool white : {true, false}) {
        const Player p = m_game->player(white);
        const bool outside = p.kind == Player::Kind::OutsideEngine;
        (white ? settings.whiteEngine : settings.blackEngine) = outside ? p.engine.path : "";
        (white ? settings.whiteLevel : settings.blackLevel) = outside ? p.level.key() : "";
    }
    settings.darkSquares = m_board->SquareColorDark();
    settings.lightSquares = m_board->SquareColorLight();
    settings.border = m_board->BorderColor();
    const QImage& set = m_board->CustomPieceSet();
    settings.pieceSet = set.isNull()              ? Settings::PieceSet::Standard
                        : set == m_shapesPieceSet ? Settings::PieceSet::Shapes
                        : set == m_woodenPieceSet ? Settings::PieceSet::Wooden
                                                  : Settings::PieceSet::Other;
    settings.squareSize = m_board->SizeOfSquare();
    settings.markLastMove = m_board->ShowLastMove();
    settings.markTargets = m_board->ShowLegalTargets();
    settings.markCheck = m_board->ShowCheck();
    settings.notation = m_notation;
    settings.mainMaximized = isMaximized() || isFullScreen();
    // A window never placed has no place of its own yet; a maximized window
    // keeps the place it is restored to.
    if (testAttribute(Qt::WA_Moved) && !settings.mainMaximized) {
        settings.positions["main"] = pos();
        settings.mainSize = size();
    }
}

} // namespace skaki
