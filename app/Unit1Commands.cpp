// The main window's commands on game files, the clipboard, printing, the
// settings dialogs, the hint, e-mail, pause and about windows, the tutorial
// pages, the web links and the mail program.
#include "Unit1.h"

#include "AppException.h"
#include "Forms.h"
#include "ProgramFiles.h"
#include "TChessBoard.h"
#include "TOpenDialog.h"
#include "TSaveDialog.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit8.h"
#include "Unit9.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QTextEdit>
#include <QUrl>

#include <stdexcept>

namespace {

// A game file holds one square per byte; whatever follows is never read.
constexpr qint64 GameFileSquares = 64;

const QString NoBrowser =
    QStringLiteral("Δεν βρέθηκε εγκαταστημένο πρόγραμμα πρόσβασης στο Διαδίκτυο!");

std::runtime_error Failure(const QString& text) {
    return std::runtime_error(text.toStdString());
}

} // namespace

void TForm1::CreateDialogs() {
    const QString filter = QStringLiteral("Αρχείο Σκακιού (*.gam)");
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->set_Title(QStringLiteral("'Ανοιγμα αρχείου"));
    OpenDialog1->set_Filter(filter);
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->set_Title(QStringLiteral("Σώσιμο αρχείου"));
    SaveDialog1->set_Filter(filter);
    SaveDialog1->set_DefaultExt(QStringLiteral("gam"));
}

void TForm1::ConnectCommandWindows() {
    if (Form8) Form8->set_Clocks(&Chr1, &Chr2, &WhiteClockRunning);
    if (Form9) Form9->set_MainBoard(Chess);
    if (Form11) Form11->set_Board(Chess);
    if (Form12) {
        Form12->set_Board(Chess);
        Form12->set_PieceSets(&SetChr32, &ImageCm36);
    }
}

// --- Game files ------------------------------------------------------------

bool TForm1::SaveGameTo(const QString& fileName) {
    try {
        RichEdit1->setPlainText(QString::fromStdString(Chess->Position()));
        // Written whole or not at all: a failed write leaves the old file.
        QSaveFile file(fileName);
        const QByteArray bytes = RichEdit1->toPlainText().toLatin1() + '\n';
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            throw Failure(QStringLiteral("Το αρχείο \"%1\" δεν ήταν δυνατό να σωθεί.")
                              .arg(QFileInfo(fileName).fileName()));
        return true;
    } catch (const std::exception& e) {
        ::AppException(this, e);
        return false;
    }
}

bool TForm1::OpenGameFrom(const QString& fileName) {
    try {
        QFile file(fileName);
        // A folder opens on some systems and reads as nothing; it is no game.
        if (QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
            throw Failure(QStringLiteral("Το αρχείο \"%1\" δεν ήταν δυνατό να ανοιχτεί.")
                              .arg(QFileInfo(fileName).fileName()));
        // Only the squares are read, so a huge file costs nothing.
        const QByteArray squares = file.read(GameFileSquares);
        if (squares.isEmpty() && file.error() != QFileDevice::NoError)
            throw Failure(QStringLiteral("Το αρχείο \"%1\" δεν ήταν δυνατό να διαβαστεί.")
                              .arg(QFileInfo(fileName).fileName()));
        RichEdit1->setPlainText(QString::fromLatin1(squares));
        NewGame1Click(this);
        // The bytes themselves, not the editor's text: the editor may turn a
        // line break or an odd byte into another number of characters, and
        // each byte is a square.
        Chess->set_PosStr(squares.toStdString());
        return true;
    } catch (const std::exception& e) {
        ::AppException(this, e);
        return false;
    }
}

void TForm1::SaveGame1Click(QObject*) {
    if (SaveDialog1->Execute()) SaveGameTo(SaveDialog1->FileName());
}

void TForm1::OpenaGame1Click(QObject*) {
    if (OpenDialog1->Execute()) OpenGameFrom(OpenDialog1->FileName());
}

// --- Clipboard, printing, screen capture ----------------------------------

void TForm1::CopyBoardPosition1Click(QObject*) {
    const QString position = QString::fromStdString(Chess->Position());
    RichEdit1->setPlainText(position);
    RichEdit1->selectAll();
    QGuiApplication::clipboard()->setText(position);
}

void TForm1::CopyMoveList1Click(QObject*) {
    if (MoveList) MoveList->CopyClick();
}

void TForm1::MoveList1Click(QObject*) {
    if (MoveList) MoveList->PrintClick();
}

void TForm1::Board1Click(QObject*) {
    if (!MoveList || !MoveList->ConfirmPrint()) return;
    const QPixmap picture = Client->grab();
    QPrinter& printer = MoveList->Printer();
    printer.setDocName(windowTitle());
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowMessageText(QStringLiteral("Η εκτύπωση της σκακιέρας απέτυχε."));
        return;
    }
    // About the size on paper that it has on screen.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const double screenDpi = s ? s->logicalDotsPerInchX() : 96.0;
    const double scale = printer.logicalDpiX() / (screenDpi > 0 ? screenDpi : 96.0);
    const QSizeF size = QSizeF(picture.deviceIndependentSize()) * scale;
    painter.drawPixmap(QRectF(QPointF(0, 0), size), picture, QRectF(picture.rect()));
    painter.end();
}

void TForm1::PrinterSetup1Click(QObject*) {
    if (!MoveList) return;
    // The move list's printer: every print job goes through it, so the
    // choices made here apply to the next one.
    QPageSetupDialog dialog(&MoveList->Printer(), this);
    dialog.setWindowTitle(QStringLiteral("Ρύθμιση εκτυπωτή"));
    dialog.exec();
}

void TForm1::CaptureScreen1Click(QObject*) {
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QPixmap shot = s ? s->grabWindow(0) : QPixmap();
    if (shot.isNull()) {
        ShowMessageText(QStringLiteral("Η αποτύπωση της οθόνης δεν ήταν δυνατή."));
        return;
    }
    Image3 = shot.toImage();
    QGuiApplication::clipboard()->setImage(Image3);
}

// --- Windows ---------------------------------------------------------------

void TForm1::Players1Click(QObject*) {
    ShowWindow(Form11, nullptr);
}

void TForm1::Difficulty1Click(QObject* Sender) {
    Players1Click(Sender);
}

void TForm1::ChangeBoard1Click(QObject*) {
    ShowWindow(Form12, nullptr);
}

void TForm1::ChangePieceSet1Click(QObject* Sender) {
    ChangeBoard1Click(Sender);
}

void TForm1::Hint1Click(QObject*) {
    if (!Form9) return;
    // Asked again while it is shown: a hint for the position now, not the
    // one it was shown for.
    if (Form9->isVisible()) Form9->FormShow(this);
    ShowWindow(Form9, nullptr);
}

void TForm1::Sendmovesto1Click(QObject*) {
    ShowWindow(Form2, nullptr);
}

void TForm1::AboutTamrisk1Click(QObject*) {
    ShowWindow(Form10, nullptr);
}

void TForm1::Pause1Click(QObject*) {
    if (!Form8) return;
    // Centred on the main window's outer rectangle; C++ division truncates
    // toward zero as the placement asks.
    const QRect outer = frameGeometry();
    const int left = (outer.width() - Form8->width()) / 2 + outer.left();
    const int top = (outer.height() - Form8->height()) / 2 + outer.top();
    Form8->move(left, top);
    Form8->show();
    Form8->raise();
    Form8->activateWindow();
    Form8->setFocus();
}

// --- Shell openings --------------------------------------------------------

void TForm1::OpenWithShell(const QString& target) {
    // A path goes as a file address, so blanks and other characters in it
    // stay part of the path.
    const bool isPath = target.startsWith(QLatin1Char('/'));
    const QUrl url = isPath ? QUrl::fromLocalFile(target) : QUrl(target, QUrl::StrictMode);
    bool opened = false;
    if (url.isValid()) {
        opened = FShellOpener ? FShellOpener(url) : QDesktopServices::openUrl(url);
    }
    if (!opened) ShowMessageText(NoBrowser);
}

QString TForm1::TutorialPagePath(const QString& page) {
    return ProgramDataDir() + QStringLiteral("/Help/") + page;
}

void TForm1::OpenTutorialPage(const QString& page) {
    const QString path = TutorialPagePath(page);
    // The desktop may accept a missing file and fail later, out of sight.
    if (!QFileInfo(path).isFile()) {
        ShowMessageText(NoBrowser);
        return;
    }
    OpenWithShell(path);
}

void TForm1::King1Click(QObject*) {
    OpenTutorialPage(QStringLiteral("King.html"));
}
void TForm1::Queen1Click(QObject*) {
    OpenTutorialPage(QStringLiteral("Queen.html"));
}
void TForm1::Bishop1Click(QObject*) {
    OpenTutorialPage(QStringLiteral("Bishop.html"));
}
void TForm1::Knight1Click(QObject*) {
    OpenTutorialPage(QStringLiteral("Knight.html"));
}
void TForm1::Rook1Click(QObject*) {
    OpenTutorialPage(QStringLiteral("Rook.html"));
}
void TForm1::Pawn1Click(QObject*) {
    OpenTutorialPage(QStringLiteral("Pawn.html"));
}
void TForm1::History1Click(QObject*) {
    OpenTutorialPage(QStringLiteral("Index.html"));
}
void TForm1::Chessboard1Click(QObject*) {
    OpenTutorialPage(QStringLiteral("Chessboard.html"));
}
void TForm1::Endgames1Click(QObject*) {
    OpenTutorialPage(QStringLiteral("Endgames.html"));
}

void TForm1::Readmoves1Click(QObject*) {
    OpenWithShell(QStringLiteral("mailto:"));
}

void TForm1::WebSite1Click(QObject*) {
    OpenWithShell(QString::fromUtf8(WebAddress[0]));
}
void TForm1::N1TheBasics1Click(QObject*) {
    OpenWithShell(QString::fromUtf8(WebAddress[1]));
}
void TForm1::N2ChessisFun1Click(QObject*) {
    OpenWithShell(QString::fromUtf8(WebAddress[2]));
}
void TForm1::N3InternetChessLibrary1Click(QObject*) {
    OpenWithShell(QString::fromUtf8(WebAddress[3]));
}
void TForm1::N4ChessPlanet1Click(QObject*) {
    OpenWithShell(QString::fromUtf8(WebAddress[4]));
}
void TForm1::N5WorldChessChampion1Click(QObject*) {
    OpenWithShell(QString::fromUtf8(WebAddress[5]));
}
void TForm1::MoreYahooChessLinks1Click(QObject*) {
    OpenWithShell(QString::fromUtf8(WebAddress[6]));
}
