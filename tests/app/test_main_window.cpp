// The main window as the user meets it: layout, menus, toolbar, hints, the
// placement of the board, the error handler and the auxiliary windows.

#include "test_game_flow_fixture.h"

#include "TApplication.h"
#include "TDock97.h"
#include "TFriendlyStatusBar.h"
#include "THintBubble.h"
#include "TToolbarButton97.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTextEdit>
#include <QUrl>

#include <stdexcept>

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

} // namespace

TEST_F(MainWindowTest, LayoutAndBoardSettings) {
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Σκάκι 1.0"));
    EXPECT_EQ(Form1->width(), 653);
    EXPECT_EQ(Form1->Client->size(), QSize(653, 407));
    EXPECT_EQ(Form1->Client->mapTo(Form1, QPoint(0, 0)).y(), Form1->MainMenu1->height());
    const QRect screen = Form1->screen()->availableGeometry();
    EXPECT_LE(std::abs(Form1->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(Form1->frameGeometry().center().y() - screen.center().y()), 1);

    const QImage shot = Form1->grab().toImage();
    // A point right of the board: 352 pixels centred in 653 end near x = 502, and y = 200 lies
    // between the toolbar and the status bar. It shows the bare background.
    EXPECT_EQ(shot.pixelColor(Form1->Client->mapTo(Form1, QPoint(640, 200))), QColor(Qt::black));

    TChessBoard* c = Form1->Chess;
    EXPECT_EQ(c->size(), QSize(352, 352));
    EXPECT_TRUE(c->ComputerPlaysBlack());
    EXPECT_FALSE(c->ComputerPlaysWhite());
    EXPECT_TRUE(c->Resizable());
    EXPECT_EQ(c->ResizeMaxSize(), 1000);
    // Border and squares make up the board: 2 x 24 + 8 x 38 = 352, the size asserted above. The
    // three numbers have to change together.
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
    EXPECT_FALSE(Form1->ImageCm36.isNull());
    // 216 x 144 is six by four cells of 36 pixels, the PieceSize asserted below, and 192 x 128 is
    // the same grid at 32.
    EXPECT_EQ(Form1->ImageCm36.size(), QSize(216, 144));
    EXPECT_EQ(Form1->SetChr32.size(), QSize(192, 128));
    EXPECT_EQ(c->PieceSize(), 36) << "the wooden set is the board's start set";

    TFriendlyStatusBar* bar = Form1->StatusBar1;
    ASSERT_EQ(bar->PanelCount(), 3);
    EXPECT_EQ(bar->PanelWidth(0), 325);
    EXPECT_EQ(bar->PanelWidth(1), 110);
    EXPECT_EQ(bar->PanelWidth(2), 50);
    EXPECT_TRUE(bar->font().bold());
    EXPECT_EQ(bar->height(), 19);
    // QRect::bottom() is top + height - 1, so a bar flush with a client area 407 high has its
    // bottom at 406.
    EXPECT_EQ(bar->geometry().bottom(), Form1->Client->height() - 1);
    // The pictures start three pixels inside the second and third panels: 325 + 3 = 328 and 325 +
    // 110 + 3 = 438. Changing a panel width means moving them as well.
    EXPECT_EQ(Form1->Image1->geometry(), QRect(328, 2, 17, 17));
    EXPECT_EQ(Form1->Image2->geometry(), QRect(438, 2, 17, 17));
    EXPECT_EQ(Form1->Dock971->geometry(), QRect(0, 0, 653, 26));

    EXPECT_FALSE(Form1->RichEdit1->isVisible());
    EXPECT_EQ(Form1->RichEdit1->toPlainText(), QStringLiteral("RichEdit1"));
    EXPECT_FALSE(Form1->RichEdit1->acceptRichText());
    EXPECT_TRUE(Form1->RichEdit1->font().bold());
    EXPECT_EQ(Form1->RichEdit1->font().pixelSize(), 12);
    EXPECT_EQ(Form1->Timer1->interval(), 1000);
    EXPECT_TRUE(Form1->Timer1->isActive());
    // White is to move at the start, so its clock alone runs once the window has been shown,
    // before any move is made.
    EXPECT_TRUE(Form1->WhiteClockRunning);
    EXPECT_TRUE(Form1->Chr1.Running()) << "white's clock runs from the first show";
    EXPECT_FALSE(Form1->Chr2.Running());
    EXPECT_FALSE(Form1->cursor().pixmap().isNull() && QFile::exists(":/cursors/NORMAL.png"));
}

TEST_F(MainWindowTest, BoardIsCentredOnTheFrameOneButtonLower) {
    // The size at the start, then a larger one, then one smaller than that, so the board has to be
    // placed again both when the window grows and when it shrinks.
    for (QSize size : {Form1->size(), QSize(900, 700), QSize(700, 500)}) {
        Form1->resize(size);
        QCoreApplication::processEvents();
        const QRect frame = Form1->frameGeometry();
        // Screen coordinates, because the frame includes the title bar and borders that a position
        // inside the client area leaves out.
        const QPoint onScreen = Form1->Chess->mapToGlobal(QPoint(0, 0));
        // The board is centred on the whole frame by integer division: with a frame 900 wide and a
        // board of 352, (900 - 352) / 2 = 274 pixels from the frame's left edge.
        EXPECT_EQ(onScreen.x(), (frame.width() - Form1->Chess->width()) / 2 + frame.left())
            << size.width();
        // The extra 22 is the height of a toolbar button, so the board sits that much below the
        // frame's middle.
        EXPECT_EQ(onScreen.y(), (frame.height() - Form1->Chess->height()) / 2 + frame.top() + 22)
            << size.height();
        EXPECT_EQ(Form1->StatusBar1->geometry().bottom(), Form1->Client->height() - 1);
        EXPECT_EQ(Form1->Dock971->width(), Form1->Client->width());
    }
}

TEST_F(MainWindowTest, MenuTreeInOrder) {
    QStringList bar;
    for (const QAction* a : Form1->MainMenu1->actions())
        bar << a->text();
    // Compared character by character: the leading apostrophes and, in some captions further down,
    // the trailing blanks are part of the text.
    EXPECT_EQ(bar, U({"Αρχεία", "Επεξεργασία", "Ρυθμίσεις", "Κινήσεις", "Εκμάθηση", "Τηλεπαιχνίδι",
                      "Παράθυρα", "Βοήθεια"}));
    EXPECT_EQ(Captions(Form1->File1),
              U({"Νέο παιχνίδι", "'Aνοιξε ένα παιχνίδι...", "Σώσιμο παιχνιδιού...", "-", "Εκτύπωση",
                 "Ρύθμιση εκτυπωτή...", "-", "'Εξοδος"}));
    // Captions lists one level. A submenu shows there as its own title, as Print1 does in File1
    // above, and its items need a check of their own.
    EXPECT_EQ(Captions(Form1->Print1), U({"Καταλόγου κινήσεων", "Σκακιέρας"}));
    EXPECT_EQ(Captions(Form1->Edit1), U({"Αντιγραφή καταλόγου κινήσεων",
                                         "Αντιγραφή θέσεων σκακιέρας", "Αποτύπωση οθόνης"}));
    EXPECT_EQ(Captions(Form1->Settings1),
              U({"Παίκτες...", "Χρόνος σκέψης...", "-", "Αλλαγή σκακιέρας...", "Αλλαγή πιονιών",
                 "Αναστροφή σκακιέρας", "-", "'Ηχοι..."}));
    EXPECT_EQ(Captions(Form1->Move1),
              U({"Πίσω", "Εμπρός", "Διακοπή επεξεργασίας", "-", "Διακοπή παιχνιδιού"}));
    EXPECT_EQ(Captions(Form1->Back1), U({"Προηγούμενη κίνηση", "'Ολες οι κινήσεις"}));
    EXPECT_EQ(Captions(Form1->Forward1), U({"Επόμενη κίνηση", "'Ολες οι κινήσεις"}));
    EXPECT_EQ(Captions(Form1->Tutor1),
              U({"Βοήθεια...", "-", "Βασιλιάς", "Βασίλισσα", "Αξιωματικός", "'Αλογο", "Πύργος",
                 "Στρατιώτης", "-", "Οδηγίες Χρήσης     ", "Σκακιέρα", "Τέλος παρτίδας"}));
    EXPECT_EQ(Captions(Form1->Multiplayer1),
              U({"Αποστολή κινήσεων με E-mail...", "'Ανοιγμα προγράμματος E-mail..."}));
    EXPECT_EQ(Captions(Form1->Windows1), U({"Κατάλογος κινήσεων", "Ρολόι", "Χαμένα πιόνια", "-",
                                            "'Ανοιγμα όλων", "Κλείσιμο όλων"}));
    EXPECT_EQ(Captions(Form1->Help1),
              U({"Σχετικά με το πρόγραμμα...", "Επισκεφθείτε την ιστοσελίδα μας!", "-",
                 "Το σκάκι στο Διαδίκτυο"}));
    EXPECT_EQ(
        Captions(Form1->ChessontheWeb1),
        U({"&1 Ελληνική Ομοσπονδία", "&2 Chess is Fun", "&3 Διεθ.Σκακιστική Ομοσπ.",
           "&4 ChessPlanet", "&5 Hellas Chess Club    ", "-", "Μερικοί σύνδεσμοι για το σκάκι"}));
}

// A default QKeySequence in a row asserts that the item has no shortcut. The tags are read from
// the action's data: 0 to 11 each belong to one item here, while 256 is shared by four.
TEST_F(MainWindowTest, ShortcutsPicturesAndHints) {
    const struct {
        QAction* item;
        QKeySequence key;
        int tag;
    } rows[] = {
        {Form1->NewGame1, QKeySequence(Qt::CTRL | Qt::Key_N), 2},
        {Form1->OpenaGame1, QKeySequence(Qt::CTRL | Qt::Key_O), 5},
        {Form1->SaveGame1, QKeySequence(Qt::CTRL | Qt::Key_S), 3},
        {Form1->MoveList1, QKeySequence(Qt::CTRL | Qt::Key_P), 4},
        {Form1->Quit1, QKeySequence(Qt::CTRL | Qt::Key_Q), 256},
        {Form1->ReverseBoard1, QKeySequence(Qt::CTRL | Qt::Key_R), 256},
        {Form1->LastMove1, QKeySequence(Qt::CTRL | Qt::Key_B), 0},
        {Form1->NextMove1, QKeySequence(Qt::CTRL | Qt::Key_F), 1},
        {Form1->Hint1, QKeySequence(Qt::CTRL | Qt::Key_H), 256},
        {Form1->Stopthinking1, QKeySequence(), 6},
        {Form1->Sendmovesto1, QKeySequence(), 8},
        {Form1->MoveList2, QKeySequence(), 9},
        {Form1->Digital1, QKeySequence(), 10},
        {Form1->CapturedPieces1, QKeySequence(), 11},
        {Form1->ChessontheWeb1->menuAction(), QKeySequence(), 7},
        {Form1->Board1, QKeySequence(), 256},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.item->shortcut(), row.key) << row.item->text().toStdString();
        EXPECT_EQ(row.item->data().toInt(), row.tag) << row.item->text().toStdString();
    }
    EXPECT_EQ(Form1->File1->menuAction()->data().toInt(), -1);
    EXPECT_EQ(Form1->Queen1->statusTip(),
              QStringLiteral("Εκπαιδευτικό βοήθημα για το σκάκι -  Βασίλισσα"));
    EXPECT_EQ(Form1->WebSite1->statusTip(), QStringLiteral("Επισκεφθείτε το Δικτυακό μας τόπο "));
    // The tip has to show the very address the item opens, so both are held to the same WebAddress
    // entry: 2 for N2ChessisFun1, 6 for MoreYahooChessLinks1.
    EXPECT_EQ(Form1->N2ChessisFun1->statusTip(), QString::fromLatin1(TForm1::WebAddress[2]));
    EXPECT_EQ(Form1->MoreYahooChessLinks1->statusTip(), QString::fromLatin1(TForm1::WebAddress[6]));
    for (const char* address : TForm1::WebAddress)
        EXPECT_TRUE(QUrl(QString::fromLatin1(address)).isValid()) << address;
}

TEST_F(MainWindowTest, ToolbarButtonsInOrder) {
    const struct {
        TToolbarButton97* button;
        const char* hint;
    } rows[] = {
        {Form1->ToolbarButton972, "Νέο παιχνίδι (Ctrl+N)"},
        {Form1->ToolbarButton973, "'Aνοιξε ένα παιχνίδι (Ctrl+0)"},
        {Form1->ToolbarButton971, "Σώσιμο παιχνιδιού (Ctrl+S)"},
        {Form1->ToolbarButton974, "Εκτύπωση (Ctrl+P)"},
        {Form1->ToolbarButton975, "Πίσω"},
        {Form1->ToolbarButton976, "Διακοπή επεξεργασίας"},
        {Form1->ToolbarButton977, "Εμπρός"},
        {Form1->ToolbarButton978, "Αποστολή κινήσεων με E-mail"},
        {Form1->ToolbarButton979, "'Ανοιγμα προγράμματος E-mail"},
        {Form1->ToolbarButton9715, "Βοήθεια (Ctrl+H)"},
        {Form1->ToolbarButton9710, "Ρυθμίσεις παικτών και χρόνου"},
        {Form1->ToolbarButton9711, "Ρυθμίσεις ήχου"},
        {Form1->ToolbarButton9714, "Κατάλογος κινήσεων"},
        {Form1->ToolbarButton9712, "Ρολόι"},
        {Form1->ToolbarButton9713, "Χαμένα πιόνια"},
        {Form1->ToolbarButton9716, "Σχετικά με το πρόγραμμα"},
    };
    // The rows are in order from left to right, and -1 lets a first button at x = 0 pass.
    int lastX = -1;
    for (const auto& row : rows) {
        const QString hint = QString::fromUtf8(row.hint);
        EXPECT_EQ(row.button->Hint(), hint);
        EXPECT_EQ(row.button->toolTip(), hint);
        EXPECT_EQ(row.button->size(), QSize(23, 22));
        EXPECT_TRUE(row.button->isVisible());
        const int x = row.button->mapTo(Form1, QPoint(0, 0)).x();
        EXPECT_GT(x, lastX) << row.hint;
        lastX = x;
    }
}

TEST_F(MainWindowTest, HintsShowInTheStatusBarAndAsABubble) {
    TToolbarButton97* button = Form1->ToolbarButton9712;
    const QPointF inside(5, 5);
    // The events are sent by hand, so the test doesn't depend on where the real pointer is.
    // Entering fills the status panel, and the tool tip event further down opens the bubble.
    QEnterEvent enter(inside, button->mapTo(Form1, inside), button->mapToGlobal(inside));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(Form1->StatusBar1->PanelText(0), QStringLiteral("Ρολόι"));

    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(button, &tip);
    ASSERT_NE(THintBubble::Instance(), nullptr);
    EXPECT_TRUE(THintBubble::Instance()->isVisible());
    EXPECT_EQ(THintBubble::Instance()->Text(), QStringLiteral("Ρολόι"));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(Form1->StatusBar1->PanelText(0), QString());
    EXPECT_FALSE(THintBubble::Instance()->isVisible());

    // A menu item's hint while it is highlighted.
    Form1->File1->popup(Form1->mapToGlobal(QPoint(0, 0)));
    // The menu has to be on screen first. setActiveAction then highlights the item as the mouse
    // would, which puts its status tip, not its caption, in the panel.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1->File1));
    Form1->File1->setActiveAction(Form1->SaveGame1);
    EXPECT_EQ(Form1->StatusBar1->PanelText(0),
              QStringLiteral("Σώσιμο του παιχνιδιού που παίζεται τώρα"));
    Form1->File1->hide();
}

TEST_F(MainWindowTest, ColourDepthWarningBelow256Colours) {
    const QString tail = QStringLiteral(
        " χρώματα. Για να χρησιμοποιήσετε αυτό το πρόγραμμα χρειάζεστε 256 χρώματα ή "
        "περισσότερα. Αλλιώς ίσως αντιμετωπίσετε προβλήματα.");
    const QString head = QStringLiteral("Χρησιμοποιείτε απεικόνιση οθόνης με ");
    // Colours are 2 to the power of bits times planes: 4 x 1 and 1 x 4 both give 16, and 1 x 1
    // gives 2.
    EXPECT_EQ(TForm1::ColourDepthWarning(4, 1), head + QStringLiteral("16") + tail);
    EXPECT_EQ(TForm1::ColourDepthWarning(1, 1), head + QStringLiteral("2") + tail);
    EXPECT_EQ(TForm1::ColourDepthWarning(1, 4), head + QStringLiteral("16") + tail);
    // 8 bits give 256, the first count without a warning. At 64 bits the count no longer fits a
    // 64-bit integer, and it still must not come out as a small number.
    for (int bits : {8, 16, 24, 32, 64})
        EXPECT_TRUE(TForm1::ColourDepthWarning(bits, 1).isEmpty()) << bits;
    EXPECT_TRUE(TForm1::ColourDepthWarning(32, 4).isEmpty());
    EXPECT_TRUE(Form4->Edit1->toPlainText().isEmpty()) << "this display has enough colours";
}

TEST_F(MainWindowTest, ErrorsInAnEventEndInTheMessageWindow) {
    ASSERT_NE(TApplication::Instance(), nullptr);
    // The timer throws while the event loop delivers it, not in the test body, so the
    // application's handler is what has to catch it. qWait runs the loop that far.
    QTimer::singleShot(0, Form1, [] { throw std::runtime_error("Already connected"); });
    QTest::qWait(20);
    EXPECT_TRUE(Form4->isVisible());
    // The whole message has to match: "Already connected" is shown in Greek, while the same words
    // with an exclamation mark below appear as they are.
    EXPECT_EQ(Form4->Edit1->toPlainText(), QStringLiteral("Είστε ήδη συνδεδεμένοι"));

    QTimer::singleShot(0, Form1, [] { throw std::runtime_error("Already connected!"); });
    QTest::qWait(20);
    EXPECT_EQ(Form4->Edit1->toPlainText(), QStringLiteral("Already connected!"));

    // The program goes on: a command still works afterwards.
    Form1->ReverseBoard1->trigger();
    // This counts on a new window having white at the bottom, so that one reversal gives true.
    EXPECT_TRUE(Form1->Chess->WhiteOnTop());
}

TEST_F(MainWindowTest, ShortcutsRunTheirCommands) {
    Form1->activateWindow();
    // Qt delivers a window's shortcuts while that window is active, so wait for the activation or
    // the key clicks do nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    const bool first = Form1->Chess->WhiteOnTop();
    QTest::keyClick(Form1, Qt::Key_R, Qt::ControlModifier);
    EXPECT_NE(Form1->Chess->WhiteOnTop(), first);
    QTest::keyClick(Form1, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Form1->Chess->WhiteOnTop(), first) << "Ctrl+R twice: the first orientation";

    // Has to exist before Ctrl+O. The key click blocks in the file dialog until the timer in
    // BoxAnswerer rejects it.
    BoxAnswerer cancel; // the open command's file dialog
    QSignalSpy open(Form1->OpenaGame1, &QAction::triggered);
    QTest::keyClick(Form1, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(open.count(), 1) << "Ctrl+O opens, whatever the tool tip says";
}

TEST_F(MainWindowTest, AuxiliaryWindowsShowWithTicksAndHideWithout) {
    QAction* ticks[] = {Form1->MoveList2, Form1->Digital1, Form1->CapturedPieces1};
    QWidget* windows[] = {MoveList, Form6, Capture};
    Form1->OpenAll1->trigger();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(windows[i]->isVisible()) << i;
        EXPECT_TRUE(ticks[i]->isChecked()) << i;
    }
    Form1->CloseAll1->trigger();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(windows[i]->isVisible()) << i;
        EXPECT_FALSE(ticks[i]->isChecked()) << i;
    }

    // The toolbar's clock button, then the clock window closed by itself.
    QTest::mouseClick(Form1->ToolbarButton9712, Qt::LeftButton);
    EXPECT_TRUE(Form6->isVisible());
    EXPECT_TRUE(Form1->Digital1->isChecked());
    Form6->close();
    // Closed from the window itself, not by a command, so the tick can be right here only if the
    // main window learns of the closing.
    EXPECT_FALSE(Form1->Digital1->isChecked());
    Form1->Digital1->trigger();
    EXPECT_TRUE(Form1->Digital1->isChecked());

    QTest::mouseClick(Form1->ToolbarButton9711, Qt::LeftButton);
    EXPECT_TRUE(Form7->isVisible());
    EXPECT_TRUE(Form1->isVisible()) << "closing a window only hides it";
}

TEST_F(MainWindowTest, StoppedThinkingStartsAgainAndTheComputerStillMoves) {
    // A shallower search than the default 4 keeps the wait short.
    board->set_SearchDepth(3);
    // The computer plays black from the start, so white's move sets it thinking and the next line
    // interrupts that.
    ASSERT_TRUE(board->Move(E2, E4));
    Form1->Stopthinking1->trigger();
    QElapsedTimer timer;
    timer.start();
    // qWait keeps events running, so the finished search can make its move. The loop ends at 30
    // seconds, and the check below then reports the missing reply.
    while (board->WhiteToMove() == false && timer.elapsed() < 30000)
        QTest::qWait(10);
    EXPECT_TRUE(board->WhiteToMove()) << "the computer answered after all";
    // White's move and the reply, with nothing added by the interrupted search.
    EXPECT_EQ(MoveList->ListBox1->count(), 2);
}
