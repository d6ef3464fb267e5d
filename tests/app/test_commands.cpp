// The main window's commands: which window or address each one opens, the
// two copy commands, printing to a PDF file read back, the screen capture,
// the tutorial pages and the shell's failure.
#include "test_commands_fixture.h"

#include "ProgramFiles.h"
#include "TToolbarButton97.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit8.h"
#include "Unit9.h"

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

namespace {

// The text Form4 should hold when a target can't be opened. It is compared whole, so a change of
// wording in the program needs the same change here.
const QString NoBrowser =
    QStringLiteral("Δεν βρέθηκε εγκαταστημένο πρόγραμμα πρόσβασης στο Διαδίκτυο!");

// Runs a poppler tool on a file and returns what it prints.
QString Poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    // waitForFinished also returns false when the tool can't be started, so a missing tool and one
    // that runs past 20 seconds both give an empty string, and the callers' text checks then fail.
    // The process is killed and waited for first, because a QProcess shouldn't be destroyed while
    // its program runs.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished(2000);
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

using CommandTest = CommandsTest;

TEST_F(CommandTest, EachCommandShowsItsWindowNotModal) {
    const struct {
        const char* name;
        std::function<void()> run;
        QWidget* window;
    } rows[] = {
        {"Players1", [] { Form1->Players1->trigger(); }, Form11},
        {"Difficulty1", [] { Form1->Difficulty1->trigger(); }, Form11},
        {"ToolbarButton9710", [] { Form1->ToolbarButton9710->click(); }, Form11},
        {"ChangeBoard1", [] { Form1->ChangeBoard1->trigger(); }, Form12},
        {"ChangePieceSet1", [] { Form1->ChangePieceSet1->trigger(); }, Form12},
        {"Hint1", [] { Form1->Hint1->trigger(); }, Form9},
        {"ToolbarButton9715", [] { Form1->ToolbarButton9715->click(); }, Form9},
        {"Sendmovesto1", [] { Form1->Sendmovesto1->trigger(); }, Form2},
        {"ToolbarButton978", [] { Form1->ToolbarButton978->click(); }, Form2},
        {"AboutTamrisk1", [] { Form1->AboutTamrisk1->trigger(); }, Form10},
        {"ToolbarButton9716", [] { Form1->ToolbarButton9716->click(); }, Form10},
        {"Pause1", [] { Form1->Pause1->trigger(); }, Form8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // All six windows are hidden before the command runs. Otherwise Form11, left open by
        // Players1, would let the Difficulty1 row pass without doing anything.
        for (QWidget* w :
             std::initializer_list<QWidget*>{Form2, Form8, Form9, Form10, Form11, Form12})
            w->hide();
        row.run();
        EXPECT_TRUE(row.window->isVisible());
        // Not modal means that the command has returned with the window still up, nothing blocks
        // input to the main window, and Form1 hasn't been hidden in exchange.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(Form1->isHidden());
    }
    // Hint1 and ToolbarButton9715 set the hint board searching. Stop it here so that no search is
    // left running when TearDown destroys the windows.
    Form9->Chess->CancelThinking();
}

// The opener installed in SetUp stores the address in opened, so no browser or mail program
// starts. Web rows are compared with TForm1::WebAddress by index, which ties the order of that
// array to the menu items.
TEST_F(CommandTest, WebLinksAndTheMailProgramGoToTheShell) {
    const struct {
        std::function<void()> run;
        QString address;
    } rows[] = {
        {[] { Form1->WebSite1->trigger(); }, QString::fromUtf8(TForm1::WebAddress[0])},
        {[] { Form1->N1TheBasics1->trigger(); }, QString::fromUtf8(TForm1::WebAddress[1])},
        {[] { Form1->N2ChessisFun1->trigger(); }, QString::fromUtf8(TForm1::WebAddress[2])},
        {[] { Form1->N3InternetChessLibrary1->trigger(); },
         QString::fromUtf8(TForm1::WebAddress[3])},
        {[] { Form1->N4ChessPlanet1->trigger(); }, QString::fromUtf8(TForm1::WebAddress[4])},
        {[] { Form1->N5WorldChessChampion1->trigger(); }, QString::fromUtf8(TForm1::WebAddress[5])},
        {[] { Form1->MoreYahooChessLinks1->trigger(); }, QString::fromUtf8(TForm1::WebAddress[6])},
        {[] { Form1->Readmoves1->trigger(); }, QStringLiteral("mailto:")},
        {[] { Form1->ToolbarButton979->click(); }, QStringLiteral("mailto:")},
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
        Form1->OpenWithShell(target);
        EXPECT_EQ(MessageText(), NoBrowser);
    }
}

TEST_F(CommandTest, APathWithBlanksGoesWholeAsAFileAddress) {
    // The file isn't created. OpenWithShell is expected to hand a path on without looking for it,
    // whereas King1 without its page, in the next test, must not reach the opener.
    const QString path = dir.filePath("Σκάκι με κενά/Help/King.html");
    Form1->OpenWithShell(path);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].isLocalFile());
    // Blanks and Greek letters may be percent-encoded inside the URL, so the check goes back
    // through toLocalFile, which must give the path unchanged and not cut at the first blank.
    EXPECT_EQ(opened[0].toLocalFile(), path);
}

TEST_F(CommandTest, TutorialPagesOpenFromTheHelpFolderBesideTheProgram) {
    EXPECT_EQ(TForm1::TutorialPagePath(QStringLiteral("King.html")),
              ProgramDataDir() + QStringLiteral("/Help/King.html"));
    const QString help = ProgramDataDir() + QStringLiteral("/Help");
    // The pages live in the program's own data folder, not in the temporary one. Remember whether
    // Help was there, so the end of the test removes no more than the test added.
    const bool hadHelp = QFileInfo(help).isDir();
    if (!hadHelp) {
        // Without the Help folder every page reports the shell's message.
        Form1->King1->trigger();
        EXPECT_EQ(MessageText(), NoBrowser);
        EXPECT_TRUE(opened.isEmpty());
        ASSERT_TRUE(QDir().mkpath(help));
    }
    const struct {
        QAction* item;
        const char* page;
    } rows[] = {
        {Form1->King1, "King.html"},         {Form1->Queen1, "Queen.html"},
        {Form1->Bishop1, "Bishop.html"},     {Form1->Knight1, "Knight.html"},
        {Form1->Rook1, "Rook.html"},         {Form1->Pawn1, "Pawn.html"},
        {Form1->History1, "Index.html"},     {Form1->Chessboard1, "Chessboard.html"},
        {Form1->Endgames1, "Endgames.html"},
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
    // rmdir removes an empty folder and nothing else, so the pages have to be deleted before it.
    if (!hadHelp) QDir().rmdir(help);
}

TEST_F(CommandTest, CopyingPutsPlainTextOnTheClipboard) {
    Play({{E2, E4}, {E7, E5}, {G1, F3}});
    Form1->CopyBoardPosition1->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), board->Position());
    // One character for each square, blanks for the empty ones and no line breaks: 8 x 8 = 64.
    EXPECT_EQ(QGuiApplication::clipboard()->text().size(), 64);
    EXPECT_EQ(Form1->RichEdit1->toPlainText().toStdString(), board->Position());

    Form1->CopyMoveList1->trigger();
    const QString text = QGuiApplication::clipboard()->text();
    QString expected;
    for (const QString& line : MoveListLines())
        expected += line + QStringLiteral("\r\n");
    EXPECT_EQ(text, expected);
    for (const char* move : {"E2-E4\r\n", "E7-E5\r\n", "G1-F3\r\n"})
        EXPECT_TRUE(text.contains(QLatin1String(move))) << text.toStdString();
    // Three half-moves give three lines and the last one ends in CR LF too, so there is no
    // heading, blank line or missing final break.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 3);
}

TEST_F(CommandTest, TheMoveListPrintsAsTextAndTheBoardAsAPicture) {
    const QString listPdf = dir.filePath("list.pdf");
    const QString boardPdf = dir.filePath("board.pdf");
    // Captured by reference, so one callback serves both jobs. It has to be set before the command
    // that prints.
    QString target;
    int asked = 0;
    MoveList->set_PrintConfirm([&](QPrinter& printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return true;
    });

    // An empty list prints nothing and says so.
    Form1->MoveList1->trigger();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(MessageText(), QStringLiteral("O κατάλογος των κινήσεων είναι άδειος!"));

    Play({{E2, E4}, {E7, E5}});
    target = listPdf;
    Form1->ToolbarButton974->click();
    EXPECT_EQ(asked, 1);
    const QString text = Poppler(QStringLiteral("pdftotext"), {"-enc", "UTF-8", listPdf, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("E2-E4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("E7-E5"))) << text.toStdString();
    EXPECT_TRUE(Poppler(QStringLiteral("pdfinfo"), {listPdf}).contains(QStringLiteral("Kelvorn!")));

    target = boardPdf;
    Form1->Board1->trigger();
    EXPECT_EQ(asked, 2);
    const QString info = Poppler(QStringLiteral("pdfinfo"), {boardPdf});
    // The word boundary keeps a count such as 10 or 12 from matching the 1.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))))
        << info.toStdString();
    // One picture of the client area, at its own pixel size.
    const QStringList images = Poppler(QStringLiteral("pdfimages"), {"-list", boardPdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .mid(2);
    // pdfimages prints two heading lines, which mid(2) dropped, so what remains is one row for an
    // image.
    ASSERT_EQ(images.size(), 1) << info.toStdString();
    const QStringList cols = images[0].simplified().split(QLatin1Char(' '));
    ASSERT_GE(cols.size(), 5);
    // Columns are page, number, type, width and height: a row starting "1 0 image 653 407" gives
    // 653 and 407.
    EXPECT_EQ(cols[3].toInt(), Form1->Client->width());
    EXPECT_EQ(cols[4].toInt(), Form1->Client->height());

    // A refused print dialog prints nothing.
    MoveList->set_PrintConfirm([&](QPrinter&) { return false; });
    // The file from the accepted job must go first, or it would be taken for output of the refused
    // one.
    QFile::remove(boardPdf);
    Form1->Board1->trigger();
    EXPECT_FALSE(QFileInfo::exists(boardPdf));
}

TEST_F(CommandTest, PrinterSetupChoicesApplyToTheNextPrintJob) {
    bool chose = false;
    {
        // The trigger below blocks in the dialog's own event loop, so the step has to be queued
        // beforehand. The timer in ModalSteps runs it from inside that loop.
        ModalSteps steps;
        steps.On<QPageSetupDialog>([&](QPageSetupDialog* d) {
            for (QRadioButton* b : d->findChildren<QRadioButton*>())
                if (b->objectName() == QLatin1String("landscape")) {
                    b->click();
                    chose = true;
                }
            d->accept();
        });
        Form1->PrinterSetup1->trigger();
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(steps.Titles, QStringList{QStringLiteral("Ρύθμιση εκτυπωτή")});
    }
    // chose stays false if the dialog has no button named landscape. Stopping here keeps that
    // apart from a choice that was made but not kept.
    ASSERT_TRUE(chose);

    const QString pdf = dir.filePath("landscape.pdf");
    // This callback leaves the orientation alone, so a landscape page can come from nowhere but
    // the setup dialog.
    MoveList->set_PrintConfirm([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    Play({{E2, E4}});
    Form1->MoveList1->trigger();
    // pdfinfo gives the width first: "Page size: 842 x 595 pts" is an A4 sheet on its side, and
    // 842 > 595.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"))
            .match(Poppler(QStringLiteral("pdfinfo"), {pdf}));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
}

TEST_F(CommandTest, ABoardPrintThatCannotStartSaysSo) {
    MoveList->set_PrintConfirm([&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The callback agrees to print but names a folder that doesn't exist, so the failure comes
        // from starting the job, not from a refusal.
        printer.setOutputFileName(dir.filePath("no such folder/board.pdf"));
        return true;
    });
    Form1->Board1->trigger();
    EXPECT_EQ(MessageText(), QStringLiteral("Η εκτύπωση της σκακιέρας απέτυχε."));
}

TEST_F(CommandTest, TheScreenCaptureCoversTheWholeScreenAndReachesTheClipboard) {
    QGuiApplication::clipboard()->clear();
    Form1->CaptureScreen1->trigger();
    const QScreen* s = Form1->screen();
    ASSERT_NE(s, nullptr);
    // geometry() is in logical pixels and the capture in device pixels: 1920 x 1080 at a ratio of
    // 2 is 3840 x 2160.
    const QSize expected = s->geometry().size() * s->devicePixelRatio();
    EXPECT_EQ(Form1->Image3.size(), expected);
    const QImage pasted = QGuiApplication::clipboard()->image();
    EXPECT_EQ(pasted.size(), expected);
    EXPECT_TRUE(MessageText().isEmpty());
}
