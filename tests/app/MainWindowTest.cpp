// The main window as the user meets it: layout, menus, toolbar, hints, the
// placement of the board, the error handler and the auxiliary windows.

#include "tests/app/GameFlowFixture.h"

#include "app/platform/Application.h"
#include "app/widgets/HintBubble.h"
#include "app/windows/ToolWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <set>

#include <stdexcept>

using namespace skaki;

namespace {

// The captions of a menu, "-" for a separator.
QStringList Captions(const QMenu* menu) {
    // Only the menu's own level is listed. A submenu appears as one caption, that of its menu
    // action, and its entries are compared by asking for that menu separately.
    QStringList captions;
    for (const QAction* a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return captions;
}

// The captions are narrow UTF-8 literals, so they are decoded explicitly here. The result compares
// with Captions() entry by entry, in order and in length.
QStringList U(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// The toolbar's button for a command (of the main window that owns it).
QToolButton* Button(QAction* action) {
    // The action must be a direct child of the main window, because its parent is cast and then
    // used at once. For an action that has no button on the toolbar widgetForAction() gives null,
    // and so does this function; callers that loop over buttons assert on it.
    auto* main = qobject_cast<MainWindow*>(action->parent());
    return qobject_cast<QToolButton*>(main->toolbar()->widgetForAction(action));
}

} // namespace

TEST_F(MainWindowTest, LayoutAndBoardSettings) {
    EXPECT_EQ(program->mainWindow()->windowTitle(), QStringLiteral("Σκάκι 1.0"));
    EXPECT_EQ(program->mainWindow()->width(), 653);
    // The client area starts below the menu bar and holds the rest: 26 pixels of toolbar, 5 of
    // margin, 352 of board, 5 of margin and 19 of status bar make 407. Changing one of these
    // heights moves the total.
    EXPECT_EQ(program->mainWindow()->clientRect().size(), QSize(653, 407));
    EXPECT_EQ(program->mainWindow()->clientRect().top(),
              program->mainWindow()->menuBar()->height());
    EXPECT_EQ(program->mainWindow()->toolbar()->geometry(),
              QRect(0, program->mainWindow()->menuBar()->height(), 653, 26));
    const QRect screen = program->mainWindow()->screen()->availableGeometry();
    // Centres are whole pixels, so an odd difference between the two widths can leave them one
    // pixel apart.
    EXPECT_LE(std::abs(program->mainWindow()->frameGeometry().center().x() - screen.center().x()),
              1);
    EXPECT_LE(std::abs(program->mainWindow()->frameGeometry().center().y() - screen.center().y()),
              1);

    const QImage shot = program->mainWindow()->grab().toImage();
    // The point lies right of the board: 352 pixels centred in 653 end near column 502, so column
    // 640 shows the bare background.
    EXPECT_EQ(shot.pixelColor(program->mainWindow()->clientRect().topLeft() + QPoint(640, 200)),
              QColor(Qt::black));

    TChessBoard* c = program->mainWindow()->board();
    EXPECT_EQ(c->size(), QSize(352, 352));
    EXPECT_TRUE(c->ComputerPlaysBlack());
    EXPECT_FALSE(c->ComputerPlaysWhite());
    EXPECT_TRUE(c->Resizable());
    // The board may grow to 1000 pixels, or less where the screen leaves less room.
    EXPECT_EQ(c->ResizeMaxSize(), std::min(1000, program->mainWindow()->largestBoardSide()));
    // Eight squares of 16 pixels and a border of 24 on both sides give 176, the size the grip test
    // shrinks the board to.
    EXPECT_EQ(c->ResizeMinSize(), 8 * 16 + 2 * 24);
    EXPECT_EQ(c->SizeOfBorder(), 24);
    // The square size follows from the board's: 8 x 38 + 2 x 24 = 352.
    EXPECT_EQ(c->SizeOfSquare(), 38);
    EXPECT_EQ(c->SearchDepth(), 4);
    EXPECT_EQ(c->StandardSize(), Size40);
    EXPECT_EQ(c->CastlingAllowed(), AllCastleRights);
    EXPECT_EQ(c->DisplayCoords(), West | North | East | South);
    EXPECT_EQ(c->Position(), std::string(InitialPosition));
    EXPECT_EQ(c->BorderColor(), QColor(128, 128, 0));
    EXPECT_EQ(c->SquareColorDark(), QColor(128, 128, 128));
    EXPECT_EQ(c->SquareColorLight(), QColor(192, 192, 192));
    EXPECT_EQ(c->CoordColor(), QColor(Qt::white));
    EXPECT_EQ(c->CoordFont().pixelSize(), 9);
    EXPECT_EQ(c->ThinkingPriority(), tpLower);
    EXPECT_FALSE(program->mainWindow()->woodenPieceSet().isNull());
    EXPECT_EQ(program->mainWindow()->woodenPieceSet().size(), QSize(216, 144));
    EXPECT_EQ(program->mainWindow()->shapesPieceSet().size(), QSize(192, 128));
    // The wooden set's 216 x 144 divides evenly by 36, into 6 by 4, while the 192 x 128 of the
    // shapes set does not, so this value also tells which of the two is in use.
    EXPECT_EQ(c->PieceSize(), 36) << "the wooden set is the board's start set";

    // The status bar's three panels edge to edge, the last taking the rest;
    // the icons in the bar's coordinates.
    QStatusBar* bar = program->mainWindow()->statusBar();
    EXPECT_TRUE(bar->font().bold());
    EXPECT_EQ(bar->height(), 19);
    EXPECT_FALSE(bar->isSizeGripEnabled());
    EXPECT_EQ(bar->geometry().bottom(), program->mainWindow()->height() - 1);
    // The panels add up without gaps: 325, then 325 + 110 = 435, then the remaining 218 of the
    // window's 653. The tests on resizing and on hints rely on the same numbers.
    EXPECT_EQ(program->mainWindow()->hintPanel()->geometry(), QRect(0, 0, 325, 19));
    EXPECT_EQ(program->mainWindow()->whiteClockPanel()->geometry(), QRect(325, 0, 110, 19));
    EXPECT_EQ(program->mainWindow()->blackClockPanel()->geometry(), QRect(435, 0, 653 - 435, 19));
    EXPECT_EQ(program->mainWindow()->blackClockPanel()->minimumWidth(), 50);
    for (QLabel* panel :
         {program->mainWindow()->hintPanel(), program->mainWindow()->whiteClockPanel(),
          program->mainWindow()->blackClockPanel()}) {
        EXPECT_EQ(panel->parentWidget(), bar);
        // The rectangle is in the panel's own coordinates. Two rows above and 17 for the frame
        // fill the bar's 19, and two columns stay free on the right.
        EXPECT_EQ(panel->frameRect(), QRect(0, 2, panel->width() - 2, 17))
            << "a frame 2 pixels below the bar's top and before the next panel";
    }
    // An icon's own position is relative to its parent, so it is mapped to the bar before
    // comparing. Both icons then stand 3 pixels inside their panels: 325 + 3 and 435 + 3.
    const auto inBar = [bar](QLabel* icon) {
        return QRect(icon->mapTo(bar, QPoint(0, 0)), icon->size());
    };
    EXPECT_EQ(inBar(program->mainWindow()->whiteClockIcon()), QRect(328, 2, 17, 17));
    EXPECT_EQ(inBar(program->mainWindow()->blackClockIcon()), QRect(438, 2, 17, 17));
    EXPECT_TRUE(program->mainWindow()->toolbar()->isMovable()) << "the toolbar shows its grip";

    // No menu for hiding the toolbar; one that did appear is closed again.
    bool popped = false;
    // The timer has to be armed before the event is sent. A menu run by exec() would hold
    // sendEvent() in a loop of its own, and only a timer firing inside that loop could close it
    // and let the test go on.
    QTimer::singleShot(100, [&popped] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popped = true;
            popup->close();
        }
    });
    const QPoint onToolbar(500, 10);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, onToolbar,
                           program->mainWindow()->toolbar()->mapToGlobal(onToolbar));
    QApplication::sendEvent(program->mainWindow()->toolbar(), &menu);
    // This is longer than the timer's 100 ms, so the timer has fired before the flag is read and
    // while the variable it refers to still exists.
    QTest::qWait(150);
    EXPECT_FALSE(popped);

    EXPECT_EQ(program->mainWindow()->textBuffer(), QStringLiteral("RichEdit1"));
    EXPECT_EQ(program->mainWindow()->clockTimer()->interval(), 1000);
    EXPECT_TRUE(program->mainWindow()->clockTimer()->isActive());
    EXPECT_TRUE(program->mainWindow()->whiteClockRunning());
    EXPECT_TRUE(program->mainWindow()->whiteClock().isRunning())
        << "white's clock runs from the first show";
    EXPECT_FALSE(program->mainWindow()->blackClock().isRunning());
    // The check fails only if the cursor has no picture although the resource is there; without
    // the resource it passes.
    EXPECT_FALSE(program->mainWindow()->cursor().pixmap().isNull() &&
                 QFile::exists(":/cursors/NORMAL.png"));
}

// The board's rectangle in the main window's coordinates.
QRect BoardInWindow(const MainWindow* main) {
    // The board's own position is relative to its parent, so it is mapped through the widgets in
    // between. The menu bar, the toolbar and the status bar can then be compared with it directly.
    return QRect(main->board()->mapTo(main, QPoint(0, 0)), main->board()->size());
}

// The board wholly between the toolbar and the status bar, and centred there.
void ExpectBoardCentredInItsArea(const MainWindow* main, const char* when) {
    // Failures in this helper would all point at the same lines; the trace adds which stage of the
    // test called it.
    SCOPED_TRACE(when);
    const QRect board = BoardInWindow(main);
    const QRect area(main->boardArea()->mapTo(main, QPoint(0, 0)), main->boardArea()->size());
    // QRect's bottom() is the last row inside the rectangle, so the strict comparisons allow the
    // board to touch a bar but not to share a row with it.
    EXPECT_GT(board.top(), main->toolbar()->geometry().bottom());
    EXPECT_LT(board.bottom(), main->statusBar()->geometry().top());
    EXPECT_TRUE(area.contains(board)) << "the board reaches past its area";
    // When the space left over is odd, one side gets the extra pixel, hence the tolerance of one.
    EXPECT_LE(std::abs(board.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(board.center().y() - area.center().y()), 1);
}

TEST_F(MainWindowTest, BoardStaysCentredBetweenToolbarAndStatusBar) {
    ExpectBoardCentredInItsArea(program->mainWindow(), "at the start");
    // The 1 is taken off because bottom() is still a toolbar row: with the toolbar ending at row
    // 50 and the board starting at row 56, rows 51 to 55 are the five black ones.
    EXPECT_EQ(BoardInWindow(program->mainWindow()).top() -
                  program->mainWindow()->toolbar()->geometry().bottom() - 1,
              5)
        << "5 black pixels above the board, and as many below";
    const QSize start = program->mainWindow()->size();
    // The list grows the window, shrinks it and ends at the first size, so the way back is tested
    // as well.
    for (QSize size : {QSize(900, 700), QSize(700, 500), start}) {
        program->mainWindow()->resize(size);
        // The layout answers a resize through posted events; without this the old positions would
        // be measured.
        QCoreApplication::processEvents();
        ExpectBoardCentredInItsArea(program->mainWindow(), "resized");
        EXPECT_EQ(program->mainWindow()->statusBar()->geometry().bottom(),
                  program->mainWindow()->height() - 1);
        EXPECT_EQ(program->mainWindow()->toolbar()->width(), program->mainWindow()->width());
        // The white clock's panel keeps its place at every width; the black clock's panel takes up
        // the change and must still reach the window's right edge.
        EXPECT_EQ(program->mainWindow()->whiteClockPanel()->geometry(), QRect(325, 0, 110, 19));
        EXPECT_EQ(program->mainWindow()->blackClockPanel()->geometry().right(),
                  program->mainWindow()->width() - 1);
    }
    // Maximized and back, also after the board has grown in between.
    program->mainWindow()->showMaximized();
    // The window manager maximizes and restores in its own time, so the test runs the event loop
    // for a while before it measures.
    QTest::qWait(50);
    ExpectBoardCentredInItsArea(program->mainWindow(), "maximized");
    // Squares of 60 make a board of 8 x 60 + 48 = 528 pixels. The board area at the start was only
    // 362 high, so the restored window cannot simply return to its old height; it has to make room
    // for the board.
    board->set_SizeOfSquare(60);
    QTest::qWait(50);
    ExpectBoardCentredInItsArea(program->mainWindow(), "maximized, larger board");
    program->mainWindow()->showNormal();
    QTest::qWait(50);
    ExpectBoardCentredInItsArea(program->mainWindow(), "restored");
    // The window gives way, not the board: restoring must not bring the squares back to a smaller
    // size.
    EXPECT_EQ(board->SizeOfSquare(), 60);
}

// Drags the board's corner grip: pressed in the grip, then moves with the
// button held straight to a point in the board's own pixels, a few times, as
// a hand moves on while the board follows.
void DragGrip(TChessBoard* board, QPoint to) {
    // The grip is taken 3 pixels in from the bottom right corner, computed afresh on each call
    // because the board's size differs from one drag to the next.
    const QPoint grip(board->width() - 3, board->height() - 3);
    QMouseEvent press(QEvent::MouseButtonPress, grip, board->mapToGlobal(grip), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // Events are sent straight to the board, so it receives them even when the target point lies
    // outside it or off the screen, where a real pointer could not go.
    QApplication::sendEvent(board, &press);
    for (int i = 0; i < 30; ++i) {
        // A move has no button of its own, only the one still held, which is how Qt reports a
        // drag. The global point is worked out again in each round, because the board shifts as it
        // is centred anew while it grows.
        QMouseEvent move(QEvent::MouseMove, to, board->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(board, &move);
        // Even a millisecond in the event loop lets the pending resize and layout happen, so the
        // next move meets the board in its new place and size.
        QTest::qWait(1);
    }
    // On release the left button is the one that changed and no button is held any more, the
    // reverse of the moves before.
    QMouseEvent release(QEvent::MouseButtonRelease, to, board->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(board, &release);
    QTest::qWait(20);
}

TEST_F(MainWindowTest, TheGripGrowsTheWindowWithinTheScreenAndStopsAtSmallSquares) {
    const QRect screen = program->mainWindow()->screen()->availableGeometry();
    // Far past the status bar and the screen's corner.
    DragGrip(board, QPoint(4000, 4000));
    EXPECT_GT(board->width(), 352);
    EXPECT_LE(board->width(), program->mainWindow()->largestBoardSide());
    // Squares have whole pixel sizes, so the side changes in steps of 8 and seldom meets the limit
    // exactly. A gap of 16, two such steps, is accepted.
    EXPECT_GE(board->width(), program->mainWindow()->largestBoardSide() - 16)
        << "as large as the screen lets";
    ExpectBoardCentredInItsArea(program->mainWindow(), "grown");
    EXPECT_TRUE(screen.contains(program->mainWindow()->frameGeometry()))
        << "the window stays on the screen";
    // The last pixel is at width - 1, not at width; this is the spot a user needs in order to drag
    // the board smaller again.
    const QPoint corner = board->mapToGlobal(QPoint(board->width() - 1, board->height() - 1));
    EXPECT_TRUE(screen.contains(corner)) << "the grip can still be reached";
    // The 10 stands for the five black pixels above and the five below the board. The minimum
    // keeps the window from being made too small for its board.
    EXPECT_GE(program->mainWindow()->minimumHeight(), board->height() + 10);

    // Up past the toolbar and the menu: the smallest board, still grabbed.
    DragGrip(board, QPoint(-300, -300));
    EXPECT_EQ(board->SizeOfSquare(), 16);
    // The same sum as for the minimum size: 8 x 16 + 2 x 24 = 176.
    EXPECT_EQ(board->size(), QSize(176, 176));
    ExpectBoardCentredInItsArea(program->mainWindow(), "shrunk");
    // The target lies outside the small board of 176 pixels, so a grip that still works must
    // enlarge it.
    DragGrip(board, QPoint(400, 400));
    EXPECT_GT(board->SizeOfSquare(), 16) << "the small board's grip still answers";
    // A smaller board lets the window be smaller again.
    const int chrome =
        program->mainWindow()->height() - program->mainWindow()->boardArea()->height();
    // The rest of the window's height outside the board area does not depend on the board, so the
    // exact minimum is that rest plus the board and its two margins. An equality is used because a
    // minimum left over from the large board would also satisfy a mere lower bound.
    EXPECT_EQ(program->mainWindow()->minimumHeight(), board->height() + 10 + chrome);
}

TEST_F(MainWindowTest, MenuTicksShow) {
    // The same item drawn with and without its tick must differ.
    QMenu* menu = program->mainWindow()->menu(Menu::Windows);
    QAction* item = program->mainWindow()->action(Command::ClockWindow);
    // The menu is opened with popup(), which returns at once, so it can be photographed while it
    // is up. Only the item's own rectangle is taken, which keeps the other items out of the
    // comparison.
    const auto picture = [this, menu, item](bool ticked) {
        item->setChecked(ticked);
        menu->popup(program->mainWindow()->mapToGlobal(QPoint(0, 0)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QImage shot = menu->grab(menu->actionGeometry(item)).toImage();
        menu->hide();
        return shot;
    };
    // The order in which the two pictures are taken is not fixed by the language, and does not
    // matter: each call sets the tick it needs first.
    EXPECT_NE(picture(true), picture(false));
}

// Every text the hint panel shows: the menu items' hints and the toolbar's.
QStringList Hints(const MainWindow* main) {
    QStringList hints;
    // The search goes through all levels below the window, so submenu items are included. An
    // action without a tool tip of its own reports its caption there, so captions are measured
    // too.
    for (QAction* a : main->findChildren<QAction*>()) {
        hints << a->statusTip();
        hints << a->toolTip();
    }
    hints << main->statusBar()->statusTip();
    // Many actions have no status tip, and the same text often serves twice; empty and repeated
    // entries would only repeat checks.
    hints.removeAll(QString());
    hints.removeDuplicates();
    return hints;
}

TEST_F(MainWindowTest, EveryHintFitsItsPanel) {
    QLabel* panel = program->mainWindow()->hintPanel();
    const QStringList hints = Hints(program->mainWindow());
    // Guards the loop below, which would pass without testing anything if the search found no
    // hints.
    EXPECT_GT(hints.size(), 40);
    for (const QString& hint : hints) {
        Application::current()->setHint(hint);
        EXPECT_EQ(panel->text(), hint);
        // The room is read after the hint is set, since the panel may widen for a long text. The
        // indent is taken off because the text does not start at the panel's edge.
        const int room = panel->contentsRect().width() - panel->indent();
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(hint), room) << hint.toStdString();
        // A panel that widens takes its space from the clocks, so the black clock has to keep its
        // minimum of 50 pixels and still end at the window's edge.
        EXPECT_GE(program->mainWindow()->blackClockPanel()->width(), 50);
        EXPECT_EQ(program->mainWindow()->blackClockPanel()->geometry().right(),
                  program->mainWindow()->width() - 1);
    }
    // An empty hint ends the widening; the clock panels must then be back where the layout test
    // found them.
    Application::current()->setHint(QString());
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 325, 19)) << "back to its own width";
    EXPECT_EQ(program->mainWindow()->whiteClockPanel()->geometry(), QRect(325, 0, 110, 19));
}

TEST_F(MainWindowTest, GameWindowsOpenBesideTheMainWindowNotOverEachOther) {
    // Where they were first shown by the program, as main() makes them.
    for (ToolWindow* w : {static_cast<ToolWindow*>(program->moveListWindow()),
                          static_cast<ToolWindow*>(program->digitalClockWindow()),
                          static_cast<ToolWindow*>(program->capturedPiecesWindow())})
        w->setAnchor(program->mainWindow());
    // In a corner, so that the test screen has room beside it.
    const QRect screen = program->mainWindow()->screen()->availableGeometry();
    // With the main window in the top left corner, the free space lies to its right and below it.
    program->mainWindow()->move(screen.topLeft());
    program->mainWindow()->action(Command::OpenAllWindows)->trigger();
    QTest::qWait(20);
    // Frames are compared instead of the windows' inner areas, because a title bar could otherwise
    // cover a neighbour unnoticed.
    const QRect main = program->mainWindow()->frameGeometry();
    const QList<QWidget*> windows{program->moveListWindow(), program->digitalClockWindow(),
                                  program->capturedPiecesWindow()};
    for (int i = 0; i < windows.size(); ++i) {
        const QRect frame = windows[i]->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << i;
        EXPECT_FALSE(frame.intersects(main)) << i << " covers the main window";
        // Comparing each window only with those before it covers every pair once and never a
        // window with itself.
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(frame.intersects(windows[j]->frameGeometry())) << i << " over " << j;
    }
    // Closed and shown again, a window stays where it was.
    const QPoint at = program->digitalClockWindow()->pos();
    program->mainWindow()->action(Command::CloseAllWindows)->trigger();
    // The window is moved while it is hidden. The small offset tells the two outcomes apart: a
    // window placed afresh would return to the first position, one left alone stays 3 and 5 pixels
    // away from it.
    program->digitalClockWindow()->move(at + QPoint(3, 5));
    program->mainWindow()->action(Command::ClockWindow)->trigger();
    EXPECT_EQ(program->digitalClockWindow()->pos(), at + QPoint(3, 5));
}

TEST_F(MainWindowTest, AMessageCentresOnTheWindowItIsAbout) {
    // The window manager's frame is known only once the message is shown.
    const auto expectCentredOn = [this](QWidget* owner) {
        const QPoint centre = program->messageWindow()->frameGeometry().center();
        // The distance is the sum of both directions: 3 pixels across and 3 down still pass, 4 and
        // 3 do not.
        EXPECT_LE((centre - owner->frameGeometry().center()).manhattanLength(), 6)
            << owner->windowTitle().toStdString();
    };
    program->showMessage(QStringLiteral("α"));
    expectCentredOn(program->mainWindow());
    program->messageWindow()->dismiss();

    // The clock is moved first, so that its centre and the main window's differ and the second
    // check cannot pass by centring on the wrong owner.
    program->digitalClockWindow()->move(200, 300);
    program->digitalClockWindow()->show();
    program->digitalClockWindow()->activateWindow();
    // Activation is only a request to the window manager. The test waits until the clock really is
    // the active window, as the message that follows is expected to belong to it.
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return QApplication::activeWindow() == program->digitalClockWindow(); }));
    program->showMessage(QStringLiteral("β"));
    expectCentredOn(program->digitalClockWindow());
    EXPECT_TRUE(program->messageWindow()->screen()->availableGeometry().contains(
        program->messageWindow()->frameGeometry()))
        << "pulled onto the screen beside a window in its corner";
    program->messageWindow()->dismiss();
}

// The tables of commands and menus and their enums cannot drift apart: every
// command and every menu has its own, made by the main window.
TEST_F(MainWindowTest, EveryCommandAndMenuHasItsOwn) {
    const QList<QAction*> made = program->mainWindow()->findChildren<QAction*>();
    // Actions and menus share one set of plain object pointers. insert() reports false for a
    // pointer already there, which is how two commands bound to one action would be found.
    std::set<const QObject*> seen;
    // The loop runs over the enum's count, so a command added to the enum is tested without a
    // change here; it fails until the main window makes an action for it.
    for (std::size_t k = 0; k < CommandCount; ++k) {
        QAction* a = program->mainWindow()->action(Command(k));
        // The pointer is used in the next lines, so a null one has to end the test here.
        ASSERT_NE(a, nullptr) << "command " << k;
        EXPECT_TRUE(made.contains(a)) << a->text().toStdString();
        EXPECT_TRUE(seen.insert(a).second) << a->text().toStdString();
    }
    for (std::size_t k = 0; k < MenuCount; ++k) {
        QMenu* m = program->mainWindow()->menu(Menu(k));
        ASSERT_NE(m, nullptr) << "menu " << k;
        EXPECT_TRUE(seen.insert(m).second) << m->title().toStdString();
    }
}

// Each level is compared on its own. Captions are matched to the letter, with their trailing
// blanks and leading apostrophes, and a separator counts as an entry, so moving one breaks the
// test as surely as moving a command.
TEST_F(MainWindowTest, MenuTreeInOrder) {
    QStringList bar;
    for (const QAction* a : program->mainWindow()->menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, U({"Αρχεία", "Επεξεργασία", "Ρυθμίσεις", "Κινήσεις", "Εκμάθηση", "Τηλεπαιχνίδι",
                      "Παράθυρα", "Βοήθεια"}));
    EXPECT_EQ(Captions(program->mainWindow()->menu(Menu::File)),
              U({"Νέο παιχνίδι", "'Aνοιξε ένα παιχνίδι...", "Σώσιμο παιχνιδιού...", "-", "Εκτύπωση",
                 "Ρύθμιση εκτυπωτή...", "-", "'Εξοδος"}));
    // This menu stands in the File list above as the single caption "Εκτύπωση"; the other submenus
    // are split in the same way.
    EXPECT_EQ(Captions(program->mainWindow()->menu(Menu::Print)),
              U({"Καταλόγου κινήσεων", "Σκακιέρας"}));
    EXPECT_EQ(Captions(program->mainWindow()->menu(Menu::Edit)),
              U({"Αντιγραφή καταλόγου κινήσεων", "Αντιγραφή θέσεων σκακιέρας", "Αποτύπωση οθόνης",
                 "-", "Αντιγραφή θέσης σε FEN", "Επικόλληση θέσης ή παιχνιδιού"}));
    EXPECT_EQ(Captions(program->mainWindow()->menu(Menu::Settings)),
              U({"Παίκτες...", "Χρόνος σκέψης...", "-", "Αλλαγή σκακιέρας...", "Αλλαγή πιονιών",
                 "Αναστροφή σκακιέρας", "Σημειογραφία", "-", "'Ηχοι..."}));
    EXPECT_EQ(Captions(program->mainWindow()->menu(Menu::Notation)),
              U({"E2-E4", "SAN (e4, Nf3)", "Ελληνική SAN (e4, Ιf3)"}));
    EXPECT_EQ(Captions(program->mainWindow()->menu(Menu::Moves)),
              U({"Πίσω", "Εμπρός", "Διακοπή επεξεργασίας", "Συνέχεια από εδώ", "-",
                 "Διακοπή παιχνιδιού"}));
    EXPECT_EQ(Captions(program->mainWindow()->menu(Menu::Back)),
              U({"Προηγούμενη κίνηση", "'Ολες οι κινήσεις"}));
    EXPECT_EQ(Captions(program->mainWindow()->menu(Menu::Forward)),
              U({"Επόμενη κίνηση", "'Ολες οι κινήσεις"}));
    EXPECT_EQ(Captions(program->mainWindow()->menu(Menu::Tutor)),
              U({"Βοήθεια...", "-", "Βασιλιάς", "Βασίλισσα", "Αξιωματικός", "'Αλογο", "Πύργος",
                 "Στρατιώτης", "-", "Οδηγίες Χρήσης     ", "Σκακιέρα", "Τέλος παρτίδας"}));
    EXPECT_EQ(Captions(program->mainWindow()->menu(Menu::RemoteGame)),
              U({"Αποστολή κινήσεων με E-mail...", "'Ανοιγμα προγράμματος E-mail..."}));
    EXPECT_EQ(
        Captions(program->mainWindow()->menu(Menu::Windows)),
        U({"Κατάλογος κινήσεων", "Ρολόι", "Χαμένα πιόνια", "Ανάλυση", "-", "'Ανοιγμα όλων", "Κλείσιμο όλων"}));
    EXPECT_EQ(Captions(program->mainWindow()->menu(Menu::Help)),
              U({"Σχετικά με το πρόγραμμα...", "Επισκεφθείτε την ιστοσελίδα μας!", "-",
                 "Το σκάκι στο Διαδίκτυο"}));
    // text() keeps the ampersand that marks the access key, so it belongs to the expected
    // captions.
    EXPECT_EQ(
        Captions(program->mainWindow()->menu(Menu::WebLinks)),
        U({"&1 Ελληνική Ομοσπονδία", "&2 Chess is Fun", "&3 Διεθ.Σκακιστική Ομοσπ.",
           "&4 ChessPlanet", "&5 Hellas Chess Club    ", "-", "Μερικοί σύνδεσμοι για το σκάκι"}));
}

TEST_F(MainWindowTest, ShortcutsPicturesAndHints) {
    // An empty key sequence is a demand too: the row then fails if the command has any shortcut.
    // The web links have no command of their own, so their row takes the submenu's action instead.
    const struct {
        QAction* item;
        QKeySequence key;
        int tag;
    } rows[] = {
        {program->mainWindow()->action(Command::NewGame), QKeySequence(Qt::CTRL | Qt::Key_N), 2},
        {program->mainWindow()->action(Command::OpenGame), QKeySequence(Qt::CTRL | Qt::Key_O), 5},
        {program->mainWindow()->action(Command::SaveGame), QKeySequence(Qt::CTRL | Qt::Key_S), 3},
        {program->mainWindow()->action(Command::PrintMoveList), QKeySequence(Qt::CTRL | Qt::Key_P),
         4},
        {program->mainWindow()->action(Command::Quit), QKeySequence(Qt::CTRL | Qt::Key_Q), 256},
        {program->mainWindow()->action(Command::ReverseBoard), QKeySequence(Qt::CTRL | Qt::Key_R),
         256},
        {program->mainWindow()->action(Command::BackOne), QKeySequence(Qt::CTRL | Qt::Key_B), 0},
        {program->mainWindow()->action(Command::ForwardOne), QKeySequence(Qt::CTRL | Qt::Key_F), 1},
        {program->mainWindow()->action(Command::Hint), QKeySequence(Qt::CTRL | Qt::Key_H), 256},
        {program->mainWindow()->action(Command::StopThinking), QKeySequence(), 6},
        {program->mainWindow()->action(Command::SendByMail), QKeySequence(), 8},
        {program->mainWindow()->action(Command::MoveListWindow), QKeySequence(), 9},
        {program->mainWindow()->action(Command::ClockWindow), QKeySequence(), 10},
        {program->mainWindow()->action(Command::CapturedPiecesWindow), QKeySequence(), 11},
        {program->mainWindow()->menu(Menu::WebLinks)->menuAction(), QKeySequence(), 7},
        {program->mainWindow()->action(Command::PrintBoard), QKeySequence(), 256},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.item->shortcut(), row.key) << row.item->text().toStdString();
        EXPECT_EQ(row.item->data().toInt(), row.tag) << row.item->text().toStdString();
    }
    EXPECT_EQ(program->mainWindow()->menu(Menu::File)->menuAction()->data().toInt(), -1);
    // The hints are compared exactly, down to the blanks: this one has two after the dash, the
    // king's has one.
    EXPECT_EQ(program->mainWindow()->action(Command::QueenPage)->statusTip(),
              QStringLiteral("Εκπαιδευτικό βοήθημα για το σκάκι -  Βασίλισσα"));
    EXPECT_EQ(program->mainWindow()->action(Command::KingPage)->statusTip(),
              QStringLiteral("Εκπαιδευτικό βοήθημα για το σκάκι - Βασιλιάς"));
    EXPECT_EQ(program->mainWindow()->action(Command::GuidePage)->statusTip(),
              QStringLiteral("Οδηγίες χρήσης του προγράμματος και  Ιστορία του σκακιού"));
    EXPECT_EQ(program->mainWindow()->action(Command::EndgamesPage)->statusTip(),
              QStringLiteral("Εκπαιδευτικό βοήθημα για το σκάκι -  Τέλος παρτίδας"));
    EXPECT_EQ(program->mainWindow()->action(Command::WebSite)->statusTip(),
              QStringLiteral("Επισκεφθείτε το Δικτυακό μας τόπο "));
    // For these two commands the hint is the address itself. Both sides read the same table, so
    // changing an address needs no change here, while reordering the table does.
    EXPECT_EQ(program->mainWindow()->action(Command::ChessTutorial)->statusTip(),
              QString::fromLatin1(MainWindow::webAddress(2)));
    EXPECT_EQ(program->mainWindow()->action(Command::ChessLinks)->statusTip(),
              QString::fromLatin1(MainWindow::webAddress(6)));
    // Only the form of each address is checked; nothing is fetched, so the test needs no network.
    for (int k = 0; k < MainWindow::WebAddressCount; ++k) {
        const char* address = MainWindow::webAddress(k);
        EXPECT_TRUE(QUrl(QString::fromLatin1(address)).isValid()) << address;
    }
}

TEST_F(MainWindowTest, ToolbarButtonsInOrder) {
    const struct {
        QAction* action;
        const char* hint;
    } rows[] = {
        {program->mainWindow()->action(Command::NewGame), "Νέο παιχνίδι (Ctrl+N)"},
        {program->mainWindow()->action(Command::OpenGame), "'Aνοιξε ένα παιχνίδι (Ctrl+0)"},
        {program->mainWindow()->action(Command::SaveGame), "Σώσιμο παιχνιδιού (Ctrl+S)"},
        {program->mainWindow()->action(Command::PrintMoveList), "Εκτύπωση (Ctrl+P)"},
        {program->mainWindow()->action(Command::BackOne), "Πίσω"},
        {program->mainWindow()->action(Command::StopThinking), "Διακοπή επεξεργασίας"},
        {program->mainWindow()->action(Command::ForwardOne), "Εμπρός"},
        {program->mainWindow()->action(Command::SendByMail), "Αποστολή κινήσεων με E-mail"},
        {program->mainWindow()->action(Command::OpenMailProgram), "'Ανοιγμα προγράμματος E-mail"},
        {program->mainWindow()->action(Command::Hint), "Βοήθεια (Ctrl+H)"},
        {program->mainWindow()->action(Command::Players), "Ρυθμίσεις παικτών και χρόνου"},
        {program->mainWindow()->action(Command::Sounds), "Ρυθμίσεις ήχου"},
        {program->mainWindow()->action(Command::MoveListWindow), "Κατάλογος κινήσεων"},
        {program->mainWindow()->action(Command::ClockWindow), "Ρολόι"},
        {program->mainWindow()->action(Command::CapturedPiecesWindow), "Χαμένα πιόνια"},
        {program->mainWindow()->action(Command::About), "Σχετικά με το πρόγραμμα"},
    };
    // The buttons after which a separator stands, counted from 1.
    const QList<int> separatorsAfter{4, 7, 9, 10, 12, 15};
    // A null entry stands for a separator. The 16 buttons and 6 separators make a list of 22,
    // which is then walked in step with the toolbar's own.
    QList<QAction*> expected;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        expected << rows[i].action;
        if (separatorsAfter.contains(i + 1)) expected << nullptr;
    }
    const QList<QAction*> placed = program->mainWindow()->toolbar()->actions();
    // Both lists are indexed together below, so unequal lengths must stop the test before the loop
    // reads past the shorter one.
    ASSERT_EQ(placed.size(), expected.size());
    for (int i = 0; i < placed.size(); ++i) {
        // The menu's own actions: the menu and the toolbar run the same commands.
        if (expected[i])
            EXPECT_EQ(placed[i], expected[i]) << i;
        else
            EXPECT_TRUE(placed[i]->isSeparator()) << i;
    }

    // Starts left of the window so that a first button at column 0 would still pass.
    int lastX = -1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hint);
        QToolButton* button = Button(row.action);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->defaultAction(), row.action);
        const QString hint = QString::fromUtf8(row.hint);
        // The buttons carry hints of their own, apart from those of the actions they share with
        // the menu: the save button tells its shortcut, while the menu item describes the command
        // in a sentence.
        EXPECT_EQ(button->statusTip(), hint);
        EXPECT_EQ(button->toolTip(), hint);
        EXPECT_EQ(button->size(), QSize(23, 22));
        EXPECT_EQ(button->iconSize(), QSize(16, 16));
        // An empty picture would leave the button blank whenever its command is disabled.
        EXPECT_FALSE(button->icon().pixmap(16, 16, QIcon::Disabled).isNull());
        EXPECT_TRUE(button->isVisible());
        // The position is mapped to the main window, and each button must start further right than
        // the one before: the order of the actions alone does not prove the order on the screen.
        const int x = button->mapTo(program->mainWindow(), QPoint(0, 0)).x();
        EXPECT_GT(x, lastX);
        lastX = x;
    }
}

TEST_F(MainWindowTest, HintsShowInTheStatusBarAndAsABubble) {
    // The tick of a window changes its action, and the button copies the
    // action's tips again: the toolbar's hint must survive that.
    program->mainWindow()->action(Command::ClockWindow)->setChecked(true);
    QToolButton* button = Button(program->mainWindow()->action(Command::ClockWindow));
    const QPointF inside(5, 5);
    // Qt wants the point three times: in the button, in its window and on the screen. Sending the
    // event by hand keeps the test independent of where the real pointer is.
    QEnterEvent enter(inside, button->mapTo(program->mainWindow(), inside),
                      button->mapToGlobal(inside));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(program->mainWindow()->hintPanel()->text(), QStringLiteral("Ρολόι"));
    EXPECT_TRUE(program->mainWindow()->hintPanel()->isVisible())
        << "no message of the bar's own covers it";
    // A temporary message of QStatusBar would hide the ordinary widgets in the bar, the hint panel
    // among them, so hints must not travel that way.
    EXPECT_TRUE(program->mainWindow()->statusBar()->currentMessage().isEmpty());

    // Qt sends this event itself once the pointer has rested for a while; sent directly, it saves
    // the delay.
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &tip);
    ASSERT_NE(HintBubble::instance(), nullptr);
    EXPECT_TRUE(HintBubble::instance()->isVisible());
    EXPECT_EQ(HintBubble::instance()->text(), QStringLiteral("Ρολόι"));

    // Without a hint the panel tells the game's state.
    const QString state = QStringLiteral("Παίζουν τα άσπρα");
    // The event lives on the stack and sendEvent() does not take it over, so the same one serves
    // again for the other window's button below.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(program->mainWindow()->hintPanel()->text(), state);
    // Leaving hides the bubble without destroying it, so the instance can still be asked.
    EXPECT_FALSE(HintBubble::instance()->isVisible());

    // A menu item's hint while it is highlighted.
    program->mainWindow()
        ->menu(Menu::File)
        ->popup(program->mainWindow()->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program->mainWindow()->menu(Menu::File)));
    // Making the item active has the effect of moving the highlight onto it, without a pointer or
    // keys.
    program->mainWindow()
        ->menu(Menu::File)
        ->setActiveAction(program->mainWindow()->action(Command::SaveGame));
    EXPECT_EQ(program->mainWindow()->hintPanel()->text(),
              QStringLiteral("Σώσιμο του παιχνιδιού που παίζεται τώρα"));
    program->mainWindow()->menu(Menu::File)->hide();

    // A button of another window: its hint, too, shows here, and clears.
    QPushButton other(QStringLiteral("x"));
    other.setStatusTip(QStringLiteral("Εντάξει"));
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // This button is a window of its own, so its local point and its point in the window are the
    // same.
    QEnterEvent enterOther(inside, inside, other.mapToGlobal(inside));
    QApplication::sendEvent(&other, &enterOther);
    EXPECT_EQ(program->mainWindow()->hintPanel()->text(), QStringLiteral("Εντάξει"));
    QApplication::sendEvent(&other, &leave);
    EXPECT_EQ(program->mainWindow()->hintPanel()->text(), state);
}

TEST_F(MainWindowTest, ColourDepthWarningBelow256Colours) {
    const QString tail = QStringLiteral(
        " χρώματα. Για να χρησιμοποιήσετε αυτό το πρόγραμμα χρειάζεστε 256 χρώματα ή "
        "περισσότερα. Αλλιώς ίσως αντιμετωπίσετε προβλήματα.");
    const QString head = QStringLiteral("Χρησιμοποιείτε απεικόνιση οθόνης με ");
    // The two arguments multiply to the number of bits per pixel, and two to that power is the
    // number of colours: 4 x 1 and 1 x 4 both give 16, 1 x 1 gives 2.
    EXPECT_EQ(MainWindow::colourDepthWarning(4, 1), head + QStringLiteral("16") + tail);
    EXPECT_EQ(MainWindow::colourDepthWarning(1, 1), head + QStringLiteral("2") + tail);
    EXPECT_EQ(MainWindow::colourDepthWarning(1, 4), head + QStringLiteral("16") + tail);
    // The limit itself is enough: 8 bits make 256 colours and bring no warning. With 64 bits the
    // number of colours no longer fits a 64-bit integer, and the answer must still be empty.
    for (int bits : {8, 16, 24, 32, 64})
        EXPECT_TRUE(MainWindow::colourDepthWarning(bits, 1).isEmpty()) << bits;
    EXPECT_TRUE(MainWindow::colourDepthWarning(32, 4).isEmpty());
    EXPECT_TRUE(program->messageWindow()->messageText->toPlainText().isEmpty())
        << "this display has enough colours";
}

TEST_F(MainWindowTest, ErrorsInAnEventEndInTheMessageWindow) {
    ASSERT_NE(Application::current(), nullptr);
    // The exception is thrown from a timer, so it leaves through the event loop run by qWait() and
    // not through the test body. It has to be caught on that way for the test to continue at all.
    QTimer::singleShot(0, program->mainWindow(),
                       [] { throw std::runtime_error("Already connected"); });
    QTest::qWait(20);
    EXPECT_TRUE(program->messageWindow()->isVisible());
    EXPECT_EQ(program->messageWindow()->messageText->toPlainText(),
              QStringLiteral("Είστε ήδη συνδεδεμένοι"));

    // One character more and the text is no longer a known one, so it must be shown as it was
    // thrown. The first message is still open, so this also shows that a new one replaces it.
    QTimer::singleShot(0, program->mainWindow(),
                       [] { throw std::runtime_error("Already connected!"); });
    QTest::qWait(20);
    EXPECT_EQ(program->messageWindow()->messageText->toPlainText(),
              QStringLiteral("Already connected!"));

    // The program goes on: a command still works afterwards.
    program->mainWindow()->action(Command::ReverseBoard)->trigger();
    EXPECT_TRUE(program->mainWindow()->board()->WhiteOnTop());
}

TEST_F(MainWindowTest, ShortcutsRunTheirCommands) {
    // Shortcuts answer only in the active window, so the keys would be lost if they were pressed
    // before the activation has come through.
    program->mainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program->mainWindow()));
    // The orientation is compared with the one found here, so the test does not depend on which
    // way round the board starts.
    const bool first = program->mainWindow()->board()->WhiteOnTop();
    QTest::keyClick(program->mainWindow(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_NE(program->mainWindow()->board()->WhiteOnTop(), first);
    QTest::keyClick(program->mainWindow(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(program->mainWindow()->board()->WhiteOnTop(), first)
        << "Ctrl+R twice: the first orientation";

    // It must stand ready before the key is pressed, because the command, with its dialog, runs
    // inside keyClick().
    BoxAnswerer cancel; // the open command's file dialog
    // The spy counts the action being triggered, whatever becomes of the dialog.
    QSignalSpy open(program->mainWindow()->action(Command::OpenGame), &QAction::triggered);
    QTest::keyClick(program->mainWindow(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(open.count(), 1) << "Ctrl+O opens, whatever the tool tip says";
}

TEST_F(MainWindowTest, AuxiliaryWindowsShowWithTicksAndHideWithout) {
    // This list and the next are read by the same index, so their order must match: each tick
    // belongs to the window at its place.
    QAction* ticks[] = {program->mainWindow()->action(Command::MoveListWindow),
                        program->mainWindow()->action(Command::ClockWindow),
                        program->mainWindow()->action(Command::CapturedPiecesWindow)};
    QWidget* windows[] = {program->moveListWindow(), program->digitalClockWindow(),
                          program->capturedPiecesWindow()};
    // The three windows and their ticks are checked together after each command, since a window
    // that changes without its tick would leave the menu telling the wrong state.
    program->mainWindow()->action(Command::OpenAllWindows)->trigger();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(windows[i]->isVisible()) << i;
        EXPECT_TRUE(ticks[i]->isChecked()) << i;
    }
    program->mainWindow()->action(Command::CloseAllWindows)->trigger();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(windows[i]->isVisible()) << i;
        EXPECT_FALSE(ticks[i]->isChecked()) << i;
    }

    // The toolbar's clock button, then the clock window closed by itself;
    // the button shows the tick.
    QToolButton* clockButton = Button(program->mainWindow()->action(Command::ClockWindow));
    QTest::mouseClick(clockButton, Qt::LeftButton);
    EXPECT_TRUE(program->digitalClockWindow()->isVisible());
    EXPECT_TRUE(program->mainWindow()->action(Command::ClockWindow)->isChecked());
    EXPECT_TRUE(clockButton->isChecked());
    // A click on a checked button would normally untick it. Here the window stays open and the
    // tick has to be set again, so that the button goes on showing what is true.
    QTest::mouseClick(clockButton, Qt::LeftButton);
    EXPECT_TRUE(program->digitalClockWindow()->isVisible())
        << "a second click keeps the window shown";
    EXPECT_TRUE(clockButton->isChecked());
    // Closed by its own means, past the menu and the toolbar, the window must still report back so
    // that action and button both lose the tick.
    program->digitalClockWindow()->close();
    EXPECT_FALSE(program->mainWindow()->action(Command::ClockWindow)->isChecked());
    EXPECT_FALSE(clockButton->isChecked());
    // Closing has only hidden the window, so the same command can show it again.
    program->mainWindow()->action(Command::ClockWindow)->trigger();
    EXPECT_TRUE(program->mainWindow()->action(Command::ClockWindow)->isChecked());

    QTest::mouseClick(Button(program->mainWindow()->action(Command::Sounds)), Qt::LeftButton);
    EXPECT_TRUE(program->soundWindow()->isVisible());
    EXPECT_TRUE(program->mainWindow()->isVisible()) << "closing a window only hides it";
}

TEST_F(MainWindowTest, StoppedThinkingStartsAgainAndTheComputerStillMoves) {
    // One level less than the depth of 4 set at the start shortens the search that the test has to
    // wait for.
    board->set_SearchDepth(3);
    // The computer plays black from the start, so this move gives it the turn and sets it
    // thinking.
    ASSERT_TRUE(board->Move(E2, E4));
    // Sent right after the move, the command reaches a computer that still owes its answer. The
    // turn stays with black until the search has started again and finished.
    program->mainWindow()->action(Command::StopThinking)->trigger();
    QElapsedTimer timer;
    timer.start();
    // The wait has to run the event loop, or the board could not go on with its move. The limit of
    // 30 seconds ends the loop if no answer comes, and the check below then fails.
    while (board->WhiteToMove() == false && timer.elapsed() < 30000)
        QTest::qWait(10);
    EXPECT_TRUE(board->WhiteToMove()) << "the computer answered after all";
    // Two lines mean one for each side's move: the stopped search has neither lost the answer nor
    // entered one twice.
    EXPECT_EQ(program->moveListWindow()->lineList->count(), 2);
}
