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

#include <stdexcept>

using namespace skaki;

namespace {

// The captions of a menu, "-" for a separator.
QStringList Captions(const QMenu* menu) {
    QStringList captions;
    for (const QAction* a : menu->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return captions;
}

QStringList U(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// The toolbar's button for a command.
QToolButton* Button(QAction* action) {
    return qobject_cast<QToolButton*>(mainWindow->toolbar->widgetForAction(action));
}

} // namespace

TEST_F(MainWindowTest, LayoutAndBoardSettings) {
    EXPECT_EQ(mainWindow->windowTitle(), QStringLiteral("Σκάκι 1.0"));
    EXPECT_EQ(mainWindow->width(), 653);
    EXPECT_EQ(mainWindow->clientRect().size(), QSize(653, 407));
    EXPECT_EQ(mainWindow->clientRect().top(), mainWindow->menuBar()->height());
    EXPECT_EQ(mainWindow->toolbar->geometry(), QRect(0, mainWindow->menuBar()->height(), 653, 26));
    const QRect screen = mainWindow->screen()->availableGeometry();
    EXPECT_LE(std::abs(mainWindow->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(mainWindow->frameGeometry().center().y() - screen.center().y()), 1);

    const QImage shot = mainWindow->grab().toImage();
    EXPECT_EQ(shot.pixelColor(mainWindow->clientRect().topLeft() + QPoint(640, 200)),
              QColor(Qt::black));

    TChessBoard* c = mainWindow->board;
    EXPECT_EQ(c->size(), QSize(352, 352));
    EXPECT_TRUE(c->ComputerPlaysBlack());
    EXPECT_FALSE(c->ComputerPlaysWhite());
    EXPECT_TRUE(c->Resizable());
    EXPECT_EQ(c->ResizeMaxSize(), std::min(1000, mainWindow->largestBoardSide()));
    EXPECT_EQ(c->ResizeMinSize(), 8 * 16 + 2 * 24);
    EXPECT_EQ(c->SizeOfBorder(), 24);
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
    EXPECT_FALSE(mainWindow->woodenPieceSet.isNull());
    EXPECT_EQ(mainWindow->woodenPieceSet.size(), QSize(216, 144));
    EXPECT_EQ(mainWindow->shapesPieceSet.size(), QSize(192, 128));
    EXPECT_EQ(c->PieceSize(), 36) << "the wooden set is the board's start set";

    // The status bar's three panels edge to edge, the last taking the rest;
    // the icons in the bar's coordinates.
    QStatusBar* bar = mainWindow->statusBar();
    EXPECT_TRUE(bar->font().bold());
    EXPECT_EQ(bar->height(), 19);
    EXPECT_FALSE(bar->isSizeGripEnabled());
    EXPECT_EQ(bar->geometry().bottom(), mainWindow->height() - 1);
    EXPECT_EQ(mainWindow->hintPanel->geometry(), QRect(0, 0, 325, 19));
    EXPECT_EQ(mainWindow->whiteClockPanel->geometry(), QRect(325, 0, 110, 19));
    EXPECT_EQ(mainWindow->blackClockPanel->geometry(), QRect(435, 0, 653 - 435, 19));
    EXPECT_EQ(mainWindow->blackClockPanel->minimumWidth(), 50);
    for (QLabel* panel :
         {mainWindow->hintPanel, mainWindow->whiteClockPanel, mainWindow->blackClockPanel}) {
        EXPECT_EQ(panel->parentWidget(), bar);
        EXPECT_EQ(panel->frameRect(), QRect(0, 2, panel->width() - 2, 17))
            << "a frame 2 pixels below the bar's top and before the next panel";
    }
    const auto inBar = [bar](QLabel* icon) {
        return QRect(icon->mapTo(bar, QPoint(0, 0)), icon->size());
    };
    EXPECT_EQ(inBar(mainWindow->whiteClockIcon), QRect(328, 2, 17, 17));
    EXPECT_EQ(inBar(mainWindow->blackClockIcon), QRect(438, 2, 17, 17));
    EXPECT_TRUE(mainWindow->toolbar->isMovable()) << "the toolbar shows its grip";

    // No menu for hiding the toolbar; one that did appear is closed again.
    bool popped = false;
    QTimer::singleShot(100, [&popped] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popped = true;
            popup->close();
        }
    });
    const QPoint onToolbar(500, 10);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, onToolbar,
                           mainWindow->toolbar->mapToGlobal(onToolbar));
    QApplication::sendEvent(mainWindow->toolbar, &menu);
    QTest::qWait(150);
    EXPECT_FALSE(popped);

    EXPECT_FALSE(mainWindow->textBuffer->isVisible());
    EXPECT_EQ(mainWindow->textBuffer->toPlainText(), QStringLiteral("RichEdit1"));
    EXPECT_FALSE(mainWindow->textBuffer->acceptRichText());
    EXPECT_TRUE(mainWindow->textBuffer->font().bold());
    EXPECT_EQ(mainWindow->textBuffer->font().pixelSize(), 12);
    EXPECT_EQ(mainWindow->clockTimer->interval(), 1000);
    EXPECT_TRUE(mainWindow->clockTimer->isActive());
    EXPECT_TRUE(mainWindow->whiteClockRunning());
    EXPECT_TRUE(mainWindow->whiteClock().isRunning()) << "white's clock runs from the first show";
    EXPECT_FALSE(mainWindow->blackClock().isRunning());
    EXPECT_FALSE(mainWindow->cursor().pixmap().isNull() && QFile::exists(":/cursors/NORMAL.png"));
}

// The board's rectangle in the main window's coordinates.
QRect BoardInWindow() {
    return QRect(mainWindow->board->mapTo(mainWindow, QPoint(0, 0)), mainWindow->board->size());
}

// The board wholly between the toolbar and the status bar, and centred there.
void ExpectBoardCentredInItsArea(const char* when) {
    SCOPED_TRACE(when);
    const QRect board = BoardInWindow();
    const QRect area(mainWindow->boardArea->mapTo(mainWindow, QPoint(0, 0)),
                     mainWindow->boardArea->size());
    EXPECT_GT(board.top(), mainWindow->toolbar->geometry().bottom());
    EXPECT_LT(board.bottom(), mainWindow->statusBar()->geometry().top());
    EXPECT_TRUE(area.contains(board)) << "the board reaches past its area";
    EXPECT_LE(std::abs(board.center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(board.center().y() - area.center().y()), 1);
}

TEST_F(MainWindowTest, BoardStaysCentredBetweenToolbarAndStatusBar) {
    ExpectBoardCentredInItsArea("at the start");
    EXPECT_EQ(BoardInWindow().top() - mainWindow->toolbar->geometry().bottom() - 1, 5)
        << "5 black pixels above the board, and as many below";
    const QSize start = mainWindow->size();
    for (QSize size : {QSize(900, 700), QSize(700, 500), start}) {
        mainWindow->resize(size);
        QCoreApplication::processEvents();
        ExpectBoardCentredInItsArea("resized");
        EXPECT_EQ(mainWindow->statusBar()->geometry().bottom(), mainWindow->height() - 1);
        EXPECT_EQ(mainWindow->toolbar->width(), mainWindow->width());
        EXPECT_EQ(mainWindow->whiteClockPanel->geometry(), QRect(325, 0, 110, 19));
        EXPECT_EQ(mainWindow->blackClockPanel->geometry().right(), mainWindow->width() - 1);
    }
    // Maximized and back, also after the board has grown in between.
    mainWindow->showMaximized();
    QTest::qWait(50);
    ExpectBoardCentredInItsArea("maximized");
    board->set_SizeOfSquare(60);
    QTest::qWait(50);
    ExpectBoardCentredInItsArea("maximized, larger board");
    mainWindow->showNormal();
    QTest::qWait(50);
    ExpectBoardCentredInItsArea("restored");
    EXPECT_EQ(board->SizeOfSquare(), 60);
}

// Drags the board's corner grip: pressed in the grip, then moves with the
// button held straight to a point in the board's own pixels, a few times, as
// a hand moves on while the board follows.
void DragGrip(TChessBoard* board, QPoint to) {
    const QPoint grip(board->width() - 3, board->height() - 3);
    QMouseEvent press(QEvent::MouseButtonPress, grip, board->mapToGlobal(grip), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board, &press);
    for (int i = 0; i < 30; ++i) {
        QMouseEvent move(QEvent::MouseMove, to, board->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(board, &move);
        QTest::qWait(1);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, to, board->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(board, &release);
    QTest::qWait(20);
}

TEST_F(MainWindowTest, TheGripGrowsTheWindowWithinTheScreenAndStopsAtSmallSquares) {
    const QRect screen = mainWindow->screen()->availableGeometry();
    // Far past the status bar and the screen's corner.
    DragGrip(board, QPoint(4000, 4000));
    EXPECT_GT(board->width(), 352);
    EXPECT_LE(board->width(), mainWindow->largestBoardSide());
    EXPECT_GE(board->width(), mainWindow->largestBoardSide() - 16) << "as large as the screen lets";
    ExpectBoardCentredInItsArea("grown");
    EXPECT_TRUE(screen.contains(mainWindow->frameGeometry())) << "the window stays on the screen";
    const QPoint corner = board->mapToGlobal(QPoint(board->width() - 1, board->height() - 1));
    EXPECT_TRUE(screen.contains(corner)) << "the grip can still be reached";
    EXPECT_GE(mainWindow->minimumHeight(), board->height() + 10);

    // Up past the toolbar and the menu: the smallest board, still grabbed.
    DragGrip(board, QPoint(-300, -300));
    EXPECT_EQ(board->SizeOfSquare(), 16);
    EXPECT_EQ(board->size(), QSize(176, 176));
    ExpectBoardCentredInItsArea("shrunk");
    DragGrip(board, QPoint(400, 400));
    EXPECT_GT(board->SizeOfSquare(), 16) << "the small board's grip still answers";
    // A smaller board lets the window be smaller again.
    const int chrome = mainWindow->height() - mainWindow->boardArea->height();
    EXPECT_EQ(mainWindow->minimumHeight(), board->height() + 10 + chrome);
}

TEST_F(MainWindowTest, MenuTicksShow) {
    // The same item drawn with and without its tick must differ.
    QMenu* menu = mainWindow->windowsMenu;
    QAction* item = mainWindow->clockWindowAction;
    const auto picture = [menu, item](bool ticked) {
        item->setChecked(ticked);
        menu->popup(mainWindow->mapToGlobal(QPoint(0, 0)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
        const QImage shot = menu->grab(menu->actionGeometry(item)).toImage();
        menu->hide();
        return shot;
    };
    EXPECT_NE(picture(true), picture(false));
}

// Every text the hint panel shows: the menu items' hints and the toolbar's.
QStringList Hints() {
    QStringList hints;
    for (QAction* a : mainWindow->findChildren<QAction*>()) {
        hints << a->statusTip();
        hints << a->toolTip();
    }
    hints << mainWindow->statusBar()->statusTip();
    hints.removeAll(QString());
    hints.removeDuplicates();
    return hints;
}

TEST_F(MainWindowTest, EveryHintFitsItsPanel) {
    QLabel* panel = mainWindow->hintPanel;
    const QStringList hints = Hints();
    EXPECT_GT(hints.size(), 40);
    for (const QString& hint : hints) {
        Application::current()->setHint(hint);
        EXPECT_EQ(panel->text(), hint);
        const int room = panel->contentsRect().width() - panel->indent();
        EXPECT_LE(panel->fontMetrics().horizontalAdvance(hint), room) << hint.toStdString();
        EXPECT_GE(mainWindow->blackClockPanel->width(), 50);
        EXPECT_EQ(mainWindow->blackClockPanel->geometry().right(), mainWindow->width() - 1);
    }
    Application::current()->setHint(QString());
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 325, 19)) << "back to its own width";
    EXPECT_EQ(mainWindow->whiteClockPanel->geometry(), QRect(325, 0, 110, 19));
}

TEST_F(MainWindowTest, GameWindowsOpenBesideTheMainWindowNotOverEachOther) {
    // Where they were first shown by the program, as main() makes them.
    for (ToolWindow* w :
         {static_cast<ToolWindow*>(moveListWindow), static_cast<ToolWindow*>(digitalClockWindow),
          static_cast<ToolWindow*>(capturedPiecesWindow)})
        w->setAnchor(mainWindow);
    // In a corner, so that the test screen has room beside it.
    const QRect screen = mainWindow->screen()->availableGeometry();
    mainWindow->move(screen.topLeft());
    mainWindow->openAllWindowsAction->trigger();
    QTest::qWait(20);
    const QRect main = mainWindow->frameGeometry();
    const QList<QWidget*> windows{moveListWindow, digitalClockWindow, capturedPiecesWindow};
    for (int i = 0; i < windows.size(); ++i) {
        const QRect frame = windows[i]->frameGeometry();
        EXPECT_TRUE(screen.contains(frame)) << i;
        EXPECT_FALSE(frame.intersects(main)) << i << " covers the main window";
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(frame.intersects(windows[j]->frameGeometry())) << i << " over " << j;
    }
    // Closed and shown again, a window stays where it was.
    const QPoint at = digitalClockWindow->pos();
    mainWindow->closeAllWindowsAction->trigger();
    digitalClockWindow->move(at + QPoint(3, 5));
    mainWindow->clockWindowAction->trigger();
    EXPECT_EQ(digitalClockWindow->pos(), at + QPoint(3, 5));
}

TEST_F(MainWindowTest, AMessageCentresOnTheWindowItIsAbout) {
    // The window manager's frame is known only once the message is shown.
    const auto expectCentredOn = [](QWidget* owner) {
        const QPoint centre = messageWindow->frameGeometry().center();
        EXPECT_LE((centre - owner->frameGeometry().center()).manhattanLength(), 6)
            << owner->windowTitle().toStdString();
    };
    showMessage(QStringLiteral("α"));
    expectCentredOn(mainWindow);
    messageWindow->dismiss();

    digitalClockWindow->move(200, 300);
    digitalClockWindow->show();
    digitalClockWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == digitalClockWindow; }));
    showMessage(QStringLiteral("β"));
    expectCentredOn(digitalClockWindow);
    EXPECT_TRUE(
        messageWindow->screen()->availableGeometry().contains(messageWindow->frameGeometry()))
        << "pulled onto the screen beside a window in its corner";
    messageWindow->dismiss();
}

TEST_F(MainWindowTest, MenuTreeInOrder) {
    QStringList bar;
    for (const QAction* a : mainWindow->menuBar()->actions())
        bar << a->text();
    EXPECT_EQ(bar, U({"Αρχεία", "Επεξεργασία", "Ρυθμίσεις", "Κινήσεις", "Εκμάθηση", "Τηλεπαιχνίδι",
                      "Παράθυρα", "Βοήθεια"}));
    EXPECT_EQ(Captions(mainWindow->fileMenu),
              U({"Νέο παιχνίδι", "'Aνοιξε ένα παιχνίδι...", "Σώσιμο παιχνιδιού...", "-", "Εκτύπωση",
                 "Ρύθμιση εκτυπωτή...", "-", "'Εξοδος"}));
    EXPECT_EQ(Captions(mainWindow->printMenu), U({"Καταλόγου κινήσεων", "Σκακιέρας"}));
    EXPECT_EQ(Captions(mainWindow->editMenu),
              U({"Αντιγραφή καταλόγου κινήσεων", "Αντιγραφή θέσεων σκακιέρας", "Αποτύπωση οθόνης",
                 "-", "Αντιγραφή θέσης σε FEN", "Επικόλληση θέσης ή παιχνιδιού"}));
    EXPECT_EQ(Captions(mainWindow->settingsMenu),
              U({"Παίκτες...", "Χρόνος σκέψης...", "-", "Αλλαγή σκακιέρας...", "Αλλαγή πιονιών",
                 "Αναστροφή σκακιέρας", "-", "'Ηχοι..."}));
    EXPECT_EQ(Captions(mainWindow->movesMenu), U({"Πίσω", "Εμπρός", "Διακοπή επεξεργασίας",
                                                  "Συνέχεια από εδώ", "-", "Διακοπή παιχνιδιού"}));
    EXPECT_EQ(Captions(mainWindow->backMenu), U({"Προηγούμενη κίνηση", "'Ολες οι κινήσεις"}));
    EXPECT_EQ(Captions(mainWindow->forwardMenu), U({"Επόμενη κίνηση", "'Ολες οι κινήσεις"}));
    EXPECT_EQ(Captions(mainWindow->tutorMenu),
              U({"Βοήθεια...", "-", "Βασιλιάς", "Βασίλισσα", "Αξιωματικός", "'Αλογο", "Πύργος",
                 "Στρατιώτης", "-", "Οδηγίες Χρήσης     ", "Σκακιέρα", "Τέλος παρτίδας"}));
    EXPECT_EQ(Captions(mainWindow->remoteGameMenu),
              U({"Αποστολή κινήσεων με E-mail...", "'Ανοιγμα προγράμματος E-mail..."}));
    EXPECT_EQ(Captions(mainWindow->windowsMenu), U({"Κατάλογος κινήσεων", "Ρολόι", "Χαμένα πιόνια",
                                                    "-", "'Ανοιγμα όλων", "Κλείσιμο όλων"}));
    EXPECT_EQ(Captions(mainWindow->helpMenu),
              U({"Σχετικά με το πρόγραμμα...", "Επισκεφθείτε την ιστοσελίδα μας!", "-",
                 "Το σκάκι στο Διαδίκτυο"}));
    EXPECT_EQ(
        Captions(mainWindow->webLinksMenu),
        U({"&1 Ελληνική Ομοσπονδία", "&2 Chess is Fun", "&3 Διεθ.Σκακιστική Ομοσπ.",
           "&4 ChessPlanet", "&5 Hellas Chess Club    ", "-", "Μερικοί σύνδεσμοι για το σκάκι"}));
}

TEST_F(MainWindowTest, ShortcutsPicturesAndHints) {
    const struct {
        QAction* item;
        QKeySequence key;
        int tag;
    } rows[] = {
        {mainWindow->newGameAction, QKeySequence(Qt::CTRL | Qt::Key_N), 2},
        {mainWindow->openGameAction, QKeySequence(Qt::CTRL | Qt::Key_O), 5},
        {mainWindow->saveGameAction, QKeySequence(Qt::CTRL | Qt::Key_S), 3},
        {mainWindow->printMoveListAction, QKeySequence(Qt::CTRL | Qt::Key_P), 4},
        {mainWindow->quitAction, QKeySequence(Qt::CTRL | Qt::Key_Q), 256},
        {mainWindow->reverseBoardAction, QKeySequence(Qt::CTRL | Qt::Key_R), 256},
        {mainWindow->backOneAction, QKeySequence(Qt::CTRL | Qt::Key_B), 0},
        {mainWindow->forwardOneAction, QKeySequence(Qt::CTRL | Qt::Key_F), 1},
        {mainWindow->hintAction, QKeySequence(Qt::CTRL | Qt::Key_H), 256},
        {mainWindow->stopThinkingAction, QKeySequence(), 6},
        {mainWindow->sendByMailAction, QKeySequence(), 8},
        {mainWindow->moveListWindowAction, QKeySequence(), 9},
        {mainWindow->clockWindowAction, QKeySequence(), 10},
        {mainWindow->capturedPiecesWindowAction, QKeySequence(), 11},
        {mainWindow->webLinksMenu->menuAction(), QKeySequence(), 7},
        {mainWindow->printBoardAction, QKeySequence(), 256},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.item->shortcut(), row.key) << row.item->text().toStdString();
        EXPECT_EQ(row.item->data().toInt(), row.tag) << row.item->text().toStdString();
    }
    EXPECT_EQ(mainWindow->fileMenu->menuAction()->data().toInt(), -1);
    EXPECT_EQ(mainWindow->queenPageAction->statusTip(),
              QStringLiteral("Εκπαιδευτικό βοήθημα για το σκάκι -  Βασίλισσα"));
    EXPECT_EQ(mainWindow->kingPageAction->statusTip(),
              QStringLiteral("Εκπαιδευτικό βοήθημα για το σκάκι - Βασιλιάς"));
    EXPECT_EQ(mainWindow->guidePageAction->statusTip(),
              QStringLiteral("Οδηγίες χρήσης του προγράμματος και  Ιστορία του σκακιού"));
    EXPECT_EQ(mainWindow->endgamesPageAction->statusTip(),
              QStringLiteral("Εκπαιδευτικό βοήθημα για το σκάκι -  Τέλος παρτίδας"));
    EXPECT_EQ(mainWindow->webSiteAction->statusTip(),
              QStringLiteral("Επισκεφθείτε το Δικτυακό μας τόπο "));
    EXPECT_EQ(mainWindow->chessTutorialAction->statusTip(),
              QString::fromLatin1(MainWindow::webAddresses[2]));
    EXPECT_EQ(mainWindow->chessLinksAction->statusTip(),
              QString::fromLatin1(MainWindow::webAddresses[6]));
    for (const char* address : MainWindow::webAddresses)
        EXPECT_TRUE(QUrl(QString::fromLatin1(address)).isValid()) << address;
}

TEST_F(MainWindowTest, ToolbarButtonsInOrder) {
    const struct {
        QAction* action;
        const char* hint;
    } rows[] = {
        {mainWindow->newGameAction, "Νέο παιχνίδι (Ctrl+N)"},
        {mainWindow->openGameAction, "'Aνοιξε ένα παιχνίδι (Ctrl+0)"},
        {mainWindow->saveGameAction, "Σώσιμο παιχνιδιού (Ctrl+S)"},
        {mainWindow->printMoveListAction, "Εκτύπωση (Ctrl+P)"},
        {mainWindow->backOneAction, "Πίσω"},
        {mainWindow->stopThinkingAction, "Διακοπή επεξεργασίας"},
        {mainWindow->forwardOneAction, "Εμπρός"},
        {mainWindow->sendByMailAction, "Αποστολή κινήσεων με E-mail"},
        {mainWindow->openMailProgramAction, "'Ανοιγμα προγράμματος E-mail"},
        {mainWindow->hintAction, "Βοήθεια (Ctrl+H)"},
        {mainWindow->playersAction, "Ρυθμίσεις παικτών και χρόνου"},
        {mainWindow->soundsAction, "Ρυθμίσεις ήχου"},
        {mainWindow->moveListWindowAction, "Κατάλογος κινήσεων"},
        {mainWindow->clockWindowAction, "Ρολόι"},
        {mainWindow->capturedPiecesWindowAction, "Χαμένα πιόνια"},
        {mainWindow->aboutAction, "Σχετικά με το πρόγραμμα"},
    };
    // The buttons after which a separator stands, counted from 1.
    const QList<int> separatorsAfter{4, 7, 9, 10, 12, 15};
    QList<QAction*> expected;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        expected << rows[i].action;
        if (separatorsAfter.contains(i + 1)) expected << nullptr;
    }
    const QList<QAction*> placed = mainWindow->toolbar->actions();
    ASSERT_EQ(placed.size(), expected.size());
    for (int i = 0; i < placed.size(); ++i) {
        // The menu's own actions: the menu and the toolbar run the same commands.
        if (expected[i])
            EXPECT_EQ(placed[i], expected[i]) << i;
        else
            EXPECT_TRUE(placed[i]->isSeparator()) << i;
    }

    int lastX = -1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hint);
        QToolButton* button = Button(row.action);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->defaultAction(), row.action);
        const QString hint = QString::fromUtf8(row.hint);
        EXPECT_EQ(button->statusTip(), hint);
        EXPECT_EQ(button->toolTip(), hint);
        EXPECT_EQ(button->size(), QSize(23, 22));
        EXPECT_EQ(button->iconSize(), QSize(16, 16));
        EXPECT_FALSE(button->icon().pixmap(16, 16, QIcon::Disabled).isNull());
        EXPECT_TRUE(button->isVisible());
        const int x = button->mapTo(mainWindow, QPoint(0, 0)).x();
        EXPECT_GT(x, lastX);
        lastX = x;
    }
}

TEST_F(MainWindowTest, HintsShowInTheStatusBarAndAsABubble) {
    // The tick of a window changes its action, and the button copies the
    // action's tips again: the toolbar's hint must survive that.
    mainWindow->clockWindowAction->setChecked(true);
    QToolButton* button = Button(mainWindow->clockWindowAction);
    const QPointF inside(5, 5);
    QEnterEvent enter(inside, button->mapTo(mainWindow, inside), button->mapToGlobal(inside));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(mainWindow->hintPanel->text(), QStringLiteral("Ρολόι"));
    EXPECT_TRUE(mainWindow->hintPanel->isVisible()) << "no message of the bar's own covers it";
    EXPECT_TRUE(mainWindow->statusBar()->currentMessage().isEmpty());

    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &tip);
    ASSERT_NE(HintBubble::instance(), nullptr);
    EXPECT_TRUE(HintBubble::instance()->isVisible());
    EXPECT_EQ(HintBubble::instance()->text(), QStringLiteral("Ρολόι"));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(mainWindow->hintPanel->text(), QString());
    EXPECT_FALSE(HintBubble::instance()->isVisible());

    // A menu item's hint while it is highlighted.
    mainWindow->fileMenu->popup(mainWindow->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow->fileMenu));
    mainWindow->fileMenu->setActiveAction(mainWindow->saveGameAction);
    EXPECT_EQ(mainWindow->hintPanel->text(),
              QStringLiteral("Σώσιμο του παιχνιδιού που παίζεται τώρα"));
    mainWindow->fileMenu->hide();

    // A button of another window: its hint, too, shows here, and clears.
    QPushButton other(QStringLiteral("x"));
    other.setStatusTip(QStringLiteral("Εντάξει"));
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QEnterEvent enterOther(inside, inside, other.mapToGlobal(inside));
    QApplication::sendEvent(&other, &enterOther);
    EXPECT_EQ(mainWindow->hintPanel->text(), QStringLiteral("Εντάξει"));
    QApplication::sendEvent(&other, &leave);
    EXPECT_EQ(mainWindow->hintPanel->text(), QString());
}

TEST_F(MainWindowTest, ColourDepthWarningBelow256Colours) {
    const QString tail = QStringLiteral(
        " χρώματα. Για να χρησιμοποιήσετε αυτό το πρόγραμμα χρειάζεστε 256 χρώματα ή "
        "περισσότερα. Αλλιώς ίσως αντιμετωπίσετε προβλήματα.");
    const QString head = QStringLiteral("Χρησιμοποιείτε απεικόνιση οθόνης με ");
    EXPECT_EQ(MainWindow::colourDepthWarning(4, 1), head + QStringLiteral("16") + tail);
    EXPECT_EQ(MainWindow::colourDepthWarning(1, 1), head + QStringLiteral("2") + tail);
    EXPECT_EQ(MainWindow::colourDepthWarning(1, 4), head + QStringLiteral("16") + tail);
    for (int bits : {8, 16, 24, 32, 64})
        EXPECT_TRUE(MainWindow::colourDepthWarning(bits, 1).isEmpty()) << bits;
    EXPECT_TRUE(MainWindow::colourDepthWarning(32, 4).isEmpty());
    EXPECT_TRUE(messageWindow->messageText->toPlainText().isEmpty())
        << "this display has enough colours";
}

TEST_F(MainWindowTest, ErrorsInAnEventEndInTheMessageWindow) {
    ASSERT_NE(Application::current(), nullptr);
    QTimer::singleShot(0, mainWindow, [] { throw std::runtime_error("Already connected"); });
    QTest::qWait(20);
    EXPECT_TRUE(messageWindow->isVisible());
    EXPECT_EQ(messageWindow->messageText->toPlainText(), QStringLiteral("Είστε ήδη συνδεδεμένοι"));

    QTimer::singleShot(0, mainWindow, [] { throw std::runtime_error("Already connected!"); });
    QTest::qWait(20);
    EXPECT_EQ(messageWindow->messageText->toPlainText(), QStringLiteral("Already connected!"));

    // The program goes on: a command still works afterwards.
    mainWindow->reverseBoardAction->trigger();
    EXPECT_TRUE(mainWindow->board->WhiteOnTop());
}

TEST_F(MainWindowTest, ShortcutsRunTheirCommands) {
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow));
    const bool first = mainWindow->board->WhiteOnTop();
    QTest::keyClick(mainWindow, Qt::Key_R, Qt::ControlModifier);
    EXPECT_NE(mainWindow->board->WhiteOnTop(), first);
    QTest::keyClick(mainWindow, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(mainWindow->board->WhiteOnTop(), first) << "Ctrl+R twice: the first orientation";

    BoxAnswerer cancel; // the open command's file dialog
    QSignalSpy open(mainWindow->openGameAction, &QAction::triggered);
    QTest::keyClick(mainWindow, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(open.count(), 1) << "Ctrl+O opens, whatever the tool tip says";
}

TEST_F(MainWindowTest, AuxiliaryWindowsShowWithTicksAndHideWithout) {
    QAction* ticks[] = {mainWindow->moveListWindowAction, mainWindow->clockWindowAction,
                        mainWindow->capturedPiecesWindowAction};
    QWidget* windows[] = {moveListWindow, digitalClockWindow, capturedPiecesWindow};
    mainWindow->openAllWindowsAction->trigger();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(windows[i]->isVisible()) << i;
        EXPECT_TRUE(ticks[i]->isChecked()) << i;
    }
    mainWindow->closeAllWindowsAction->trigger();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(windows[i]->isVisible()) << i;
        EXPECT_FALSE(ticks[i]->isChecked()) << i;
    }

    // The toolbar's clock button, then the clock window closed by itself;
    // the button shows the tick.
    QToolButton* clockButton = Button(mainWindow->clockWindowAction);
    QTest::mouseClick(clockButton, Qt::LeftButton);
    EXPECT_TRUE(digitalClockWindow->isVisible());
    EXPECT_TRUE(mainWindow->clockWindowAction->isChecked());
    EXPECT_TRUE(clockButton->isChecked());
    QTest::mouseClick(clockButton, Qt::LeftButton);
    EXPECT_TRUE(digitalClockWindow->isVisible()) << "a second click keeps the window shown";
    EXPECT_TRUE(clockButton->isChecked());
    digitalClockWindow->close();
    EXPECT_FALSE(mainWindow->clockWindowAction->isChecked());
    EXPECT_FALSE(clockButton->isChecked());
    mainWindow->clockWindowAction->trigger();
    EXPECT_TRUE(mainWindow->clockWindowAction->isChecked());

    QTest::mouseClick(Button(mainWindow->soundsAction), Qt::LeftButton);
    EXPECT_TRUE(soundWindow->isVisible());
    EXPECT_TRUE(mainWindow->isVisible()) << "closing a window only hides it";
}

TEST_F(MainWindowTest, StoppedThinkingStartsAgainAndTheComputerStillMoves) {
    board->set_SearchDepth(3);
    ASSERT_TRUE(board->Move(E2, E4));
    mainWindow->stopThinkingAction->trigger();
    QElapsedTimer timer;
    timer.start();
    while (board->WhiteToMove() == false && timer.elapsed() < 30000)
        QTest::qWait(10);
    EXPECT_TRUE(board->WhiteToMove()) << "the computer answered after all";
    EXPECT_EQ(moveListWindow->lineList->count(), 2);
}
