// The main window's commands on game files, the clipboard, printing, the
// settings dialogs, the hint, e-mail, pause and about windows, the tutorial
// pages and the web links. Each is still empty: its window or operation is
// added here together with its body.
#include "Unit1.h"

void TForm1::CreateDialogs() {}

void TForm1::OpenaGame1Click(QObject*) {}
void TForm1::SaveGame1Click(QObject*) {}
void TForm1::MoveList1Click(QObject*) {}
void TForm1::Board1Click(QObject*) {}
void TForm1::PrinterSetup1Click(QObject*) {}

void TForm1::CopyMoveList1Click(QObject*) {}
void TForm1::CopyBoardPosition1Click(QObject*) {}
void TForm1::CaptureScreen1Click(QObject*) {}

void TForm1::Players1Click(QObject*) {}
void TForm1::Difficulty1Click(QObject*) {}
void TForm1::ChangeBoard1Click(QObject*) {}
void TForm1::ChangePieceSet1Click(QObject*) {}

void TForm1::Pause1Click(QObject*) {}

void TForm1::Hint1Click(QObject*) {}
void TForm1::King1Click(QObject*) {}
void TForm1::Queen1Click(QObject*) {}
void TForm1::Bishop1Click(QObject*) {}
void TForm1::Knight1Click(QObject*) {}
void TForm1::Rook1Click(QObject*) {}
void TForm1::Pawn1Click(QObject*) {}
void TForm1::History1Click(QObject*) {}
void TForm1::Chessboard1Click(QObject*) {}
void TForm1::Endgames1Click(QObject*) {}

void TForm1::Sendmovesto1Click(QObject*) {}
void TForm1::Readmoves1Click(QObject*) {}

void TForm1::AboutTamrisk1Click(QObject*) {}
void TForm1::WebSite1Click(QObject*) {}
void TForm1::N1TheBasics1Click(QObject*) {}
void TForm1::N2ChessisFun1Click(QObject*) {}
void TForm1::N3InternetChessLibrary1Click(QObject*) {}
void TForm1::N4ChessPlanet1Click(QObject*) {}
void TForm1::N5WorldChessChampion1Click(QObject*) {}
void TForm1::MoreYahooChessLinks1Click(QObject*) {}

void TForm1::OpenWithShell(const QString&) {}
