/*
 * Gets a hint by letting a private board play one move from the main game's position. Each showing
 * by the program runs FormShow, which copies the side to move, position and rights from the main
 * board and gives the computer that side. The move played comes back through OnLegalMove, and
 * ChessLegalMove puts its text in the memo. The main board is reached through a const pointer and
 * is not changed.
 */
#include "Unit9.h"

#include "ScreenCentre.h"
#include "TChessBoard.h"
#include "TLabel3D.h"
#include "Unit1.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>

TForm9::TForm9(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Βοήθεια"));
    setFixedSize(305, 341);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    Label1 = new TLabel3D(QStringLiteral("Το πρόγραμμα σας συμβουλεύει την κίνηση:"), this);
    Label1->adjustSize();
    Label1->move(12, 6);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(12, 24, 283, 21);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The memo is only 21 pixels high; a margin of 2 leaves 17 for a line of 12-pixel text.
    Memo1->document()->setDocumentMargin(2);
    QFont memoFont(QStringLiteral("Sans Serif"));
    memoFont.setStyleHint(QFont::SansSerif);
    memoFont.setPixelSize(12);
    memoFont.setBold(true);
    Memo1->setFont(memoFont);
    QPalette pal = Memo1->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Qt::white);
    Memo1->setPalette(pal);

    Chess = new TChessBoard(this);
    Chess->setGeometry(12, 54, 280, 280);
    // A hidden hint board handles window messages too; with a computer side
    // it would search for nobody. FormShow gives it its side.
    Chess->set_ComputerPlaysWhite(false);
    Chess->set_ComputerPlaysBlack(false);
    Chess->set_WhiteToMove(true);
    Chess->set_CastlingAllowed(AllCastleRights);
    Chess->set_DisplayCoords(West | North | East | South);
    Chess->set_SearchDepth(4);
    Chess->set_ResizeMaxSize(1000);
    Chess->set_SizeOfBorder(24);
    Chess->set_StandardSize(Size40);
    const QImage wooden(QStringLiteral(":/pieces/Wooden36.bmp"));
    // When the picture resource cannot be loaded the board is given no custom set instead of an
    // empty image.
    Chess->set_CustomPieceSet(wooden.isNull() ? nullptr : &wooden);
    Chess->set_SizeOfSquare(29);
    Chess->set_PosStr(InitialPosition);
    Chess->set_BorderColor(QColor(0, 128, 64));
    Chess->set_SquareColorDark(QColor(128, 64, 0));
    Chess->set_SquareColorLight(QColor(255, 255, 128));
    QFont coords(QStringLiteral("Sans Serif"));
    coords.setStyleHint(QFont::SansSerif);
    coords.setPixelSize(9);
    Chess->set_CoordFont(coords, Qt::white);
    Chess->set_ThinkingPriority(tpLower);
    // The lambda holds this window's pointer, which is sound because the board is its child and is
    // destroyed with it.
    Chess->OnLegalMove = [this](BoardModel* s, Square a, Square b) { ChessLegalMove(s, a, b); };
}

void TForm9::FormShow(QObject*) {
    Memo1->clear();
    // Without a main board there is nothing to copy: the memo stays empty and the hint board is
    // left as it was.
    if (!FMainBoard) return;
    const bool white = FMainBoard->WhiteToMove();
    // Exactly one side is the computer's. With black to move, white is false, so the engine gets
    // black only; after its move white is to play and no second move follows.
    Chess->set_ComputerPlaysWhite(white);
    Chess->set_ComputerPlaysBlack(!white);
    Memo1->clear();
    // A fresh record for every hint: the suggestions never fill it up, and
    // no earlier hint can be navigated back to.
    Chess->NewGame();
    Chess->set_PosStr(FMainBoard->Position());
    Chess->set_WhiteToMove(white);
    // The main game's rights, so that a castling or en-passant hint is one
    // the main game allows.
    Chess->set_CastlingAllowed(FMainBoard->CastlingAllowed());
    Chess->set_EnPassant(FMainBoard->EnPassant());
}

void TForm9::ChessLegalMove(BoardModel*, Square, Square) {
    // The list holds the moves made since NewGame in FormShow, and its last line is the hint.
    const std::vector<std::string> lines = Chess->GetMoveList();
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    Memo1->setPlainText(text.join(QLatin1Char('\n')));
    if (text.isEmpty()) return;
    Memo1->setPlainText(TForm1::MoveTextOfLine(text.last()));
}

void TForm9::showEvent(QShowEvent* event) {
    CentreOnScreenOnce(this, FPlaced);
    QWidget::showEvent(event);
    // A showing by the window system, such as restoring a minimised window, keeps the present hint
    // instead of asking for another.
    if (!event->spontaneous()) FormShow(this);
}
