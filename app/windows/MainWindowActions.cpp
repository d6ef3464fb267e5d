// The main window's menu bar and toolbar: every item with its caption,
// shortcut, picture and hint, wired to its handler.
#include "MainWindow.h"

#include "TDock97.h"
#include "TToolbar97.h"
#include "TToolbarButton97.h"
#include "TToolbarSep97.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>

const char* const MainWindow::webAddresses[7] = {
    "https://skaki.example.org/",                 // the program's own site
    "https://www.chess.org.gr/",                  // a national chess federation
    "https://en.wikibooks.org/wiki/board",        // a chess tutorial
    "https://www.fide.com/",                      // the international federation
    "https://lichess.org/",                       // a chess site
    "https://lichess.org/team/all",               // chess clubs
    "https://en.wikipedia.org/wiki/Portal:board", // a directory of chess pages
};

namespace {

using Handler = void (MainWindow::*)();

// Tag of an item without a picture; 0..11 select a picture of the menu set.
constexpr int NoPicture = 256;

QIcon MenuPicture(int tag) {
    if (tag < 0 || tag > 11) return {};
    return QIcon(QStringLiteral(":/icons/menu/%1.png").arg(tag, 2, 10, QLatin1Char('0')));
}

QAction* AddItem(MainWindow* form, QMenu* menu, const char* caption, const char* hint,
                 Handler handler, int tag = NoPicture, const QKeySequence& shortcut = {}) {
    auto* item = menu->addAction(QString::fromUtf8(caption));
    item->setData(tag);
    item->setIcon(MenuPicture(tag));
    item->setIconVisibleInMenu(true);
    item->setStatusTip(QString::fromUtf8(hint));
    if (!shortcut.isEmpty()) item->setShortcut(shortcut);
    QObject::connect(item, &QAction::triggered, form, [form, handler] { (form->*handler)(); });
    return item;
}

QMenu* AddMenu(QMenuBar* bar, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->menuAction()->setData(-1);
    return menu;
}

QMenu* AddSubmenu(QMenu* parent, const char* caption, int tag = NoPicture) {
    QMenu* menu = parent->addMenu(MenuPicture(tag), QString::fromUtf8(caption));
    menu->menuAction()->setData(tag);
    return menu;
}

} // namespace

void MainWindow::createMenus() {
    mainMenu = new QMenuBar(this);
    // The menu look: bold text, and the highlighted entry in yellow bold on the
    // system highlight colour.
    mainMenu->setStyleSheet(QStringLiteral(
        "QMenuBar { font-weight: bold; font-size: 11px; }"
        "QMenuBar::item:selected { background: palette(highlight); color: yellow; }"
        "QMenu { font-weight: bold; font-size: 11px; }"
        "QMenu::item { padding: 3px 24px 3px 26px; }"
        "QMenu::icon { padding-left: 4px; }"
        "QMenu::item:selected { background: palette(highlight); color: yellow; }"
        "QMenu::separator { height: 1px; background: palette(mid); margin: 3px 2px; }"));
    QMenuBar* bar = mainMenu;
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    fileMenu = AddMenu(bar, "Αρχεία");
    newGameAction =
        AddItem(this, fileMenu, "Νέο παιχνίδι", "Καθάρισμα σκακιέρας και εκκίνηση νέου παιχνιδιού",
                &MainWindow::newGame, 2, ctrl(Qt::Key_N));
    openGameAction = AddItem(this, fileMenu, "'Aνοιξε ένα παιχνίδι...",
                             "'Ανοιγμα ενός παλαιότερου - σωσμένου - παιχνιδιού",
                             &MainWindow::openGame, 5, ctrl(Qt::Key_O));
    saveGameAction =
        AddItem(this, fileMenu, "Σώσιμο παιχνιδιού...", "Σώσιμο του παιχνιδιού που παίζεται τώρα",
                &MainWindow::saveGame, 3, ctrl(Qt::Key_S));
    fileMenu->addSeparator();
    printMenu = AddSubmenu(fileMenu, "Εκτύπωση");
    printMoveListAction = AddItem(this, printMenu, "Καταλόγου κινήσεων",
                                  "Εκτύπωση του καταλόγου που περιέχει τις κινήσεις",
                                  &MainWindow::printMoveList, 4, ctrl(Qt::Key_P));
    printBoardAction = AddItem(this, printMenu, "Σκακιέρας", "Εκτύπωση ολόκληρης της σκακιέρας",
                               &MainWindow::printBoard);
    printerSetupAction =
        AddItem(this, fileMenu, "Ρύθμιση εκτυπωτή...", "Τροποποίηση των ρυθμίσεων του εκτυπωτή",
                &MainWindow::printerSetup);
    fileMenu->addSeparator();
    quitAction = AddItem(this, fileMenu, "'Εξοδος", "Διακοπή της λειτουργίας του προγράμματος",
                         &MainWindow::quit, NoPicture, ctrl(Qt::Key_Q));

    editMenu = AddMenu(bar, "Επεξεργασία");
    copyMoveListAction =
        AddItem(this, editMenu, "Αντιγραφή καταλόγου κινήσεων",
                "Αντιγραφή του καταλόγου με τις κινήσεις στο clipboard", &MainWindow::copyMoveList);
    copyPositionAction =
        AddItem(this, editMenu, "Αντιγραφή θέσεων σκακιέρας",
                "Αντιγραφή των θέσεων της σκακιέρας στο clipboard", &MainWindow::copyPosition);
    captureScreenAction = AddItem(this, editMenu, "Αποτύπωση οθόνης",
                                  "Αποθήκευση του παραθύρου σαν εικόνα και αποστολή στο clipboard",
                                  &MainWindow::captureScreen);

    settingsMenu = AddMenu(bar, "Ρυθμίσεις");
    playersAction = AddItem(this, settingsMenu, "Παίκτες...", "Ορισμός των παικτών",
                            &MainWindow::showPlayersDialog);
    thinkingTimeAction = AddItem(this, settingsMenu, "Χρόνος σκέψης...", "Αλλαγή του χρόνου σκέψης",
                                 &MainWindow::showThinkingTime);
    settingsMenu->addSeparator();
    boardColoursAction =
        AddItem(this, settingsMenu, "Αλλαγή σκακιέρας...", "Αλλαγή των χρωμάτων της σκακιέρας",
                &MainWindow::showBoardLookDialog);
    pieceSetAction = AddItem(this, settingsMenu, "Αλλαγή πιονιών", "Αλλαγή των πιονιών",
                             &MainWindow::showPieceSets);
    reverseBoardAction =
        AddItem(this, settingsMenu, "Αναστροφή σκακιέρας", "Αναστροφή της εμφάνισης της σκακιέρας",
                &MainWindow::reverseBoard, NoPicture, ctrl(Qt::Key_R));
    settingsMenu->addSeparator();
    soundsAction = AddItem(this, settingsMenu, "'Ηχοι...", "Τροποποίηση ηχητικών ρυθμίσεων",
                           &MainWindow::showSoundWindow);

    movesMenu = AddMenu(bar, "Κινήσεις");
    backMenu = AddSubmenu(movesMenu, "Πίσω");
    backOneAction =
        AddItem(this, backMenu, "Προηγούμενη κίνηση", "Προχώρησε μια κίνηση προς τα πίσω",
                &MainWindow::stepBack, 0, ctrl(Qt::Key_B));
    backAllAction = AddItem(this, backMenu, "'Ολες οι κινήσεις",
                            "Προχώρησε όλες τις κινήσεις προς τα πίσω", &MainWindow::goToStart);
    forwardMenu = AddSubmenu(movesMenu, "Εμπρός");
    forwardOneAction =
        AddItem(this, forwardMenu, "Επόμενη κίνηση", "Προχώρησε μια κίνηση προς τα εμπρός",
                &MainWindow::stepForward, 1, ctrl(Qt::Key_F));
    forwardAllAction = AddItem(this, forwardMenu, "'Ολες οι κινήσεις",
                               "Προχώρησε όλες τις κινήσεις προς τα εμπρός", &MainWindow::goToEnd);
    stopThinkingAction =
        AddItem(this, movesMenu, "Διακοπή επεξεργασίας", "Ακύρωση της επεξεργασίας του υπολογιστή",
                &MainWindow::stopThinking, 6);
    movesMenu->addSeparator();
    pauseAction = AddItem(this, movesMenu, "Διακοπή παιχνιδιού", "Προσωρινή διακοπή του παιχνιδιού",
                          &MainWindow::pauseGame);

    tutorMenu = AddMenu(bar, "Εκμάθηση");
    hintAction =
        AddItem(this, tutorMenu, "Βοήθεια...", "Εμφάνιση συμβουλής για την επόμενη κίνησή σας",
                &MainWindow::showHintWindow, NoPicture, ctrl(Qt::Key_H));
    tutorMenu->addSeparator();
    kingPageAction =
        AddItem(this, tutorMenu, "Βασιλιάς", "Εκπαιδευτικό βοήθημα για το σκάκι - Βασιλιάς",
                &MainWindow::openKingPage);
    queenPageAction =
        AddItem(this, tutorMenu, "Βασίλισσα", "Εκπαιδευτικό βοήθημα για το σκάκι -  Βασίλισσα",
                &MainWindow::openQueenPage);
    bishopPageAction =
        AddItem(this, tutorMenu, "Αξιωματικός", "Εκπαιδευτικό βοήθημα για το σκάκι -  Αξιωματικός",
                &MainWindow::openBishopPage);
    knightPageAction =
        AddItem(this, tutorMenu, "'Αλογο", "Εκπαιδευτικό βοήθημα για το σκάκι -  'Αλογο",
                &MainWindow::openKnightPage);
    rookPageAction =
        AddItem(this, tutorMenu, "Πύργος", "Εκπαιδευτικό βοήθημα για το σκάκι -  Πύργος",
                &MainWindow::openRookPage);
    pawnPageAction =
        AddItem(this, tutorMenu, "Στρατιώτης", "Εκπαιδευτικό βοήθημα για το σκάκι -  Στρατιώτης",
                &MainWindow::openPawnPage);
    tutorMenu->addSeparator(); // N9
    guidePageAction = AddItem(this, tutorMenu, "Οδηγίες Χρήσης     ",
                              "Οδηγίες χρήσης του προγράμματος και  Ιστορία του σκακιού",
                              &MainWindow::openGuidePage);
    chessboardPageAction =
        AddItem(this, tutorMenu, "Σκακιέρα", "Εκπαιδευτικό βοήθημα για το σκάκι -  Σκακιέρα",
                &MainWindow::openChessboardPage);
    endgamesPageAction = AddItem(this, tutorMenu, "Τέλος παρτίδας",
                                 "Εκπαιδευτικό βοήθημα για το σκάκι -  Τέλος παρτίδας",
                                 &MainWindow::openEndgamesPage);

    remoteGameMenu = AddMenu(bar, "Τηλεπαιχνίδι");
    sendByMailAction = AddItem(this, remoteGameMenu, "Αποστολή κινήσεων με E-mail...",
                               "Αποστολή μιας παρτίδας με E-mail", &MainWindow::showMailWindow, 8);
    openMailProgramAction =
        AddItem(this, remoteGameMenu, "'Ανοιγμα προγράμματος E-mail...",
                "'Ανοιγμα του προγράμματος λήψης E-mail", &MainWindow::openMailProgram);

    windowsMenu = AddMenu(bar, "Παράθυρα");
    moveListWindowAction = AddItem(this, windowsMenu, "Κατάλογος κινήσεων",
                                   "Εμφάνιση του καταλόγου με τις κινήσεις του παιχνιδιού",
                                   &MainWindow::showMoveListWindow, 9);
    clockWindowAction = AddItem(this, windowsMenu, "Ρολόι", "Εμφάνιση του ψηφιακού ρολογιού",
                                &MainWindow::showClockWindow, 10);
    capturedPiecesWindowAction =
        AddItem(this, windowsMenu, "Χαμένα πιόνια", "Εμφάνιση των πιονιών που έχουν χαθεί",
                &MainWindow::showCapturedPiecesWindow, 11);
    for (QAction* tick : {moveListWindowAction, clockWindowAction, capturedPiecesWindowAction})
        tick->setCheckable(true);
    windowsMenu->addSeparator();
    openAllWindowsAction = AddItem(this, windowsMenu, "'Ανοιγμα όλων",
                                   "'Ανοιγμα όλων των παραθύρων", &MainWindow::openAllWindows);
    closeAllWindowsAction = AddItem(this, windowsMenu, "Κλείσιμο όλων",
                                    "Κλείσιμο όλων των παραθύρων", &MainWindow::closeAllWindows);

    helpMenu = AddMenu(bar, "Βοήθεια");
    aboutAction = AddItem(this, helpMenu, "Σχετικά με το πρόγραμμα...",
                          "Πληροφορίες για το πρόγραμμα", &MainWindow::showAboutWindow);
    webSiteAction = AddItem(this, helpMenu, "Επισκεφθείτε την ιστοσελίδα μας!",
                            "Επισκεφθείτε το Δικτυακό μας τόπο ", &MainWindow::openWebSite);
    helpMenu->addSeparator();
    webLinksMenu = AddSubmenu(helpMenu, "Το σκάκι στο Διαδίκτυο", 7);
    webLinksMenu->menuAction()->setStatusTip(QStringLiteral("Ιστοσελίδες σχετικές με το σκάκι"));
    // Each link's hint is its own address, shown while the item is highlighted.
    nationalFederationAction = AddItem(this, webLinksMenu, "&1 Ελληνική Ομοσπονδία",
                                       webAddresses[1], &MainWindow::openNationalFederation);
    chessTutorialAction = AddItem(this, webLinksMenu, "&2 board is Fun", webAddresses[2],
                                  &MainWindow::openChessTutorial);
    internationalFederationAction =
        AddItem(this, webLinksMenu, "&3 Διεθ.Σκακιστική Ομοσπ.", webAddresses[3],
                &MainWindow::openInternationalFederation);
    chessSiteAction =
        AddItem(this, webLinksMenu, "&4 ChessPlanet", webAddresses[4], &MainWindow::openChessSite);
    chessClubsAction = AddItem(this, webLinksMenu, "&5 Hellas board Club    ", webAddresses[5],
                               &MainWindow::openChessClubs);
    webLinksMenu->addSeparator(); // N10
    chessLinksAction = AddItem(this, webLinksMenu, "Μερικοί σύνδεσμοι για το σκάκι",
                               webAddresses[6], &MainWindow::openChessLinks);
}

namespace {

TToolbarButton97* AddButton(MainWindow* form, TToolbar97* bar, const char* picture,
                            const char* hint, Handler handler) {
    auto* button = new TToolbarButton97(bar);
    const QString base = QStringLiteral(":/icons/toolbar/%1").arg(QLatin1String(picture));
    button->set_Glyph(base + QStringLiteral(".png"), base + QStringLiteral("-disabled.png"));
    button->setHint(QString::fromUtf8(hint));
    bar->AddItem(button);
    QObject::connect(button, &QToolButton::clicked, form, [form, handler] { (form->*handler)(); });
    return button;
}

void AddSeparator(TToolbar97* bar) {
    bar->AddItem(new TToolbarSep97(bar));
}

} // namespace

void MainWindow::createToolbar() {
    toolbarDock = new TDock97(clientArea);
    toolbar = new TToolbar97(toolbarDock);
    TToolbar97* bar = toolbar;
    newGameButton = AddButton(this, bar, "new", "Νέο παιχνίδι (Ctrl+N)", &MainWindow::newGame);
    openGameButton =
        AddButton(this, bar, "open", "'Aνοιξε ένα παιχνίδι (Ctrl+0)", &MainWindow::openGame);
    saveGameButton =
        AddButton(this, bar, "save", "Σώσιμο παιχνιδιού (Ctrl+S)", &MainWindow::saveGame);
    printButton = AddButton(this, bar, "print", "Εκτύπωση (Ctrl+P)", &MainWindow::printMoveList);
    AddSeparator(bar);
    backButton = AddButton(this, bar, "back", "Πίσω", &MainWindow::stepBack);
    stopButton = AddButton(this, bar, "stop", "Διακοπή επεξεργασίας", &MainWindow::stopThinking);
    forwardButton = AddButton(this, bar, "forward", "Εμπρός", &MainWindow::stepForward);
    AddSeparator(bar);
    mailButton =
        AddButton(this, bar, "mail", "Αποστολή κινήσεων με E-mail", &MainWindow::showMailWindow);
    mailProgramButton = AddButton(this, bar, "mailbox", "'Ανοιγμα προγράμματος E-mail",
                                  &MainWindow::openMailProgram);
    AddSeparator(bar);
    hintButton = AddButton(this, bar, "hint", "Βοήθεια (Ctrl+H)", &MainWindow::showHintWindow);
    AddSeparator(bar);
    playersButton = AddButton(this, bar, "players", "Ρυθμίσεις παικτών και χρόνου",
                              &MainWindow::showPlayersDialog);
    soundButton = AddButton(this, bar, "sound", "Ρυθμίσεις ήχου", &MainWindow::showSoundWindow);
    AddSeparator(bar);
    moveListButton =
        AddButton(this, bar, "movelist", "Κατάλογος κινήσεων", &MainWindow::showMoveListWindow);
    clockButton = AddButton(this, bar, "clock", "Ρολόι", &MainWindow::showClockWindow);
    capturedButton =
        AddButton(this, bar, "captured", "Χαμένα πιόνια", &MainWindow::showCapturedPiecesWindow);
    AddSeparator(bar);
    aboutButton =
        AddButton(this, bar, "about", "Σχετικά με το πρόγραμμα", &MainWindow::showAboutWindow);
    toolbarDock->AddToolbar(toolbar);
}
