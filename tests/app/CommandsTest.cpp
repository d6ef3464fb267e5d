// The main window's commands: which window or address each one opens, the
// two copy commands, printing to a PDF file read back, the screen capture,
// the tutorial pages and the shell's failure.
#include "tests/app/CommandsFixture.h"

#include "app/windows/AboutWindow.h"
#include "app/windows/BoardLookDialog.h"
#include "app/windows/HintWindow.h"
#include "app/windows/MailWindow.h"
#include "app/windows/MessageWindow.h"
#include "app/windows/MoveListWindow.h"
#include "app/windows/PauseWindow.h"
#include "app/windows/PlayersDialog.h"
#include "app/platform/ProgramFiles.h"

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

const QString NoBrowser =
    QStringLiteral("Δεν βρέθηκε εγκαταστημένο πρόγραμμα πρόσβασης στο Διαδίκτυο!");

// Runs a poppler tool on a file and returns what it prints.
QString Poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The toolbar's button for a command.
QToolButton* Button(QAction* action) {
    return qobject_cast<QToolButton*>(mainWindow->toolbar->widgetForAction(action));
}

} // namespace

using CommandTest = CommandsTest;

TEST_F(CommandTest, EachCommandShowsItsWindowNotModal) {
    const struct {
        const char* name;
        std::function<void()> run;
        QWidget* window;
    } rows[] = {
        {"players", [] { mainWindow->playersAction->trigger(); }, playersDialog},
        {"thinking time", [] { mainWindow->thinkingTimeAction->trigger(); }, playersDialog},
        {"players button", [] { Button(mainWindow->playersAction)->click(); }, playersDialog},
        {"board colours", [] { mainWindow->boardColoursAction->trigger(); }, boardLookDialog},
        {"piece set", [] { mainWindow->pieceSetAction->trigger(); }, boardLookDialog},
        {"hint", [] { mainWindow->hintAction->trigger(); }, hintWindow},
        {"hint button", [] { Button(mainWindow->hintAction)->click(); }, hintWindow},
        {"send by mail", [] { mainWindow->sendByMailAction->trigger(); }, mailWindow},
        {"mail button", [] { Button(mainWindow->sendByMailAction)->click(); }, mailWindow},
        {"about", [] { mainWindow->aboutAction->trigger(); }, aboutWindow},
        {"about button", [] { Button(mainWindow->aboutAction)->click(); }, aboutWindow},
        {"pause", [] { mainWindow->pauseAction->trigger(); }, pauseWindow},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 mailWindow, pauseWindow, hintWindow, aboutWindow, playersDialog, boardLookDialog})
            w->hide();
        row.run();
        EXPECT_TRUE(row.window->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(mainWindow->isHidden());
    }
    hintWindow->hintBoard->CancelThinking();
}

TEST_F(CommandTest, WebLinksAndTheMailProgramGoToTheShell) {
    const struct {
        std::function<void()> run;
        QString address;
    } rows[] = {
        {[] { mainWindow->webSiteAction->trigger(); },
         QString::fromUtf8(MainWindow::webAddresses[0])},
        {[] { mainWindow->nationalFederationAction->trigger(); },
         QString::fromUtf8(MainWindow::webAddresses[1])},
        {[] { mainWindow->chessTutorialAction->trigger(); },
         QString::fromUtf8(MainWindow::webAddresses[2])},
        {[] { mainWindow->internationalFederationAction->trigger(); },
         QString::fromUtf8(MainWindow::webAddresses[3])},
        {[] { mainWindow->chessSiteAction->trigger(); },
         QString::fromUtf8(MainWindow::webAddresses[4])},
        {[] { mainWindow->chessClubsAction->trigger(); },
         QString::fromUtf8(MainWindow::webAddresses[5])},
        {[] { mainWindow->chessLinksAction->trigger(); },
         QString::fromUtf8(MainWindow::webAddresses[6])},
        {[] { mainWindow->openMailProgramAction->trigger(); }, QStringLiteral("mailto:")},
        {[] { Button(mainWindow->openMailProgramAction)->click(); }, QStringLiteral("mailto:")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address.toStdString());
        opened.clear();
        row.run();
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
        ClearMessage();
        mainWindow->openWithShell(target);
        EXPECT_EQ(MessageText(), NoBrowser);
    }
}

TEST_F(CommandTest, APathWithBlanksGoesWholeAsAFileAddress) {
    const QString path = dir.filePath("Σκάκι με κενά/Help/King.html");
    mainWindow->openWithShell(path);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), path);
}

TEST_F(CommandTest, TutorialPagesOpenFromTheHelpFolderBesideTheProgram) {
    EXPECT_EQ(MainWindow::tutorialPagePath(QStringLiteral("King.html")),
              programDataDir() + QStringLiteral("/Help/King.html"));
    const QString help = programDataDir() + QStringLiteral("/Help");
    const bool hadHelp = QFileInfo(help).isDir();
    if (!hadHelp) {
        // Without the Help folder every page reports the shell's message.
        mainWindow->kingPageAction->trigger();
        EXPECT_EQ(MessageText(), NoBrowser);
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_TRUE(QDir().mkpath(help));
    }
    const struct {
        QAction* item;
        const char* page;
    } rows[] = {
        {mainWindow->kingPageAction, "King.html"},
        {mainWindow->queenPageAction, "Queen.html"},
        {mainWindow->bishopPageAction, "Bishop.html"},
        {mainWindow->knightPageAction, "Knight.html"},
        {mainWindow->rookPageAction, "Rook.html"},
        {mainWindow->pawnPageAction, "Pawn.html"},
        {mainWindow->guidePageAction, "Index.html"},
        {mainWindow->chessboardPageAction, "Chessboard.html"},
        {mainWindow->endgamesPageAction, "Endgames.html"},
    };
    QStringList made;
    for (const auto& row : rows) {
        const QString path = help + QLatin1Char('/') + QLatin1String(row.page);
        if (QFileInfo::exists(path)) continue;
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
    if (!hadHelp) QDir().rmdir(help);
}

TEST_F(CommandTest, CopyingPutsPlainTextOnTheClipboard) {
    play({{E2, E4}, {E7, E5}, {G1, F3}});
    mainWindow->copyPositionAction->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), board->Position());
    EXPECT_EQ(QGuiApplication::clipboard()->text().size(), 64);
    EXPECT_EQ(mainWindow->textBuffer->toPlainText().toStdString(), board->Position());

    mainWindow->copyMoveListAction->trigger();
    const QString text = QGuiApplication::clipboard()->text();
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
    QString target;
    int asked = 0;
    moveListWindow->setPrintConfirm([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return true;
    });

    // An empty list prints nothing and says so.
    mainWindow->printMoveListAction->trigger();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(MessageText(), QStringLiteral("O κατάλογος των κινήσεων είναι άδειος!"));

    play({{E2, E4}, {E7, E5}});
    target = listPdf;
    Button(mainWindow->printMoveListAction)->click();
    EXPECT_EQ(asked, 1);
    const QString text = Poppler(QStringLiteral("pdftotext"), {"-enc", "UTF-8", listPdf, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("E2-E4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("E7-E5"))) << text.toStdString();
    EXPECT_TRUE(Poppler(QStringLiteral("pdfinfo"), {listPdf}).contains(QStringLiteral("Kelvorn!")));

    target = boardPdf;
    mainWindow->printBoardAction->trigger();
    EXPECT_EQ(asked, 2);
    const QString info = Poppler(QStringLiteral("pdfinfo"), {boardPdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))))
        << info.toStdString();
    // One picture of the client area, at its own pixel size.
    const QStringList images = Poppler(QStringLiteral("pdfimages"), {"-list", boardPdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .mid(2);
    ASSERT_EQ(images.size(), 1) << info.toStdString();
    const QStringList cols = images[0].simplified().split(QLatin1Char(' '));
    ASSERT_GE(cols.size(), 5);
    EXPECT_EQ(cols[3].toInt(), mainWindow->clientRect().width());
    EXPECT_EQ(cols[4].toInt(), mainWindow->clientRect().height());

    // A refused print dialog prints nothing.
    moveListWindow->setPrintConfirm([&](QPrinter&) { return false; });
    QFile::remove(boardPdf);
    mainWindow->printBoardAction->trigger();
    EXPECT_FALSE(QFileInfo::exists(boardPdf));
}

TEST_F(CommandTest, PrinterSetupChoicesApplyToTheNextPrintJob) {
    bool chose = false;
    {
        ModalSteps steps;
        steps.On<QPageSetupDialog>([&](QPageSetupDialog* d) {
            for (QRadioButton* b : d->findChildren<QRadioButton*>())
                if (b->objectName() == QLatin1String("landscape")) {
                    b->click();
                    chose = true;
                }
            d->accept();
        });
        mainWindow->printerSetupAction->trigger();
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(steps.Titles, QStringList{QStringLiteral("Ρύθμιση εκτυπωτή")});
    }
    ASSERT_TRUE(chose);

    const QString pdf = dir.filePath("landscape.pdf");
    moveListWindow->setPrintConfirm([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    play({{E2, E4}});
    mainWindow->printMoveListAction->trigger();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"))
            .match(Poppler(QStringLiteral("pdfinfo"), {pdf}));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
}

TEST_F(CommandTest, ABoardPrintThatCannotStartSaysSo) {
    moveListWindow->setPrintConfirm([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("no such folder/board.pdf"));
        return true;
    });
    mainWindow->printBoardAction->trigger();
    EXPECT_EQ(MessageText(), QStringLiteral("Η εκτύπωση της σκακιέρας απέτυχε."));
}

TEST_F(CommandTest, TheScreenCaptureCoversTheWholeScreenAndReachesTheClipboard) {
    QGuiApplication::clipboard()->clear();
    mainWindow->captureScreenAction->trigger();
    const QScreen* s = mainWindow->screen();
    ASSERT_NE(s, nullptr);
    const QSize expected = s->geometry().size() * s->devicePixelRatio();
    EXPECT_EQ(mainWindow->screenCapture.size(), expected);
    const QImage pasted = QGuiApplication::clipboard()->image();
    EXPECT_EQ(pasted.size(), expected);
    EXPECT_TRUE(MessageText().isEmpty());
}
