// The main window's answers to the board's events: the move list, the clock
// hand-over, the spoken move, the captured pieces and the end-of-game
// questions; and the new game they may lead to.
#include "Unit1.h"

#include "Forms.h"
#include "TChessBoard.h"
#include "TFriendlyStatusBar.h"
#include "TSoundPlayer.h"
#include "Unit3.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

// Keeps the move list, the two clocks, the captured pieces and the sounds in step with the board's
// events. A legal move reloads the list before it switches the clocks and speaks, because the
// spoken text is read back from the list's last row. Chr1, Chr2 and WhiteClockRunning are shared
// by the move handler, the new game and the timer, and the flag must tell which clock the next
// move stops. The events that end a game meet in AskForNewGame, which starts afresh or stops both
// clocks.
QString TForm1::PieceName(char piece) {
    switch (piece) {
    case 'P':
    case 'p':
        return QStringLiteral("Στρατιώτης");
    case 'B':
    case 'b':
        return QStringLiteral("Αξιωματικός");
    case 'R':
    case 'r':
        return QStringLiteral("Πύργος");
    case 'Q':
    case 'q':
        return QStringLiteral("Βασίλισσα");
    case 'N':
    case 'n':
        return QStringLiteral("'Αλογο");
    default:
        return QString(QLatin1Char(piece));
    }
}

// Leaves just the move: "12. Nf3" loses everything up to the blank after the point and gives
// "Nf3", and a line indented by 14 blanks loses the indent. Text that begins with a letter is kept
// as it is.
QString TForm1::MoveTextOfLine(const QString& line) {
    QString text = line;
    static const QString blackIndent(14, QLatin1Char(' '));
    if (text.startsWith(blackIndent)) text.remove(0, blackIndent.size());
    if (!text.isEmpty() && !text.at(0).isLetter()) {
        // The move number, its point and the blank after it.
        const qsizetype point = text.indexOf(QStringLiteral(". "));
        if (point >= 0) text.remove(0, point + 2);
    }
    return text;
}

void TForm1::RefreshMoveList() {
    if (MoveList) MoveList->SetLines(Chess->GetMoveList());
}

bool TForm1::SoundsOn() const {
    return Form7 && Form7->Pron->isChecked();
}

void TForm1::PlaySound(const QString& fileName) {
    if (!SoundsOn()) return;
    SoundPlayer()->Play(fileName);
}

// The hand-over goes by WhiteClockRunning, not by the piece moved, so this must run exactly once a
// move.
void TForm1::ChessLegalMove(BoardModel*, Square, Square) {
    RefreshMoveList();
    if (WhiteClockRunning) {
        WhiteClockRunning = false;
        Chr1.Stop();
        Chr2.Start();
    } else {
        WhiteClockRunning = true;
        Chr2.Stop();
        Chr1.Start();
    }
    // An empty list has no last row: item(-1) would give null, and text() would be called on it.
    if (!SoundsOn() || !MoveList || MoveList->ListBox1->count() == 0) return;
    const QString line = MoveList->ListBox1->item(MoveList->ListBox1->count() - 1)->text();
    // One file a character: "Nf3" asks for N.wav, f.wav and 3.wav in turn.
    for (QChar c : MoveTextOfLine(line))
        PlaySound(QString(c) + QStringLiteral(".wav"));
}

void TForm1::ChessCapture(BoardModel*, Square, Square, char CapturedPiece) {
    if (!Capture) return;
    // A capital letter is a white piece, so 'N' counts as white and 'n' as black.
    const bool white = CapturedPiece >= 'A' && CapturedPiece <= 'Z';
    Capture->AddPiece(white, PieceName(CapturedPiece));
}

void TForm1::ChessCastle(BoardModel*, Square, Square newSq) {
    // Board squares, so the board's orientation plays no part.
    PlaySound(newSq == G1 || newSq == G8 ? QStringLiteral("Oo.wav") : QStringLiteral("Ooo.wav"));
}

void TForm1::ChessCheck(BoardModel*, Square, Square) {
    PlaySound(QStringLiteral("check.wav"));
}

void TForm1::ChessMate(BoardModel*, Square, Square) {
    PlaySound(QStringLiteral("Mate.wav"));
    AskForNewGame(QStringLiteral("Ματ! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"));
}

void TForm1::ChessStaleMate(BoardModel*, Square, Square) {
    PlaySound(QStringLiteral("Stale.wav"));
    AskForNewGame(QStringLiteral("Ισοπαλία! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"));
}

void TForm1::ChessThreefoldPosition(BoardModel*) {
    AskForNewGame(QStringLiteral("Η ίδια κίνηση επαναλήφθηκε τρεις φορές. Το παιχνίδι λήγει "
                                 "ισοπαλία. Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"));
}

void TForm1::ChessOnlyTwoKingsLeft(BoardModel*) {
    AskForNewGame(
        QStringLiteral("'Eμειναν μόνο δύο βασιλιάδες. Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;"));
}

void TForm1::AskForNewGame(const QString& question) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Τέλος παιχνιδιού"), question,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ναι"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Όχι"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    // exec() waits here for the answer, and Esc counts as No, which keeps the finished position on
    // the board.
    if (box.exec() == QMessageBox::Yes) {
        NewGame1Click(this);
    } else {
        Chr1.Stop();
        Chr2.Stop();
    }
}

void TForm1::NewGame1Click(QObject*) {
    Chess->NewGame();
    Chess->set_ComputerPlaysBlack(true);
    Chess->set_ComputerPlaysWhite(false);
    if (MoveList) MoveList->SetLines({});
    if (Capture) Capture->Clear();
    // Both are reset before Chr1 starts, and the flag is set with it so that the first move hands
    // over to Chr2.
    Chr1.Reset();
    Chr2.Reset();
    WhiteClockRunning = true;
    Chr1.Start();
}

void TForm1::Timer1Timer(QObject*) {
    const QString white = TChronometer::TimeText(Chr1.Elapsed()).left(8);
    const QString black = TChronometer::TimeText(Chr2.Elapsed()).left(8);
    const QString room(7, QLatin1Char(' ')); // for the side's icon
    StatusBar1->set_PanelText(1, room + white);
    StatusBar1->set_PanelText(2, room + black);
    if (Form6) Form6->ShowTimes(white, black);
}
