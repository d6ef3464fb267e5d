// The main window's commands: one action each, with its caption, hint,
// picture, shortcut, toolbar tip and what it runs, placed in the menu bar
// and on the toolbar.
#include "app/windows/MainWindow.h"

#include "app/windows/AboutWindow.h"
#include "app/windows/BoardLookDialog.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/MailWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PlayersDialog.h"
#include "app/windows/ProgramWindows.h"
#include "app/windows/SoundWindow.h"
#include "app/windows/WindowLook.h"
#include "board/TChessBoard.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace skaki {

const char* const MainWindow::webAddresses[7] = {
    "https://skaki.example.org/",                 // the program's own site
    "https://www.chess.org.gr/",                  // a national chess federation
    "https://en.wikibooks.org/wiki/Chess",        // a chess tutorial
    "https://www.fide.com/",                      // the international federation
    "https://lichess.org/",                       // a chess site
    "https://lichess.org/team/all",               // chess clubs
    "https://en.wikipedia.org/wiki/Portal:Chess", // a directory of chess pages
};

namespace {

// An item's tag: 0 to 11 pick its picture in the menu, NoPicture shows none,
// and the menus of the bar carry BarMenu.
constexpr int NoPicture = 256;
constexpr int BarMenu = -1;

QIcon MenuPicture(int tag) {
    if (tag < 0 || tag > 11) return {};
    return QIcon(QStringLiteral(":/icons/menu/%1.png").arg(tag, 2, 10, QLatin1Char('0')));
}

// Every shortcut is Ctrl with a key; NoKey stands for none.
constexpr Qt::Key NoKey = Qt::Key(0);

// One command. A command on the toolbar has a picture there, which is also
// its menu picture where the menu shows one.
struct Command {
    QAction* MainWindow::*action;
    const char* text;
    QString hint; // the status tip, shown while the menu item is highlighted
    std::function<void(MainWindow&)> run;
    int tag = NoPicture;
    Qt::Key key = NoKey;
    const char* toolbarPicture = nullptr; // nullptr: not on the toolbar
    const char* toolbarTip = nullptr;
};

// Shows one of the program's windows, found through its handle when the
// command runs: the other windows are made after the main window.
template <class Window>
std::function<void(MainWindow&)> Show(Window* const* window, QAction* MainWindow::*tick = nullptr) {
    return [window, tick](MainWindow& w) {
        MainWindow::showWindow(*window, tick ? w.*tick : nullptr);
    };
}

// A tutorial page of the Help folder, opened in the browser.
Command TutorialPage(QAction* MainWindow::*action, const char* text, const char* page,
                     const char* hint) {
    return {action, text, QString::fromUtf8(hint),
            [page](MainWindow& w) { w.openTutorialPage(QString::fromLatin1(page)); }};
}

// A web link's hint is its own address, shown while the item is highlighted.
Command WebLink(QAction* MainWindow::*action, const char* text, int address,
                const char* hint = nullptr) {
    const char* target = MainWindow::webAddresses[address];
    return {action, text, QString::fromUtf8(hint ? hint : target),
            [target](MainWindow& w) { w.openWithShell(QString::fromUtf8(target)); }};
}

// A menu with its items in order; nullptr stands for a separator.
QMenu* NewMenu(QMenuBar* bar, const char* caption, int tag, std::initializer_list<QAction*> items) {
    // Every menu is the bar's child, so that the bar's look reaches it.
    auto* menu = new QMenu(QString::fromUtf8(caption), bar);
    menu->menuAction()->setData(tag);
    menu->menuAction()->setIcon(MenuPicture(tag));
    for (QAction* item : items) {
        if (item)
            menu->addAction(item);
        else
            menu->addSeparator();
    }
    return menu;
}

} // namespace

void MainWindow::createActions() {
    using M = MainWindow;
    const Command commands[] = {
        // Files.
        {&M::newGameAction, "Νέο παιχνίδι", "Καθάρισμα σκακιέρας και εκκίνηση νέου παιχνιδιού",
         &M::newGame, 2, Qt::Key_N, "new", "Νέο παιχνίδι (Ctrl+N)"},
        // The tip's "0" is how it has always read; the shortcut is the letter.
        {&M::openGameAction, "'Aνοιξε ένα παιχνίδι...",
         "'Ανοιγμα ενός παλαιότερου - σωσμένου - παιχνιδιού", &M::openGame, 5, Qt::Key_O, "open",
         "'Aνοιξε ένα παιχνίδι (Ctrl+0)"},
        {&M::saveGameAction, "Σώσιμο παιχνιδιού...", "Σώσιμο του παιχνιδιού που παίζεται τώρα",
         &M::saveGame, 3, Qt::Key_S, "save", "Σώσιμο παιχνιδιού (Ctrl+S)"},
        {&M::printMoveListAction, "Καταλόγου κινήσεων",
         "Εκτύπωση του καταλόγου που περιέχει τις κινήσεις", &M::printMoveList, 4, Qt::Key_P,
         "print", "Εκτύπωση (Ctrl+P)"},
        {&M::printBoardAction, "Σκακιέρας", "Εκτύπωση ολόκληρης της σκακιέρας", &M::printBoard},
        {&M::printerSetupAction, "Ρύθμιση εκτυπωτή...", "Τροποποίηση των ρυθμίσεων του εκτυπωτή",
         &M::printerSetup},
        {&M::quitAction, "'Εξοδος", "Διακοπή της λειτουργίας του προγράμματος", &M::quit, NoPicture,
         Qt::Key_Q},
        // Editing.
        {&M::copyMoveListAction, "Αντιγραφή καταλόγου κινήσεων",
         "Αντιγραφή του καταλόγου με τις κινήσεις στο clipboard", &M::copyMoveList},
        {&M::copyPositionAction, "Αντιγραφή θέσεων σκακιέρας",
         "Αντιγραφή των θέσεων της σκακιέρας στο clipboard", &M::copyPosition},
        {&M::captureScreenAction, "Αποτύπωση οθόνης",
         "Αποθήκευση του παραθύρου σαν εικόνα και αποστολή στο clipboard", &M::captureScreen},
        {&M::copyFenAction, "Αντιγραφή θέσης σε FEN",
         "Αντιγραφή της θέσης στο clipboard σε μορφή FEN", &M::copyFen},
        {&M::pasteGameAction, "Επικόλληση θέσης ή παιχνιδιού",
         "Φόρτωμα θέσης FEN ή παιχνιδιού PGN από το clipboard", &M::pasteGame, NoPicture,
         Qt::Key_V},
        // Settings; the thinking time is set in the players dialog, the piece
        // set in the board's look.
        {&M::playersAction, "Παίκτες...", "Ορισμός των παικτών", Show(&playersDialog), NoPicture,
         NoKey, "players", "Ρυθμίσεις παικτών και χρόνου"},
        {&M::thinkingTimeAction, "Χρόνος σκέψης...", "Αλλαγή του χρόνου σκέψης",
         Show(&playersDialog)},
        {&M::boardColoursAction, "Αλλαγή σκακιέρας...", "Αλλαγή των χρωμάτων της σκακιέρας",
         Show(&boardLookDialog)},
        {&M::pieceSetAction, "Αλλαγή πιονιών", "Αλλαγή των πιονιών", Show(&boardLookDialog)},
        {&M::reverseBoardAction, "Αναστροφή σκακιέρας", "Αναστροφή της εμφάνισης της σκακιέρας",
         &M::reverseBoard, NoPicture, Qt::Key_R},
        {&M::soundsAction, "'Ηχοι...", "Τροποποίηση ηχητικών ρυθμίσεων", Show(&soundWindow),
         NoPicture, NoKey, "sound", "Ρυθμίσεις ήχου"},
        // Moves.
        {&M::backOneAction, "Προηγούμενη κίνηση", "Προχώρησε μια κίνηση προς τα πίσω", &M::stepBack,
         0, Qt::Key_B, "back", "Πίσω"},
        {&M::backAllAction, "'Ολες οι κινήσεις", "Προχώρησε όλες τις κινήσεις προς τα πίσω",
         &M::goToStart},
        {&M::forwardOneAction, "Επόμενη κίνηση", "Προχώρησε μια κίνηση προς τα εμπρός",
         &M::stepForward, 1, Qt::Key_F, "forward", "Εμπρός"},
        {&M::forwardAllAction, "'Ολες οι κινήσεις", "Προχώρησε όλες τις κινήσεις προς τα εμπρός",
         &M::goToEnd},
        {&M::stopThinkingAction, "Διακοπή επεξεργασίας", "Ακύρωση της επεξεργασίας του υπολογιστή",
         &M::stopThinking, 6, NoKey, "stop", "Διακοπή επεξεργασίας"},
        {&M::continueGameAction, "Συνέχεια από εδώ",
         "Ο υπολογιστής συνεχίζει από εδώ· οι επόμενες κινήσεις σβήνονται", &M::continueFromHere},
        {&M::pauseAction, "Διακοπή παιχνιδιού", "Προσωρινή διακοπή του παιχνιδιού", &M::pauseGame},
        // Learning.
        {&M::hintAction, "Βοήθεια...", "Εμφάνιση συμβουλής για την επόμενη κίνησή σας",
         &M::showHintWindow, NoPicture, Qt::Key_H, "hint", "Βοήθεια (Ctrl+H)"},
        TutorialPage(&M::kingPageAction, "Βασιλιάς", "King.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι - Βασιλιάς"),
        TutorialPage(&M::queenPageAction, "Βασίλισσα", "Queen.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Βασίλισσα"),
        TutorialPage(&M::bishopPageAction, "Αξιωματικός", "Bishop.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Αξιωματικός"),
        TutorialPage(&M::knightPageAction, "'Αλογο", "Knight.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  'Αλογο"),
        TutorialPage(&M::rookPageAction, "Πύργος", "Rook.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Πύργος"),
        TutorialPage(&M::pawnPageAction, "Στρατιώτης", "Pawn.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Στρατιώτης"),
        TutorialPage(&M::guidePageAction, "Οδηγίες Χρήσης     ", "Index.html",
                     "Οδηγίες χρήσης του προγράμματος και  Ιστορία του σκακιού"),
        TutorialPage(&M::chessboardPageAction, "Σκακιέρα", "Chessboard.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Σκακιέρα"),
        TutorialPage(&M::endgamesPageAction, "Τέλος παρτίδας", "Endgames.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Τέλος παρτίδας"),
        // Playing by mail.
        {&M::sendByMailAction, "Αποστολή κινήσεων με E-mail...", "Αποστολή μιας παρτίδας με E-mail",
         Show(&mailWindow), 8, NoKey, "mail", "Αποστολή κινήσεων με E-mail"},
        {&M::openMailProgramAction, "'Ανοιγμα προγράμματος E-mail...",
         "'Ανοιγμα του προγράμματος λήψης E-mail", &M::openMailProgram, NoPicture, NoKey, "mailbox",
         "'Ανοιγμα προγράμματος E-mail"},
        // Windows.
        {&M::moveListWindowAction, "Κατάλογος κινήσεων",
         "Εμφάνιση του καταλόγου με τις κινήσεις του παιχνιδιού",
         Show(&moveListWindow, &M::moveListWindowAction), 9, NoKey, "movelist",
         "Κατάλογος κινήσεων"},
        {&M::clockWindowAction, "Ρολόι", "Εμφάνιση του ψηφιακού ρολογιού",
         Show(&digitalClockWindow, &M::clockWindowAction), 10, NoKey, "clock", "Ρολόι"},
        {&M::capturedPiecesWindowAction, "Χαμένα πιόνια", "Εμφάνιση των πιονιών που έχουν χαθεί",
         Show(&capturedPiecesWindow, &M::capturedPiecesWindowAction), 11, NoKey, "captured",
         "Χαμένα πιόνια"},
        {&M::openAllWindowsAction, "'Ανοιγμα όλων", "'Ανοιγμα όλων των παραθύρων",
         &M::openAllWindows},
        {&M::closeAllWindowsAction, "Κλείσιμο όλων", "Κλείσιμο όλων των παραθύρων",
         &M::closeAllWindows},
        // Help and the web.
        {&M::aboutAction, "Σχετικά με το πρόγραμμα...", "Πληροφορίες για το πρόγραμμα",
         Show(&aboutWindow), NoPicture, NoKey, "about", "Σχετικά με το πρόγραμμα"},
        WebLink(&M::webSiteAction, "Επισκεφθείτε την ιστοσελίδα μας!", 0,
                "Επισκεφθείτε το Δικτυακό μας τόπο "),
        WebLink(&M::nationalFederationAction, "&1 Ελληνική Ομοσπονδία", 1),
        WebLink(&M::chessTutorialAction, "&2 Chess is Fun", 2),
        WebLink(&M::internationalFederationAction, "&3 Διεθ.Σκακιστική Ομοσπ.", 3),
        WebLink(&M::chessSiteAction, "&4 ChessPlanet", 4),
        WebLink(&M::chessClubsAction, "&5 Hellas Chess Club    ", 5),
        WebLink(&M::chessLinksAction, "Μερικοί σύνδεσμοι για το σκάκι", 6),
    };

    for (const Command& c : commands) {
        auto* action = new QAction(QString::fromUtf8(c.text), this);
        action->setStatusTip(c.hint);
        action->setData(c.tag);
        if (c.key != NoKey) action->setShortcut(QKeySequence(Qt::CTRL | c.key));
        if (c.toolbarPicture) {
            action->setIcon(
                toolbarIcon(QStringLiteral(":/icons/toolbar/") + QLatin1String(c.toolbarPicture)));
            action->setToolTip(QString::fromUtf8(c.toolbarTip));
        } else {
            action->setIcon(MenuPicture(c.tag));
        }
        action->setIconVisibleInMenu(c.tag != NoPicture);
        connect(action, &QAction::triggered, this, [this, run = c.run] { run(*this); });
        this->*c.action = action;
    }
    // The three windows that tick their item while they are shown.
    for (QAction* tick : {moveListWindowAction, clockWindowAction, capturedPiecesWindowAction})
        tick->setCheckable(true);
}

void MainWindow::createMenus() {
    QMenuBar* bar = menuBar();
    // The menu look: bold text, and the highlighted entry in yellow bold on the
    // system highlight colour.
    bar->setStyleSheet(QStringLiteral(
        "QMenuBar { font-weight: bold; font-size: 11px; }"
        "QMenuBar::item:selected { background: palette(highlight); color: yellow; }"
        "QMenu { font-weight: bold; font-size: 11px; }"
        "QMenu::item { padding: 3px 24px 3px 26px; }"
        "QMenu::icon { padding-left: 4px; }"
        "QMenu::item:selected { background: palette(highlight); color: yellow; }"
        // A ticked item that has a picture shows the picture pressed in.
        "QMenu::icon:checked { background: palette(light); border: 1px inset palette(shadow); }"
        "QMenu::separator { height: 1px; background: palette(mid); margin: 3px 2px; }"));
    QAction* const separator = nullptr;

    printMenu = NewMenu(bar, "Εκτύπωση", NoPicture, {printMoveListAction, printBoardAction});
    fileMenu = NewMenu(bar, "Αρχεία", BarMenu,
                       {newGameAction, openGameAction, saveGameAction, separator,
                        printMenu->menuAction(), printerSetupAction, separator, quitAction});
    editMenu = NewMenu(bar, "Επεξεργασία", BarMenu,
                       {copyMoveListAction, copyPositionAction, captureScreenAction, separator,
                        copyFenAction, pasteGameAction});
    settingsMenu = NewMenu(bar, "Ρυθμίσεις", BarMenu,
                           {playersAction, thinkingTimeAction, separator, boardColoursAction,
                            pieceSetAction, reverseBoardAction, separator, soundsAction});
    backMenu = NewMenu(bar, "Πίσω", NoPicture, {backOneAction, backAllAction});
    forwardMenu = NewMenu(bar, "Εμπρός", NoPicture, {forwardOneAction, forwardAllAction});
    movesMenu = NewMenu(bar, "Κινήσεις", BarMenu,
                        {backMenu->menuAction(), forwardMenu->menuAction(), stopThinkingAction,
                         continueGameAction, separator, pauseAction});
    // Offered only where it does something: an earlier position with the
    // computer to move.
    connect(movesMenu, &QMenu::aboutToShow, this,
            [this] { continueGameAction->setEnabled(m_game->canContinueFromHere()); });
    tutorMenu = NewMenu(bar, "Εκμάθηση", BarMenu,
                        {hintAction, separator, kingPageAction, queenPageAction, bishopPageAction,
                         knightPageAction, rookPageAction, pawnPageAction, separator,
                         guidePageAction, chessboardPageAction, endgamesPageAction});
    remoteGameMenu =
        NewMenu(bar, "Τηλεπαιχνίδι", BarMenu, {sendByMailAction, openMailProgramAction});
    windowsMenu = NewMenu(bar, "Παράθυρα", BarMenu,
                          {moveListWindowAction, clockWindowAction, capturedPiecesWindowAction,
                           separator, openAllWindowsAction, closeAllWindowsAction});
    webLinksMenu =
        NewMenu(bar, "Το σκάκι στο Διαδίκτυο", 7,
                {nationalFederationAction, chessTutorialAction, internationalFederationAction,
                 chessSiteAction, chessClubsAction, separator, chessLinksAction});
    webLinksMenu->menuAction()->setStatusTip(QStringLiteral("Ιστοσελίδες σχετικές με το σκάκι"));
    helpMenu = NewMenu(bar, "Βοήθεια", BarMenu,
                       {aboutAction, webSiteAction, separator, webLinksMenu->menuAction()});

    for (QMenu* menu : {fileMenu, editMenu, settingsMenu, movesMenu, tutorMenu, remoteGameMenu,
                        windowsMenu, helpMenu})
        bar->addMenu(menu);
}

void MainWindow::createToolbar() {
    toolbar = addToolBar(QStringLiteral("Εργαλεία"));
    // The grip shows, but the toolbar stays at the top of the window.
    toolbar->setMovable(true);
    toolbar->setFloatable(false);
    toolbar->setAllowedAreas(Qt::TopToolBarArea);
    toolbar->setIconSize(QSize(16, 16));
    // Two pixels around the buttons and none between them: 26 pixels high.
    toolbar->setStyleSheet(QStringLiteral("QToolBar { padding: 2px; spacing: 0px; }"));
    QAction* const separator = nullptr;
    for (QAction* action : {newGameAction,
                            openGameAction,
                            saveGameAction,
                            printMoveListAction,
                            separator,
                            backOneAction,
                            stopThinkingAction,
                            forwardOneAction,
                            separator,
                            sendByMailAction,
                            openMailProgramAction,
                            separator,
                            hintAction,
                            separator,
                            playersAction,
                            soundsAction,
                            separator,
                            moveListWindowAction,
                            clockWindowAction,
                            capturedPiecesWindowAction,
                            separator,
                            aboutAction}) {
        if (!action) {
            toolbar->addSeparator();
            continue;
        }
        toolbar->addAction(action);
        QWidget* button = toolbar->widgetForAction(action);
        button->setFixedSize(23, 22);
        // A button copies its action's status tip, the menu's hint, again on
        // every change of the action (a tick, say); on the toolbar the hint
        // is the tool tip, in the status bar as in the bubble.
        const auto hintIsTip = [button, action] { button->setStatusTip(action->toolTip()); };
        hintIsTip();
        connect(action, &QAction::changed, button, hintIsTip);
    }
}

} // namespace skaki
