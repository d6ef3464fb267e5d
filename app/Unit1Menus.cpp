// The main window's menu bar and toolbar: every item with its caption,
// shortcut, picture and hint, wired to its handler.
#include "Unit1.h"

#include "TDock97.h"
#include "TToolbar97.h"
#include "TToolbarButton97.h"
#include "TToolbarSep97.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>

// Builds the menus and the toolbar from one helper call per entry; each call creates the entry,
// connects it and returns the pointer that is kept in a member of the form. The handlers are
// member functions that receive the clicked item or button as Sender. Toolbar buttons have
// handlers of their own, which pass the click on to the menu command. The address table is shared
// with the link handlers, which open entries by fixed index, so its order must match both the
// hints set here and those handlers.
const char* const TForm1::WebAddress[7] = {
    "https://skaki.example.org/",                 // the program's own site
    "https://www.chess.org.gr/",                  // a national chess federation
    "https://en.wikibooks.org/wiki/Chess",        // a chess tutorial
    "https://www.fide.com/",                      // the international federation
    "https://lichess.org/",                       // a chess site
    "https://lichess.org/team/all",               // chess clubs
    "https://en.wikipedia.org/wiki/Portal:Chess", // a directory of chess pages
};

namespace {

using Handler = void (TForm1::*)(QObject*);

// Tag of an item without a picture; 0..11 select a picture of the menu set.
constexpr int NoPicture = 256;

// The number is padded to two digits, so tag 3 gives ":/icons/menu/03.png" and tag 10 gives
// ":/icons/menu/10.png". Tags outside 0..11, such as NoPicture or the -1 of the top menus, give an
// empty icon.
QIcon MenuPicture(int tag) {
    if (tag < 0 || tag > 11) return {};
    return QIcon(QStringLiteral(":/icons/menu/%1.png").arg(tag, 2, 10, QLatin1Char('0')));
}

// The menu owns the new action; the returned pointer is for the form to keep, not to delete.
// Entries appear in the order of the calls, since addAction appends.
QAction* AddItem(TForm1* form, QMenu* menu, const char* caption, const char* hint, Handler handler,
                 int tag = NoPicture, const QKeySequence& shortcut = {}) {
    auto* item = menu->addAction(QString::fromUtf8(caption));
    item->setData(tag);
    item->setIcon(MenuPicture(tag));
    // Set on the action itself, this overrides an application-wide or platform setting that hides
    // pictures in menus.
    item->setIconVisibleInMenu(true);
    // Qt sends this text to the window while the item is highlighted, which makes it a status bar
    // hint and not a tooltip.
    item->setStatusTip(QString::fromUtf8(hint));
    if (!shortcut.isEmpty()) item->setShortcut(shortcut);
    // With the form as context object the connection ends when the form is destroyed, so the
    // lambda can't call into a dead form. It drops the checked argument of triggered and passes
    // the action instead. A shortcut key takes the same path as a mouse click.
    QObject::connect(item, &QAction::triggered, form,
                     [form, item, handler] { (form->*handler)(item); });
    return item;
}

// The titles in the bar are marked -1, which keeps them apart from plain items with NoPicture;
// neither value yields a picture.
QMenu* AddMenu(QMenuBar* bar, const char* caption) {
    QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
    menu->menuAction()->setData(-1);
    return menu;
}

// The tag works as in AddItem, but there is no handler: clicking the entry just opens the submenu.
// A hint has to be set afterwards on its menuAction().
QMenu* AddSubmenu(QMenu* parent, const char* caption, int tag = NoPicture) {
    QMenu* menu = parent->addMenu(MenuPicture(tag), QString::fromUtf8(caption));
    menu->menuAction()->setData(tag);
    return menu;
}

} // namespace

// The order of the statements is the order on screen, and a menu must exist before items are added
// to it. It has to run before any command that uses the ticks, because CloseAll1Click unticks the
// window items without a null test.
void TForm1::CreateMainMenu() {
    MainMenu1 = new QMenuBar(this);
    // The menu look: bold text, and the highlighted entry in yellow bold on the
    // system highlight colour.
    MainMenu1->setStyleSheet(QStringLiteral(
        "QMenuBar { font-weight: bold; font-size: 11px; }"
        "QMenuBar::item:selected { background: palette(highlight); color: yellow; }"
        "QMenu { font-weight: bold; font-size: 11px; }"
        "QMenu::item { padding: 3px 24px 3px 26px; }"
        "QMenu::icon { padding-left: 4px; }"
        "QMenu::item:selected { background: palette(highlight); color: yellow; }"
        "QMenu::separator { height: 1px; background: palette(mid); margin: 3px 2px; }"));
    QMenuBar* bar = MainMenu1;
    // Each letter is given to one item only: Qt treats a key shared by two active items as
    // ambiguous and triggers neither. Taken so far are N, O, S, P, Q, R, B, F and H.
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };

    File1 = AddMenu(bar, "Αρχεία");
    NewGame1 =
        AddItem(this, File1, "Νέο παιχνίδι", "Καθάρισμα σκακιέρας και εκκίνηση νέου παιχνιδιού",
                &TForm1::NewGame1Click, 2, ctrl(Qt::Key_N));
    OpenaGame1 = AddItem(this, File1, "'Aνοιξε ένα παιχνίδι...",
                         "'Ανοιγμα ενός παλαιότερου - σωσμένου - παιχνιδιού",
                         &TForm1::OpenaGame1Click, 5, ctrl(Qt::Key_O));
    SaveGame1 =
        AddItem(this, File1, "Σώσιμο παιχνιδιού...", "Σώσιμο του παιχνιδιού που παίζεται τώρα",
                &TForm1::SaveGame1Click, 3, ctrl(Qt::Key_S));
    File1->addSeparator();
    // The two printing commands share this submenu, but Ctrl+P belongs to the move list; the board
    // is printed from the menu alone.
    Print1 = AddSubmenu(File1, "Εκτύπωση");
    MoveList1 = AddItem(this, Print1, "Καταλόγου κινήσεων",
                        "Εκτύπωση του καταλόγου που περιέχει τις κινήσεις", &TForm1::MoveList1Click,
                        4, ctrl(Qt::Key_P));
    Board1 = AddItem(this, Print1, "Σκακιέρας", "Εκτύπωση ολόκληρης της σκακιέρας",
                     &TForm1::Board1Click);
    PrinterSetup1 = AddItem(this, File1, "Ρύθμιση εκτυπωτή...",
                            "Τροποποίηση των ρυθμίσεων του εκτυπωτή", &TForm1::PrinterSetup1Click);
    File1->addSeparator();
    Quit1 = AddItem(this, File1, "'Εξοδος", "Διακοπή της λειτουργίας του προγράμματος",
                    &TForm1::Quit1Click, NoPicture, ctrl(Qt::Key_Q));

    Edit1 = AddMenu(bar, "Επεξεργασία");
    CopyMoveList1 = AddItem(this, Edit1, "Αντιγραφή καταλόγου κινήσεων",
                            "Αντιγραφή του καταλόγου με τις κινήσεις στο clipboard",
                            &TForm1::CopyMoveList1Click);
    CopyBoardPosition1 = AddItem(this, Edit1, "Αντιγραφή θέσεων σκακιέρας",
                                 "Αντιγραφή των θέσεων της σκακιέρας στο clipboard",
                                 &TForm1::CopyBoardPosition1Click);
    CaptureScreen1 = AddItem(this, Edit1, "Αποτύπωση οθόνης",
                             "Αποθήκευση του παραθύρου σαν εικόνα και αποστολή στο clipboard",
                             &TForm1::CaptureScreen1Click);

    Settings1 = AddMenu(bar, "Ρυθμίσεις");
    Players1 =
        AddItem(this, Settings1, "Παίκτες...", "Ορισμός των παικτών", &TForm1::Players1Click);
    // Opens the same window as the players item, since Difficulty1Click calls Players1Click; a
    // change to that command affects both entries.
    Difficulty1 = AddItem(this, Settings1, "Χρόνος σκέψης...", "Αλλαγή του χρόνου σκέψης",
                          &TForm1::Difficulty1Click);
    Settings1->addSeparator();
    ChangeBoard1 = AddItem(this, Settings1, "Αλλαγή σκακιέρας...",
                           "Αλλαγή των χρωμάτων της σκακιέρας", &TForm1::ChangeBoard1Click);
    // Leads to the board dialog too, because ChangePieceSet1Click forwards to ChangeBoard1Click,
    // and that dialog holds the piece set as well as the colours.
    ChangePieceSet1 = AddItem(this, Settings1, "Αλλαγή πιονιών", "Αλλαγή των πιονιών",
                              &TForm1::ChangePieceSet1Click);
    ReverseBoard1 =
        AddItem(this, Settings1, "Αναστροφή σκακιέρας", "Αναστροφή της εμφάνισης της σκακιέρας",
                &TForm1::ReverseBoard1Click, NoPicture, ctrl(Qt::Key_R));
    Settings1->addSeparator();
    Sounds1 = AddItem(this, Settings1, "'Ηχοι...", "Τροποποίηση ηχητικών ρυθμίσεων",
                      &TForm1::Sounds1Click);

    Move1 = AddMenu(bar, "Κινήσεις");
    // Back and forward are built alike: the single step has the picture and the shortcut, while
    // the step through all moves has neither, so it can't be set off by a key slip.
    Back1 = AddSubmenu(Move1, "Πίσω");
    LastMove1 = AddItem(this, Back1, "Προηγούμενη κίνηση", "Προχώρησε μια κίνηση προς τα πίσω",
                        &TForm1::LastMove1Click, 0, ctrl(Qt::Key_B));
    AllMoves1 = AddItem(this, Back1, "'Ολες οι κινήσεις",
                        "Προχώρησε όλες τις κινήσεις προς τα πίσω", &TForm1::AllMoves1Click);
    Forward1 = AddSubmenu(Move1, "Εμπρός");
    NextMove1 = AddItem(this, Forward1, "Επόμενη κίνηση", "Προχώρησε μια κίνηση προς τα εμπρός",
                        &TForm1::NextMove1Click, 1, ctrl(Qt::Key_F));
    AllMoves2 = AddItem(this, Forward1, "'Ολες οι κινήσεις",
                        "Προχώρησε όλες τις κινήσεις προς τα εμπρός", &TForm1::AllMoves2Click);
    Stopthinking1 =
        AddItem(this, Move1, "Διακοπή επεξεργασίας", "Ακύρωση της επεξεργασίας του υπολογιστή",
                &TForm1::Stopthinking1Click, 6);
    Move1->addSeparator();
    Pause1 = AddItem(this, Move1, "Διακοπή παιχνιδιού", "Προσωρινή διακοπή του παιχνιδιού",
                     &TForm1::Pause1Click);

    Tutor1 = AddMenu(bar, "Εκμάθηση");
    Hint1 = AddItem(this, Tutor1, "Βοήθεια...", "Εμφάνιση συμβουλής για την επόμενη κίνησή σας",
                    &TForm1::Hint1Click, NoPicture, ctrl(Qt::Key_H));
    Tutor1->addSeparator();
    // The tutorial items differ only in the page their handler names: King1Click asks for
    // King.html under the Help folder. A page that isn't there brings up a message instead of
    // opening.
    King1 = AddItem(this, Tutor1, "Βασιλιάς", "Εκπαιδευτικό βοήθημα για το σκάκι - Βασιλιάς",
                    &TForm1::King1Click);
    Queen1 = AddItem(this, Tutor1, "Βασίλισσα", "Εκπαιδευτικό βοήθημα για το σκάκι -  Βασίλισσα",
                     &TForm1::Queen1Click);
    Bishop1 = AddItem(this, Tutor1, "Αξιωματικός",
                      "Εκπαιδευτικό βοήθημα για το σκάκι -  Αξιωματικός", &TForm1::Bishop1Click);
    Knight1 = AddItem(this, Tutor1, "'Αλογο", "Εκπαιδευτικό βοήθημα για το σκάκι -  'Αλογο",
                      &TForm1::Knight1Click);
    Rook1 = AddItem(this, Tutor1, "Πύργος", "Εκπαιδευτικό βοήθημα για το σκάκι -  Πύργος",
                    &TForm1::Rook1Click);
    Pawn1 = AddItem(this, Tutor1, "Στρατιώτης", "Εκπαιδευτικό βοήθημα για το σκάκι -  Στρατιώτης",
                    &TForm1::Pawn1Click);
    Tutor1->addSeparator(); // N9
    // Despite the member's name this opens Index.html, the entry page of the help folder.
    History1 =
        AddItem(this, Tutor1, "Οδηγίες Χρήσης     ",
                "Οδηγίες χρήσης του προγράμματος και  Ιστορία του σκακιού", &TForm1::History1Click);
    Chessboard1 = AddItem(this, Tutor1, "Σκακιέρα", "Εκπαιδευτικό βοήθημα για το σκάκι -  Σκακιέρα",
                          &TForm1::Chessboard1Click);
    Endgames1 =
        AddItem(this, Tutor1, "Τέλος παρτίδας",
                "Εκπαιδευτικό βοήθημα για το σκάκι -  Τέλος παρτίδας", &TForm1::Endgames1Click);

    Multiplayer1 = AddMenu(bar, "Τηλεπαιχνίδι");
    Sendmovesto1 = AddItem(this, Multiplayer1, "Αποστολή κινήσεων με E-mail...",
                           "Αποστολή μιας παρτίδας με E-mail", &TForm1::Sendmovesto1Click, 8);
    // Opens a bare "mailto:" address, so the desktop decides which mail program starts.
    Readmoves1 = AddItem(this, Multiplayer1, "'Ανοιγμα προγράμματος E-mail...",
                         "'Ανοιγμα του προγράμματος λήψης E-mail", &TForm1::Readmoves1Click);

    Windows1 = AddMenu(bar, "Παράθυρα");
    MoveList2 = AddItem(this, Windows1, "Κατάλογος κινήσεων",
                        "Εμφάνιση του καταλόγου με τις κινήσεις του παιχνιδιού",
                        &TForm1::MoveList2Click, 9);
    Digital1 = AddItem(this, Windows1, "Ρολόι", "Εμφάνιση του ψηφιακού ρολογιού",
                       &TForm1::Digital1Click, 10);
    CapturedPieces1 =
        AddItem(this, Windows1, "Χαμένα πιόνια", "Εμφάνιση των πιονιών που έχουν χαθεί",
                &TForm1::CapturedPieces1Click, 11);
    // A click on a checkable item flips its tick before triggered is sent, so choosing an already
    // ticked window would untick it; ShowWindow sets the tick again afterwards. Setting it from
    // code emits toggled but not triggered, so the handler doesn't run a second time.
    for (QAction* tick : {MoveList2, Digital1, CapturedPieces1})
        tick->setCheckable(true);
    Windows1->addSeparator();
    OpenAll1 = AddItem(this, Windows1, "'Ανοιγμα όλων", "'Ανοιγμα όλων των παραθύρων",
                       &TForm1::OpenAll1Click);
    CloseAll1 = AddItem(this, Windows1, "Κλείσιμο όλων", "Κλείσιμο όλων των παραθύρων",
                        &TForm1::CloseAll1Click);

    Help1 = AddMenu(bar, "Βοήθεια");
    AboutTamrisk1 = AddItem(this, Help1, "Σχετικά με το πρόγραμμα...",
                            "Πληροφορίες για το πρόγραμμα", &TForm1::AboutTamrisk1Click);
    WebSite1 = AddItem(this, Help1, "Επισκεφθείτε την ιστοσελίδα μας!",
                       "Επισκεφθείτε το Δικτυακό μας τόπο ", &TForm1::WebSite1Click);
    Help1->addSeparator();
    ChessontheWeb1 = AddSubmenu(Help1, "Το σκάκι στο Διαδίκτυο", 7);
    // AddSubmenu takes no hint, so it is put on the submenu's own action.
    ChessontheWeb1->menuAction()->setStatusTip(QStringLiteral("Ιστοσελίδες σχετικές με το σκάκι"));
    // Each link's hint is its own address, shown while the item is highlighted.
    N1TheBasics1 = AddItem(this, ChessontheWeb1, "&1 Ελληνική Ομοσπονδία", WebAddress[1],
                           &TForm1::N1TheBasics1Click);
    // The ampersand makes the digit a mnemonic: with the submenu open, pressing 2 picks this
    // entry. Digit, table index and handler go together, so entry 2 shows WebAddress[2] and its
    // handler opens WebAddress[2]; moving one means moving all three.
    N2ChessisFun1 = AddItem(this, ChessontheWeb1, "&2 Chess is Fun", WebAddress[2],
                            &TForm1::N2ChessisFun1Click);
    N3InternetChessLibrary1 = AddItem(this, ChessontheWeb1, "&3 Διεθ.Σκακιστική Ομοσπ.",
                                      WebAddress[3], &TForm1::N3InternetChessLibrary1Click);
    N4ChessPlanet1 = AddItem(this, ChessontheWeb1, "&4 ChessPlanet", WebAddress[4],
                             &TForm1::N4ChessPlanet1Click);
    N5WorldChessChampion1 = AddItem(this, ChessontheWeb1, "&5 Hellas Chess Club    ", WebAddress[5],
                                    &TForm1::N5WorldChessChampion1Click);
    ChessontheWeb1->addSeparator(); // N10
    // Index 6 is the last entry of the table; a further link needs a larger array in the class
    // declaration too.
    MoreYahooChessLinks1 = AddItem(this, ChessontheWeb1, "Μερικοί σύνδεσμοι για το σκάκι",
                                   WebAddress[6], &TForm1::MoreYahooChessLinks1Click);
}

namespace {

// The name is the stem of two pictures: "new" gives ":/icons/toolbar/new.png" for the normal state
// and ":/icons/toolbar/new-disabled.png" for the disabled one. Both must be in the resources under
// exactly these names.
TToolbarButton97* AddButton(TForm1* form, TToolbar97* bar, const char* picture, const char* hint,
                            Handler handler) {
    auto* button = new TToolbarButton97(bar);
    const QString base = QStringLiteral(":/icons/toolbar/%1").arg(QLatin1String(picture));
    button->set_Glyph(base + QStringLiteral(".png"), base + QStringLiteral("-disabled.png"));
    button->set_Hint(QString::fromUtf8(hint));
    bar->AddItem(button);
    // As with the menu items, the form is the context object and the button itself becomes the
    // Sender.
    QObject::connect(button, &QToolButton::clicked, form,
                     [form, button, handler] { (form->*handler)(button); });
    return button;
}

// A new separator is needed for each gap, because a widget can stand in one place only.
void AddSeparator(TToolbar97* bar) {
    bar->AddItem(new TToolbarSep97(bar));
}

} // namespace

// Client must have been created before this runs, since the dock is built on it. The toolbar is
// handed to the dock at the end, once it holds all its buttons.
void TForm1::CreateToolbar() {
    Dock971 = new TDock97(Client);
    Toolbar971 = new TToolbar97(Dock971);
    TToolbar97* bar = Toolbar971;
    // The numbers in the member names don't follow the screen order; the sequence of calls does.
    // The first group is therefore 972, 973, 971, 974.
    ToolbarButton972 =
        AddButton(this, bar, "new", "Νέο παιχνίδι (Ctrl+N)", &TForm1::ToolbarButton972Click);
    ToolbarButton973 = AddButton(this, bar, "open", "'Aνοιξε ένα παιχνίδι (Ctrl+0)",
                                 &TForm1::ToolbarButton973Click);
    ToolbarButton971 =
        AddButton(this, bar, "save", "Σώσιμο παιχνιδιού (Ctrl+S)", &TForm1::ToolbarButton971Click);
    // Prints the move list, not the board: its handler runs MoveList1Click, the command behind
    // Ctrl+P.
    ToolbarButton974 =
        AddButton(this, bar, "print", "Εκτύπωση (Ctrl+P)", &TForm1::ToolbarButton974Click);
    AddSeparator(bar);
    // Goes back a single move through LastMove1Click; going back over all moves is left to the
    // menu.
    ToolbarButton975 = AddButton(this, bar, "back", "Πίσω", &TForm1::ToolbarButton975Click);
    ToolbarButton976 =
        AddButton(this, bar, "stop", "Διακοπή επεξεργασίας", &TForm1::ToolbarButton976Click);
    ToolbarButton977 = AddButton(this, bar, "forward", "Εμπρός", &TForm1::ToolbarButton977Click);
    AddSeparator(bar);
    ToolbarButton978 =
        AddButton(this, bar, "mail", "Αποστολή κινήσεων με E-mail", &TForm1::ToolbarButton978Click);
    ToolbarButton979 = AddButton(this, bar, "mailbox", "'Ανοιγμα προγράμματος E-mail",
                                 &TForm1::ToolbarButton979Click);
    AddSeparator(bar);
    ToolbarButton9715 =
        AddButton(this, bar, "hint", "Βοήθεια (Ctrl+H)", &TForm1::ToolbarButton9715Click);
    AddSeparator(bar);
    ToolbarButton9710 = AddButton(this, bar, "players", "Ρυθμίσεις παικτών και χρόνου",
                                  &TForm1::ToolbarButton9710Click);
    ToolbarButton9711 =
        AddButton(this, bar, "sound", "Ρυθμίσεις ήχου", &TForm1::ToolbarButton9711Click);
    AddSeparator(bar);
    // The three window buttons show their window and never hide it. They go through the menu
    // handlers, so the tick in the menu is set even when the window is opened from here.
    ToolbarButton9714 =
        AddButton(this, bar, "movelist", "Κατάλογος κινήσεων", &TForm1::ToolbarButton9714Click);
    ToolbarButton9712 = AddButton(this, bar, "clock", "Ρολόι", &TForm1::ToolbarButton9712Click);
    ToolbarButton9713 =
        AddButton(this, bar, "captured", "Χαμένα πιόνια", &TForm1::ToolbarButton9713Click);
    AddSeparator(bar);
    ToolbarButton9716 =
        AddButton(this, bar, "about", "Σχετικά με το πρόγραμμα", &TForm1::ToolbarButton9716Click);
    Dock971->AddToolbar(Toolbar971);
}
