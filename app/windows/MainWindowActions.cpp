// The main window's commands: one action each, with its caption, hint,
// picture, shortcut, toolbar tip and what it runs, placed in the menu bar
// and on the toolbar.
#include "app/windows/MainWindow.h"

#include "app/windows/AboutWindow.h"
#include "app/windows/AnalysisWindow.h"
#include "app/windows/BoardLookDialog.h"
#include "app/windows/CapturedPiecesWindow.h"
#include "app/windows/DigitalClockWindow.h"
#include "app/windows/MailWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PlayersDialog.h"
#include "app/windows/SoundWindow.h"
#include "app/windows/WindowLook.h"
#include "board/TChessBoard.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace skaki {

namespace {

// Position is the key here. The WebLink rows in createActions pass 0 to 6 as an index, so moving
// an entry sends a menu item to a different page. A list with fewer entries than WebAddressCount
// would still compile, with null pointers at the end that webAddress would hand out unchanged.
const char* const WebAddresses[MainWindow::WebAddressCount] = {
    "https://skaki.example.org/",                 // the program's own site
    "https://www.chess.org.gr/",                  // a national chess federation
    "https://en.wikibooks.org/wiki/Chess",        // a chess tutorial
    "https://www.fide.com/",                      // the international federation
    "https://lichess.org/",                       // a chess site
    "https://lichess.org/team/all",               // chess clubs
    "https://en.wikipedia.org/wiki/Portal:Chess", // a directory of chess pages
};

} // namespace

// An index outside 0 to WebAddressCount - 1 gives an empty string rather than null, so a caller
// can build a QString from the result without a test. The pointer refers to a string literal and
// stays valid for the whole run, which WebLink relies on when it keeps it in a command.
const char* MainWindow::webAddress(int k) {
    return k >= 0 && k < WebAddressCount ? WebAddresses[k] : "";
}

namespace {

// An item's tag: 0 to 11 pick its picture in the menu, NoPicture shows none,
// and the menus of the bar carry BarMenu.
constexpr int NoPicture = 256;
// Lies outside 0 to 11 just as NoPicture does, so MenuPicture gives both an empty icon. The two
// values differ only in the tag stored on the menu's action.
constexpr int BarMenu = -1;

// The number is padded to two digits, so tag 7 loads ":/icons/menu/07.png" and tag 11 loads
// ":/icons/menu/11.png". Any other tag gives a null icon, which lets callers pass NoPicture or
// BarMenu without testing for them first.
QIcon MenuPicture(int tag) {
    if (tag < 0 || tag > 11) return {};
    return QIcon(QStringLiteral(":/icons/menu/%1.png").arg(tag, 2, 10, QLatin1Char('0')));
}

// Every shortcut is Ctrl with a key; NoKey stands for none.
constexpr Qt::Key NoKey = Qt::Key(0);

// One command. A command on the toolbar has a picture there, which is also
// its menu picture where the menu shows one.
struct CommandEntry {
    // The rows in createActions fill these fields by position, so their order is part of the
    // table. A row that sets a late field must spell out the ones before it: Players, for example,
    // gives NoPicture and NoKey just to reach its toolbar picture. The command value is also the
    // index of the finished action in m_actions.
    Command command;
    // UTF-8, like the toolbar tip, and turned into a QString only when the action is made.
    const char* text;
    QString hint; // the status tip, shown while the menu item is highlighted
    std::function<void(MainWindow&)> run;
    // Decides whether the menu shows a picture at all, even for a command that has one on the
    // toolbar.
    int tag = NoPicture;
    Qt::Key key = NoKey;
    // Names a toolbar picture without its folder or extension. Setting it gives the action its
    // icon and tip but does not place it on the toolbar; the list in createToolbar does that.
    const char* toolbarPicture = nullptr; // nullptr: not on the toolbar
    // Read only when toolbarPicture is set, so the two are given together.
    const char* toolbarTip = nullptr;
};

// Shows one of the program's windows, asked for when the command runs: the
// other windows are made after the main window.
template <class Window>
std::function<void(MainWindow&)> Show(Window* (MainWindow::*window)() const,
                                      std::optional<Command> tick = {}) {
    // Both values are captured by copy because the parameters are gone by the time the command
    // runs. What is kept is the pointer to the getter, not the window it returns, so the getter is
    // called afresh on each run.
    return [window, tick](MainWindow& w) {
        // The item to tick is also looked up at run time, since m_actions is still being filled
        // while the table is built. Qt flips a checkable action before it emits triggered, so
        // showWindow receives the item with its tick already changed. Commands without a tick,
        // such as Players, pass nullptr.
        MainWindow::showWindow((w.*window)(), tick ? w.action(*tick) : nullptr);
    };
}

// A tutorial page of the Help folder, opened in the browser.
CommandEntry TutorialPage(Command action, const char* text, const char* page, const char* hint) {
    // The lambda keeps the bare page pointer, so page must outlive the action; string literals, as
    // used in the table, do. The tag, key and toolbar fields stay at their defaults, so these
    // pages have neither picture nor shortcut.
    return {action, text, QString::fromUtf8(hint),
            [page](MainWindow& w) { w.openTutorialPage(QString::fromLatin1(page)); }};
}

// A web link's hint is its own address, shown while the item is highlighted.
CommandEntry WebLink(Command action, const char* text, int address, const char* hint = nullptr) {
    // Looked up once, while the table is built, and then used both as the fallback hint and as the
    // target to open. Only WebSite passes a hint of its own; the links with index 1 to 6 show
    // their address.
    const char* target = MainWindow::webAddress(address);
    return {action, text, QString::fromUtf8(hint ? hint : target),
            [target](MainWindow& w) { w.openWithShell(QString::fromUtf8(target)); }};
}

// A menu with its items in order; nullptr stands for a separator.
QMenu* NewMenu(QMenuBar* bar, const char* caption, int tag, std::initializer_list<QAction*> items) {
    // Every menu is the bar's child, so that the bar's look reaches it.
    auto* menu = new QMenu(QString::fromUtf8(caption), bar);
    // The tag and icon go on the menu's own action, because that action is what appears as the
    // entry when this menu is placed in the bar or inside another menu.
    menu->menuAction()->setData(tag);
    // Of the menus built here only the web links, with tag 7, get a picture; BarMenu and NoPicture
    // both give an empty icon.
    menu->menuAction()->setIcon(MenuPicture(tag));
    // Adding an action to a menu does not transfer ownership: the commands remain children of the
    // main window, which is why one action can sit in a menu and on the toolbar at once.
    // Separators are the exception, since addSeparator makes a new action owned by the menu.
    for (QAction* item : items) {
        if (item)
            menu->addAction(item);
        else
            menu->addSeparator();
    }
    // The menu is the bar's child but not yet visible in it. It shows up only once its action is
    // put in another menu's list or createMenus adds it to the bar.
    return menu;
}

} // namespace

// Fills m_actions, from which createMenus and createToolbar take their items, so it has to run
// before both. An action that was still null there would be taken for a separator instead of being
// reported as an error.
void MainWindow::createActions() {
    using M = MainWindow;
    // The table lives only as long as this call; whatever an action needs later is copied out of
    // it in the loop below. Member functions such as newGame fit the run field because
    // std::function calls them on the MainWindow it is given, so they must be callable without
    // further arguments.
    const CommandEntry commands[] = {
        // Files.
        {Command::NewGame, "Νέο παιχνίδι", "Καθάρισμα σκακιέρας και εκκίνηση νέου παιχνιδιού",
         &M::newGame, 2, Qt::Key_N, "new", "Νέο παιχνίδι (Ctrl+N)"},
        // The tip's "0" is how it has always read; the shortcut is the letter.
        {Command::OpenGame, "'Aνοιξε ένα παιχνίδι...",
         "'Ανοιγμα ενός παλαιότερου - σωσμένου - παιχνιδιού", &M::openGame, 5, Qt::Key_O, "open",
         "'Aνοιξε ένα παιχνίδι (Ctrl+0)"},
        {Command::SaveGame, "Σώσιμο παιχνιδιού...", "Σώσιμο του παιχνιδιού που παίζεται τώρα",
         &M::saveGame, 3, Qt::Key_S, "save", "Σώσιμο παιχνιδιού (Ctrl+S)"},
        {Command::PrintMoveList, "Καταλόγου κινήσεων",
         "Εκτύπωση του καταλόγου που περιέχει τις κινήσεις", &M::printMoveList, 4, Qt::Key_P,
         "print", "Εκτύπωση (Ctrl+P)"},
        {Command::PrintBoard, "Σκακιέρας", "Εκτύπωση ολόκληρης της σκακιέρας", &M::printBoard},
        {Command::PrinterSetup, "Ρύθμιση εκτυπωτή...", "Τροποποίηση των ρυθμίσεων του εκτυπωτή",
         &M::printerSetup},
        {Command::Quit, "'Εξοδος", "Διακοπή της λειτουργίας του προγράμματος", &M::quit, NoPicture,
         Qt::Key_Q},
        // Editing.
        {Command::CopyMoveList, "Αντιγραφή καταλόγου κινήσεων",
         "Αντιγραφή του καταλόγου με τις κινήσεις στο clipboard", &M::copyMoveList},
        {Command::CopyPosition, "Αντιγραφή θέσεων σκακιέρας",
         "Αντιγραφή των θέσεων της σκακιέρας στο clipboard", &M::copyPosition},
        {Command::CaptureScreen, "Αποτύπωση οθόνης",
         "Αποθήκευση του παραθύρου σαν εικόνα και αποστολή στο clipboard", &M::captureScreen},
        {Command::CopyFen, "Αντιγραφή θέσης σε FEN",
         "Αντιγραφή της θέσης στο clipboard σε μορφή FEN", &M::copyFen},
        {Command::PasteGame, "Επικόλληση θέσης ή παιχνιδιού",
         "Φόρτωμα θέσης FEN ή παιχνιδιού PGN από το clipboard", &M::pasteGame, NoPicture,
         Qt::Key_V},
        // Settings; the thinking time is set in the players dialog, the piece
        // set in the board's look.
        {Command::Players, "Παίκτες...", "Ορισμός των παικτών", Show(&M::playersDialog), NoPicture,
         NoKey, "players", "Ρυθμίσεις παικτών και χρόνου"},
        {Command::ThinkingTime, "Χρόνος σκέψης...", "Αλλαγή του χρόνου σκέψης",
         Show(&M::playersDialog)},
        {Command::BoardColours, "Αλλαγή σκακιέρας...", "Αλλαγή των χρωμάτων της σκακιέρας",
         Show(&M::boardLookDialog)},
        {Command::PieceSet, "Αλλαγή πιονιών", "Αλλαγή των πιονιών", Show(&M::boardLookDialog)},
        {Command::ReverseBoard, "Αναστροφή σκακιέρας", "Αναστροφή της εμφάνισης της σκακιέρας",
         &M::reverseBoard, NoPicture, Qt::Key_R},
        // The notation of the move list: one of three, ticked.
        {Command::NotationCoordinates, "E2-E4", "Κινήσεις όπως E2-E4, G1-F3, E1-G1",
         [](MainWindow& w) { w.setNotation(Notation::Coordinates); }},
        {Command::NotationSan, "SAN (e4, Nf3)", "Κινήσεις όπως e4, Nf3, O-O, e8=Q",
         [](MainWindow& w) { w.setNotation(Notation::San); }},
        {Command::NotationGreekSan, "Ελληνική SAN (e4, Ιf3)", "Κινήσεις όπως e4, Ιf3, O-O, e8=Β",
         [](MainWindow& w) { w.setNotation(Notation::GreekSan); }},
        {Command::Sounds, "'Ηχοι...", "Τροποποίηση ηχητικών ρυθμίσεων", Show(&M::soundWindow),
         NoPicture, NoKey, "sound", "Ρυθμίσεις ήχου"},
        // Moves.
        {Command::BackOne, "Προηγούμενη κίνηση", "Προχώρησε μια κίνηση προς τα πίσω", &M::stepBack,
         0, Qt::Key_B, "back", "Πίσω"},
        {Command::BackAll, "'Ολες οι κινήσεις", "Προχώρησε όλες τις κινήσεις προς τα πίσω",
         &M::goToStart},
        {Command::ForwardOne, "Επόμενη κίνηση", "Προχώρησε μια κίνηση προς τα εμπρός",
         &M::stepForward, 1, Qt::Key_F, "forward", "Εμπρός"},
        {Command::ForwardAll, "'Ολες οι κινήσεις", "Προχώρησε όλες τις κινήσεις προς τα εμπρός",
         &M::goToEnd},
        {Command::StopThinking, "Διακοπή επεξεργασίας", "Ακύρωση της επεξεργασίας του υπολογιστή",
         &M::stopThinking, 6, NoKey, "stop", "Διακοπή επεξεργασίας"},
        {Command::ContinueGame, "Συνέχεια από εδώ",
         "Ο υπολογιστής συνεχίζει από εδώ· οι επόμενες κινήσεις σβήνονται", &M::continueFromHere},
        {Command::Pause, "Διακοπή παιχνιδιού", "Προσωρινή διακοπή του παιχνιδιού", &M::pauseGame},
        // Learning.
        {Command::Hint, "Βοήθεια...", "Εμφάνιση συμβουλής για την επόμενη κίνησή σας",
         &M::showHintWindow, NoPicture, Qt::Key_H, "hint", "Βοήθεια (Ctrl+H)"},
        TutorialPage(Command::KingPage, "Βασιλιάς", "King.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι - Βασιλιάς"),
        TutorialPage(Command::QueenPage, "Βασίλισσα", "Queen.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Βασίλισσα"),
        TutorialPage(Command::BishopPage, "Αξιωματικός", "Bishop.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Αξιωματικός"),
        TutorialPage(Command::KnightPage, "'Αλογο", "Knight.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  'Αλογο"),
        TutorialPage(Command::RookPage, "Πύργος", "Rook.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Πύργος"),
        TutorialPage(Command::PawnPage, "Στρατιώτης", "Pawn.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Στρατιώτης"),
        TutorialPage(Command::GuidePage, "Οδηγίες Χρήσης     ", "Index.html",
                     "Οδηγίες χρήσης του προγράμματος και  Ιστορία του σκακιού"),
        TutorialPage(Command::ChessboardPage, "Σκακιέρα", "Chessboard.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Σκακιέρα"),
        TutorialPage(Command::EndgamesPage, "Τέλος παρτίδας", "Endgames.html",
                     "Εκπαιδευτικό βοήθημα για το σκάκι -  Τέλος παρτίδας"),
        // Playing by mail.
        {Command::SendByMail, "Αποστολή κινήσεων με E-mail...", "Αποστολή μιας παρτίδας με E-mail",
         Show(&M::mailWindow), 8, NoKey, "mail", "Αποστολή κινήσεων με E-mail"},
        {Command::OpenMailProgram, "'Ανοιγμα προγράμματος E-mail...",
         "'Ανοιγμα του προγράμματος λήψης E-mail", &M::openMailProgram, NoPicture, NoKey, "mailbox",
         "'Ανοιγμα προγράμματος E-mail"},
        // Windows.
        {Command::MoveListWindow, "Κατάλογος κινήσεων",
         "Εμφάνιση του καταλόγου με τις κινήσεις του παιχνιδιού",
         Show(&M::moveListWindow, Command::MoveListWindow), 9, NoKey, "movelist",
         "Κατάλογος κινήσεων"},
        {Command::ClockWindow, "Ρολόι", "Εμφάνιση του ψηφιακού ρολογιού",
         Show(&M::digitalClockWindow, Command::ClockWindow), 10, NoKey, "clock", "Ρολόι"},
        {Command::CapturedPiecesWindow, "Χαμένα πιόνια", "Εμφάνιση των πιονιών που έχουν χαθεί",
         Show(&M::capturedPiecesWindow, Command::CapturedPiecesWindow), 11, NoKey, "captured",
         "Χαμένα πιόνια"},
        {Command::AnalysisWindow, "Ανάλυση",
         "Εμφάνιση της ανάλυσης της θέσης και του γραφήματος του παιχνιδιού",
         Show(&M::analysisWindow, Command::AnalysisWindow)},
        {Command::OpenAllWindows, "'Ανοιγμα όλων", "'Ανοιγμα όλων των παραθύρων",
         &M::openAllWindows},
        {Command::CloseAllWindows, "Κλείσιμο όλων", "Κλείσιμο όλων των παραθύρων",
         &M::closeAllWindows},
        // Help and the web.
        {Command::About, "Σχετικά με το πρόγραμμα...", "Πληροφορίες για το πρόγραμμα",
         Show(&M::aboutWindow), NoPicture, NoKey, "about", "Σχετικά με το πρόγραμμα"},
        WebLink(Command::WebSite, "Επισκεφθείτε την ιστοσελίδα μας!", 0,
                "Επισκεφθείτε το Δικτυακό μας τόπο "),
        WebLink(Command::NationalFederation, "&1 Ελληνική Ομοσπονδία", 1),
        WebLink(Command::ChessTutorial, "&2 Chess is Fun", 2),
        WebLink(Command::InternationalFederation, "&3 Διεθ.Σκακιστική Ομοσπ.", 3),
        WebLink(Command::ChessSite, "&4 ChessPlanet", 4),
        WebLink(Command::ChessClubs, "&5 Hellas Chess Club    ", 5),
        WebLink(Command::ChessLinks, "Μερικοί σύνδεσμοι για το σκάκι", 6),
    };

    // Adding a command takes a row above and a place in createMenus or createToolbar; this loop
    // alone makes the action but shows it nowhere.
    for (const CommandEntry& c : commands) {
        // The main window is the parent and deletes the action, whatever menus or toolbars it is
        // added to.
        auto* action = new QAction(QString::fromUtf8(c.text), this);
        action->setStatusTip(c.hint);
        action->setData(c.tag);
        // Qt::Key_N becomes Ctrl+N. NoKey is 0, so without the test a command with no key would be
        // given a sequence made of the bare Ctrl modifier.
        if (c.key != NoKey) action->setShortcut(QKeySequence(Qt::CTRL | c.key));
        if (c.toolbarPicture) {
            // An action has a single icon, so this picture serves the menu as well. For NewGame
            // the name handed to toolbarIcon is ":/icons/toolbar/new", without an extension.
            action->setIcon(
                toolbarIcon(QStringLiteral(":/icons/toolbar/") + QLatin1String(c.toolbarPicture)));
            // Set explicitly because Qt otherwise derives the tool tip from the caption.
            // createToolbar later uses this same text as the button's status tip.
            action->setToolTip(QString::fromUtf8(c.toolbarTip));
        } else {
            // Every row tagged 0 to 11 also has a toolbar picture, so the rows that come here
            // carry NoPicture and get an empty icon.
            action->setIcon(MenuPicture(c.tag));
        }
        // Hides the icon in the menu for commands that have a picture for the toolbar only.
        // Players is one: its tag is NoPicture, yet its button shows "players".
        action->setIconVisibleInMenu(c.tag != NoPicture);
        // run is copied into the lambda because the table is gone when this function returns. The
        // signal's checked flag is dropped, as the lambda takes no argument.
        connect(action, &QAction::triggered, this, [this, run = c.run] { run(*this); });
        // Two rows with the same Command would both make an action, but only the later one could
        // be reached through action().
        m_actions[std::size_t(c.command)] = action;
    }
    // The windows that tick their item while they are shown.
    for (QAction* tick : {action(Command::MoveListWindow), action(Command::ClockWindow),
                          action(Command::CapturedPiecesWindow), action(Command::AnalysisWindow)})
        tick->setCheckable(true);
    // An action group is exclusive by default, so choosing one notation clears the tick of the
    // other two without any code in setNotation's callers.
    auto* notations = new QActionGroup(this);
    for (const Command c :
         {Command::NotationCoordinates, Command::NotationSan, Command::NotationGreekSan}) {
        action(c)->setCheckable(true);
        notations->addAction(action(c));
    }
    // Sets the tick only. setChecked emits toggled, not triggered, so the connection made above
    // does not run and setNotation is not called from here.
    action(Command::NotationCoordinates)->setChecked(true);
}

// Needs the actions from createActions. Submenus are built before the menus that contain them,
// because a parent's list takes the submenu's menuAction; keep that order when moving blocks.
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

    // Built ahead of File, whose list holds this menu's action.
    m_menus[std::size_t(Menu::Print)] = NewMenu(
        bar, "Εκτύπωση", NoPicture, {action(Command::PrintMoveList), action(Command::PrintBoard)});
    m_menus[std::size_t(Menu::File)] =
        NewMenu(bar, "Αρχεία", BarMenu,
                {action(Command::NewGame), action(Command::OpenGame), action(Command::SaveGame),
                 separator, menu(Menu::Print)->menuAction(), action(Command::PrinterSetup),
                 separator, action(Command::Quit)});
    m_menus[std::size_t(Menu::Edit)] =
        NewMenu(bar, "Επεξεργασία", BarMenu,
                {action(Command::CopyMoveList), action(Command::CopyPosition),
                 action(Command::CaptureScreen), separator, action(Command::CopyFen),
                 action(Command::PasteGame)});
    // Built ahead of Settings, which contains it.
    m_menus[std::size_t(Menu::Notation)] =
        NewMenu(bar, "Σημειογραφία", NoPicture,
                {action(Command::NotationCoordinates), action(Command::NotationSan),
                 action(Command::NotationGreekSan)});
    // NewMenu takes no hint, so a submenu that should explain itself in the status bar gets its
    // tip separately, here and for the web links.
    menu(Menu::Notation)
        ->menuAction()
        ->setStatusTip(QStringLiteral("Πώς γράφονται οι κινήσεις στον κατάλογο κινήσεων"));
    m_menus[std::size_t(Menu::Settings)] = NewMenu(
        bar, "Ρυθμίσεις", BarMenu,
        {action(Command::Players), action(Command::ThinkingTime), separator,
         action(Command::BoardColours), action(Command::PieceSet), action(Command::ReverseBoard),
         menu(Menu::Notation)->menuAction(), separator, action(Command::Sounds)});
    // The second items of Back and Forward have the same caption; only the submenu they sit in
    // tells the user the direction.
    m_menus[std::size_t(Menu::Back)] =
        NewMenu(bar, "Πίσω", NoPicture, {action(Command::BackOne), action(Command::BackAll)});
    m_menus[std::size_t(Menu::Forward)] = NewMenu(
        bar, "Εμπρός", NoPicture, {action(Command::ForwardOne), action(Command::ForwardAll)});
    // ContinueGame has neither a shortcut nor a toolbar button, so this menu is its one way in and
    // refreshing its enabled state as the menu opens is enough. Giving it a shortcut or button
    // would need another refresh. The handler reads m_game at that moment, not while the menus are
    // being built.
    m_menus[std::size_t(Menu::Moves)] =
        NewMenu(bar, "Κινήσεις", BarMenu,
                {menu(Menu::Back)->menuAction(), menu(Menu::Forward)->menuAction(),
                 action(Command::StopThinking), action(Command::ContinueGame), separator,
                 action(Command::Pause)});
    // Offered only where it does something: an earlier position with the
    // computer to move.
    connect(menu(Menu::Moves), &QMenu::aboutToShow, this,
            [this] { action(Command::ContinueGame)->setEnabled(m_game->canContinueFromHere()); });
    m_menus[std::size_t(Menu::Tutor)] = NewMenu(
        bar, "Εκμάθηση", BarMenu,
        {action(Command::Hint), separator, action(Command::KingPage), action(Command::QueenPage),
         action(Command::BishopPage), action(Command::KnightPage), action(Command::RookPage),
         action(Command::PawnPage), separator, action(Command::GuidePage),
         action(Command::ChessboardPage), action(Command::EndgamesPage)});
    m_menus[std::size_t(Menu::RemoteGame)] =
        NewMenu(bar, "Τηλεπαιχνίδι", BarMenu,
                {action(Command::SendByMail), action(Command::OpenMailProgram)});
    // The first four items carry ticks, made checkable in createActions. The analysis window is
    // the only one of them without a toolbar button.
    m_menus[std::size_t(Menu::Windows)] =
        NewMenu(bar, "Παράθυρα", BarMenu,
                {action(Command::MoveListWindow), action(Command::ClockWindow),
                 action(Command::CapturedPiecesWindow), action(Command::AnalysisWindow), separator,
                 action(Command::OpenAllWindows), action(Command::CloseAllWindows)});
    // Tag 7 belongs to this submenu and to no command, so its entry in the Help menu shows 07.png.
    // It must exist before Help is built.
    m_menus[std::size_t(Menu::WebLinks)] =
        NewMenu(bar, "Το σκάκι στο Διαδίκτυο", 7,
                {action(Command::NationalFederation), action(Command::ChessTutorial),
                 action(Command::InternationalFederation), action(Command::ChessSite),
                 action(Command::ChessClubs), separator, action(Command::ChessLinks)});
    menu(Menu::WebLinks)
        ->menuAction()
        ->setStatusTip(QStringLiteral("Ιστοσελίδες σχετικές με το σκάκι"));
    m_menus[std::size_t(Menu::Help)] = NewMenu(bar, "Βοήθεια", BarMenu,
                                               {action(Command::About), action(Command::WebSite),
                                                separator, menu(Menu::WebLinks)->menuAction()});

    // The order here is the order on the bar. Print, Notation, Back, Forward and WebLinks are left
    // out because they are reached through their parent menus; being children of the bar does not
    // make them appear in it.
    for (QMenu* m :
         {menu(Menu::File), menu(Menu::Edit), menu(Menu::Settings), menu(Menu::Moves),
          menu(Menu::Tutor), menu(Menu::RemoteGame), menu(Menu::Windows), menu(Menu::Help)})
        bar->addMenu(m);
}

// Uses the same action objects as the menus, so a tick or a disabled state shows in both places
// without extra code. Needs createActions to have run.
void MainWindow::createToolbar() {
    m_toolbar = addToolBar(QStringLiteral("Εργαλεία"));
    // The grip shows, but the toolbar stays at the top of the window.
    m_toolbar->setMovable(true);
    m_toolbar->setFloatable(false);
    m_toolbar->setAllowedAreas(Qt::TopToolBarArea);
    m_toolbar->setIconSize(QSize(16, 16));
    // Two pixels around the buttons and none between them: 26 pixels high.
    m_toolbar->setStyleSheet(QStringLiteral("QToolBar { padding: 2px; spacing: 0px; }"));
    // Must be a typed null: the braced list in the loop below needs a single element type, and a
    // bare nullptr among QAction pointers would not compile.
    QAction* const separator = nullptr;
    // Each command listed here has a toolbar picture and tip in its table row. A command added
    // here without them would get a button with no icon.
    for (QAction* action : {action(Command::NewGame),
                            action(Command::OpenGame),
                            action(Command::SaveGame),
                            action(Command::PrintMoveList),
                            separator,
                            action(Command::BackOne),
                            action(Command::StopThinking),
                            action(Command::ForwardOne),
                            separator,
                            action(Command::SendByMail),
                            action(Command::OpenMailProgram),
                            separator,
                            action(Command::Hint),
                            separator,
                            action(Command::Players),
                            action(Command::Sounds),
                            separator,
                            action(Command::MoveListWindow),
                            action(Command::ClockWindow),
                            action(Command::CapturedPiecesWindow),
                            separator,
                            action(Command::About)}) {
        // A null entry is a separator and has no button to size, so the rest of the loop is
        // skipped.
        if (!action) {
            m_toolbar->addSeparator();
            continue;
        }
        m_toolbar->addAction(action);
        // The toolbar makes the button inside addAction, so it can be asked for only after that
        // call.
        QWidget* button = m_toolbar->widgetForAction(action);
        // The fixed height of 22 plus the padding of 2 above and 2 below gives the toolbar its 26
        // pixels.
        button->setFixedSize(23, 22);
        // A button copies its action's status tip, the menu's hint, again on
        // every change of the action (a tick, say); on the toolbar the hint
        // is the tool tip, in the status bar as in the bubble.
        const auto hintIsTip = [button, action] { button->setStatusTip(action->toolTip()); };
        // Run once by hand, because the button has already copied the menu's hint and the action
        // may not change again for a long time.
        hintIsTip();
        // Qt passes a change to the action's widgets before it emits changed, so this runs after
        // the button has copied the hint and has the last word. Writing to the button leaves the
        // action alone, so the signal does not set itself off again. With the button as context,
        // the connection ends when the button is destroyed.
        connect(action, &QAction::changed, button, hintIsTip);
    }
}

} // namespace skaki
