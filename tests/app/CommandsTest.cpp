// The main window's commands: which window or address each one opens, the
// two copy commands, printing to a PDF file read back, the screen capture,
// the tutorial pages and the shell's failure.
#include "tests/app/CommandsFixture.h"

#include "app/platform/ProgramFiles.h"
#include "app/windows/AboutWindow.h"
#include "app/windows/BoardLookDialog.h"
#include "app/windows/HintWindow.h"
#include "app/windows/MailWindow.h"
#include "app/windows/MessageWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PauseWindow.h"
#include "app/windows/PlayersDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

using namespace skaki;

namespace {

// Runs the main window's commands as a user would, by menu action or toolbar button, and checks
// what comes out: a visible window, an address given to the recording shell, clipboard contents, a
// message or a PDF. Printing goes through a confirm callback that redirects the printer to a file
// in the temporary directory, and the file is then read back with the poppler tools. The fixture
// gives each test fresh windows, but the clipboard and the Help folder outlive a test, so the
// tests that use them clear or restore them.
const QString NoBrowser =
    QStringLiteral("Δεν βρέθηκε εγκαταστημένο πρόγραμμα πρόσβασης στο Διαδίκτυο!");

// Runs a poppler tool on a file and returns what it prints.
QString Poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    // False also when the tool could not be started, for instance because it is not installed. The
    // empty string returned then makes the caller's check for expected text fail.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The toolbar's button for a command (of the main window that owns it).
QToolButton* Button(QAction* action) {
    // Relies on the action having the main window as its parent, and on the command having a place
    // in the toolbar; widgetForAction gives null for an action that is not there.
    auto* main = qobject_cast<MainWindow*>(action->parent());
    return qobject_cast<QToolButton*>(main->toolbar()->widgetForAction(action));
}

} // namespace

using CommandTest = CommandsTest;

TEST_F(CommandTest, EachCommandShowsItsWindowNotModal) {
    const struct {
        const char* name;
        std::function<void()> run;
        QWidget* window;
    } rows[] = {
        {"players", [this] { program->mainWindow()->action(Command::Players)->trigger(); },
         program->playersDialog()},
        {"thinking time",
         [this] { program->mainWindow()->action(Command::ThinkingTime)->trigger(); },
         program->playersDialog()},
        {"players button",
         [this] { Button(program->mainWindow()->action(Command::Players))->click(); },
         program->playersDialog()},
        {"board colours",
         [this] { program->mainWindow()->action(Command::BoardColours)->trigger(); },
         program->boardLookDialog()},
        {"piece set", [this] { program->mainWindow()->action(Command::PieceSet)->trigger(); },
         program->boardLookDialog()},
        {"hint", [this] { program->mainWindow()->action(Command::Hint)->trigger(); },
         program->hintWindow()},
        {"hint button", [this] { Button(program->mainWindow()->action(Command::Hint))->click(); },
         program->hintWindow()},
        {"send by mail", [this] { program->mainWindow()->action(Command::SendByMail)->trigger(); },
         program->mailWindow()},
        {"mail button",
         [this] { Button(program->mainWindow()->action(Command::SendByMail))->click(); },
         program->mailWindow()},
        {"about", [this] { program->mainWindow()->action(Command::About)->trigger(); },
         program->aboutWindow()},
        {"about button", [this] { Button(program->mainWindow()->action(Command::About))->click(); },
         program->aboutWindow()},
        {"pause", [this] { program->mainWindow()->action(Command::Pause)->trigger(); },
         program->pauseWindow()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Several rows share a window, the players dialog alone serving three. Without hiding them
        // all first, a window left open by an earlier row would let the next one pass.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 program->mailWindow(), program->pauseWindow(), program->hintWindow(),
                 program->aboutWindow(), program->playersDialog(), program->boardLookDialog()})
            w->hide();
        row.run();
        EXPECT_TRUE(row.window->isVisible());
        // The window must be shown without blocking: a modal one would be reported here, and one
        // run by exec() would not even let trigger() return.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(program->mainWindow()->isHidden());
    }
    // Two rows have opened the hint window, so its board is told to stop before TearDown destroys
    // the windows.
    program->hintWindow()->hintBoard->CancelThinking();
}

TEST_F(CommandTest, WebLinksAndTheMailProgramGoToTheShell) {
    const struct {
        std::function<void()> run;
        QString address;
    } rows[] = {
        {[this] { program->mainWindow()->action(Command::WebSite)->trigger(); },
         QString::fromUtf8(MainWindow::webAddress(0))},
        {[this] { program->mainWindow()->action(Command::NationalFederation)->trigger(); },
         QString::fromUtf8(MainWindow::webAddress(1))},
        {[this] { program->mainWindow()->action(Command::ChessTutorial)->trigger(); },
         QString::fromUtf8(MainWindow::webAddress(2))},
        {[this] { program->mainWindow()->action(Command::InternationalFederation)->trigger(); },
         QString::fromUtf8(MainWindow::webAddress(3))},
        {[this] { program->mainWindow()->action(Command::ChessSite)->trigger(); },
         QString::fromUtf8(MainWindow::webAddress(4))},
        {[this] { program->mainWindow()->action(Command::ChessClubs)->trigger(); },
         QString::fromUtf8(MainWindow::webAddress(5))},
        {[this] { program->mainWindow()->action(Command::ChessLinks)->trigger(); },
         QString::fromUtf8(MainWindow::webAddress(6))},
        {[this] { program->mainWindow()->action(Command::OpenMailProgram)->trigger(); },
         QStringLiteral("mailto:")},
        {[this] { Button(program->mainWindow()->action(Command::OpenMailProgram))->click(); },
         QStringLiteral("mailto:")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address.toStdString());
        opened.clear();
        row.run();
        // Exactly one address per command, so a command that opened its target twice would fail as
        // well.
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].toString(), row.address);
        EXPECT_TRUE(MessageText().isEmpty());
    }
}

TEST_F(CommandTest, AShellThatFailsGivesTheSameMessageForEveryKindOfTarget) {
    shellWorks = false;
    for (const QString& target : {QStringLiteral("mailto:"), QStringLiteral("https://x.invalid/"),
                                  dir.filePath("page.html")}) {
        SCOPED_TRACE(target.toStdString());
        // Cleared for each target, so that the message read below comes from this attempt and not
        // from the one before.
        ClearMessage();
        program->mainWindow()->openWithShell(target);
        EXPECT_EQ(MessageText(), NoBrowser);
    }
}

TEST_F(CommandTest, APathWithBlanksGoesWholeAsAFileAddress) {
    const QString path = dir.filePath("Σκάκι με κενά/Help/King.html");
    // No file exists at this path, yet the address still goes to the shell: openWithShell does not
    // stop at a missing file. Blanks and Greek letters must survive the way into a QUrl and back.
    program->mainWindow()->openWithShell(path);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), path);
}

TEST_F(CommandTest, TutorialPagesOpenFromTheHelpFolderBesideTheProgram) {
    EXPECT_EQ(MainWindow::tutorialPagePath(QStringLiteral("King.html")),
              programDataDir() + QStringLiteral("/Help/King.html"));
    const QString help = programDataDir() + QStringLiteral("/Help");
    // Remembers whether the folder was there before the test, so that only a folder made here is
    // removed at the end.
    const bool hadHelp = QFileInfo(help).isDir();
    if (!hadHelp) {
        // Without the Help folder every page reports the shell's message.
        program->mainWindow()->action(Command::KingPage)->trigger();
        EXPECT_EQ(MessageText(), NoBrowser);
        // The page commands notice the missing folder themselves: the message appears although the
        // shell was not called and would have reported success.
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_TRUE(QDir().mkpath(help));
    }
    const struct {
        QAction* item;
        const char* page;
    } rows[] = {
        {program->mainWindow()->action(Command::KingPage), "King.html"},
        {program->mainWindow()->action(Command::QueenPage), "Queen.html"},
        {program->mainWindow()->action(Command::BishopPage), "Bishop.html"},
        {program->mainWindow()->action(Command::KnightPage), "Knight.html"},
        {program->mainWindow()->action(Command::RookPage), "Rook.html"},
        {program->mainWindow()->action(Command::PawnPage), "Pawn.html"},
        {program->mainWindow()->action(Command::GuidePage), "Index.html"},
        {program->mainWindow()->action(Command::ChessboardPage), "Chessboard.html"},
        {program->mainWindow()->action(Command::EndgamesPage), "Endgames.html"},
    };
    // Holds only the pages created here; those already in the folder are neither written nor
    // deleted.
    QStringList made;
    for (const auto& row : rows) {
        const QString path = help + QLatin1Char('/') + QLatin1String(row.page);
        // Opening an existing page with WriteOnly would empty it, so it is skipped.
        if (QFileInfo::exists(path)) continue;
        // The file closes at the end of each round and stays empty; for this test it only has to
        // exist.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        made << path;
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        ClearMessage();
        opened.clear();
        row.item->trigger();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].toLocalFile(), help + QLatin1Char('/') + QLatin1String(row.page));
        EXPECT_TRUE(MessageText().isEmpty());
    }
    for (const QString& path : made)
        QFile::remove(path);
    // rmdir removes a folder only when it is empty, so the pages have to be deleted first.
    if (!hadHelp) QDir().rmdir(help);
}

TEST_F(CommandTest, CopyingPutsPlainTextOnTheClipboard) {
    play({{E2, E4}, {E7, E5}, {G1, F3}});
    program->mainWindow()->action(Command::CopyPosition)->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), board->Position());
    // One character for each of the 8 × 8 squares, with no line breaks or other fields.
    EXPECT_EQ(QGuiApplication::clipboard()->text().size(), 64);
    EXPECT_EQ(program->mainWindow()->textBuffer().toStdString(), board->Position());

    program->mainWindow()->action(Command::CopyMoveList)->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    // Built from the lines of the move list window, each ended by CR LF, the last one too. Three
    // half-moves therefore give three line ends, as counted below.
    QString expected;
    for (const QString& line : MoveListLines())
        expected += line + QStringLiteral("\r\n");
    EXPECT_EQ(text, expected);
    for (const char* move : {"E2-E4\r\n", "E7-E5\r\n", "G1-F3\r\n"})
        EXPECT_TRUE(text.contains(QLatin1String(move))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 3);
}

TEST_F(CommandTest, TheMoveListPrintsAsTextAndTheBoardAsAPicture) {
    const QString listPdf = dir.filePath("list.pdf");
    const QString boardPdf = dir.filePath("board.pdf");
    // Captured by reference, so one callback serves both print jobs: changing target redirects the
    // next one.
    QString target;
    int asked = 0;
    // Set on the move list window, yet used for the board as well, as the second count of asked
    // shows.
    program->moveListWindow()->setPrintConfirm([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return true;
    });

    // An empty list prints nothing and says so.
    program->mainWindow()->action(Command::PrintMoveList)->trigger();
    // The empty list is noticed before the confirm step, so the user is not asked about a printer
    // for nothing.
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(MessageText(), QStringLiteral("O κατάλογος των κινήσεων είναι άδειος!"));

    play({{E2, E4}, {E7, E5}});
    target = listPdf;
    Button(program->mainWindow()->action(Command::PrintMoveList))->click();
    EXPECT_EQ(asked, 1);
    // The final "-" makes pdftotext write to standard output, which is what Poppler returns.
    // Finding the moves there proves that they were printed as text and not as a picture.
    const QString text = Poppler(QStringLiteral("pdftotext"), {"-enc", "UTF-8", listPdf, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("E2-E4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("E7-E5"))) << text.toStdString();
    // pdfinfo prints the document's properties and not its contents, so this checks the title
    // given to the print job.
    EXPECT_TRUE(Poppler(QStringLiteral("pdfinfo"), {listPdf}).contains(QStringLiteral("Kelvorn!")));

    target = boardPdf;
    program->mainWindow()->action(Command::PrintBoard)->trigger();
    EXPECT_EQ(asked, 2);
    const QString info = Poppler(QStringLiteral("pdfinfo"), {boardPdf});
    // The word boundary keeps a count such as 10 or 12 from passing as 1.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))))
        << info.toStdString();
    // One picture of the client area, at its own pixel size.
    const QStringList images = Poppler(QStringLiteral("pdfimages"), {"-list", boardPdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .mid(2);
    // The listing begins with two heading lines, dropped by mid(2) above; each line left stands
    // for one image.
    ASSERT_EQ(images.size(), 1) << info.toStdString();
    // The columns are page, number, type, width and height, so 3 and 4 hold the size in pixels.
    // simplified() first reduces the padding to single blanks, as split would otherwise yield
    // empty columns.
    const QStringList cols = images[0].simplified().split(QLatin1Char(' '));
    ASSERT_GE(cols.size(), 5);
    EXPECT_EQ(cols[3].toInt(), program->mainWindow()->clientRect().width());
    EXPECT_EQ(cols[4].toInt(), program->mainWindow()->clientRect().height());

    // A refused print dialog prints nothing.
    program->moveListWindow()->setPrintConfirm([&](QPrinter&) { return false; });
    // The earlier job left this file behind; unless it is removed, the check below could not tell
    // a refused job from a printed one.
    QFile::remove(boardPdf);
    program->mainWindow()->action(Command::PrintBoard)->trigger();
    EXPECT_FALSE(QFileInfo::exists(boardPdf));
}

TEST_F(CommandTest, PrinterSetupChoicesApplyToTheNextPrintJob) {
    bool chose = false;
    {
        // Has to exist before the command is triggered, since trigger() does not return until the
        // dialog is closed. The block ends its timer before the printing starts.
        ModalSteps steps;
        steps.On<QPageSetupDialog>([&](QPageSetupDialog* d) {
            // The button is found by its object name, which does not depend on the language of the
            // dialog.
            for (QRadioButton* b : d->findChildren<QRadioButton*>())
                if (b->objectName() == QLatin1String("landscape")) {
                    b->click();
                    chose = true;
                }
            d->accept();
        });
        program->mainWindow()->action(Command::PrinterSetup)->trigger();
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(steps.Titles, QStringList{QStringLiteral("Ρύθμιση εκτυπωτή")});
    }
    // If the dialog had no such button, the page check below would say nothing about the choice,
    // so the test stops here.
    ASSERT_TRUE(chose);

    const QString pdf = dir.filePath("landscape.pdf");
    program->moveListWindow()->setPrintConfirm([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    // A move is needed because an empty list is never sent to the printer.
    play({{E2, E4}});
    program->mainWindow()->action(Command::PrintMoveList)->trigger();
    // A line such as "Page size: 842 x 595 pts" gives the captures 842 and 595. Width above height
    // means that the orientation chosen in the dialog reached a printer set up later for another
    // job.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"))
            .match(Poppler(QStringLiteral("pdfinfo"), {pdf}));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
}

TEST_F(CommandTest, ABoardPrintThatCannotStartSaysSo) {
    program->moveListWindow()->setPrintConfirm([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The folder does not exist, so the PDF file cannot be created and printing fails at its
        // start, after the user has already confirmed.
        printer.setOutputFileName(dir.filePath("no such folder/board.pdf"));
        return true;
    });
    program->mainWindow()->action(Command::PrintBoard)->trigger();
    EXPECT_EQ(MessageText(), QStringLiteral("Η εκτύπωση της σκακιέρας απέτυχε."));
}

TEST_F(CommandTest, TheScreenCaptureCoversTheWholeScreenAndReachesTheClipboard) {
    // Emptied first, so that an image found afterwards can only come from this capture.
    QGuiApplication::clipboard()->clear();
    program->mainWindow()->action(Command::CaptureScreen)->trigger();
    const QScreen* s = program->mainWindow()->screen();
    ASSERT_NE(s, nullptr);
    // Screen geometry is in device-independent pixels, while the capture has real ones: a 1280 ×
    // 720 screen at ratio 2 must give 2560 × 1440.
    const QSize expected = s->geometry().size() * s->devicePixelRatio();
    EXPECT_EQ(program->mainWindow()->screenCapture().size(), expected);
    const QImage pasted = QGuiApplication::clipboard()->image();
    EXPECT_EQ(pasted.size(), expected);
    EXPECT_TRUE(MessageText().isEmpty());
}
