// The main window's commands that drive the board and the auxiliary windows,
// and the toolbar buttons, each running the command of its menu item.
#include "Unit1.h"

#include "Forms.h"
#include "TChessBoard.h"
#include "Unit3.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

#include <QAction>
#include <QCoreApplication>

void TForm1::Quit1Click(QObject*) {
    QCoreApplication::quit();
}

void TForm1::ReverseBoard1Click(QObject*) {
    Chess->set_WhiteOnTop(!Chess->WhiteOnTop());
}

// The board restarts the search by itself when the computer is still to move.
void TForm1::Stopthinking1Click(QObject*) {
    Chess->CancelThinking();
}

void TForm1::LastMove1Click(QObject*) {
    if (MoveList) MoveList->BackClick();
}

void TForm1::AllMoves1Click(QObject*) {
    if (MoveList) MoveList->AllBackClick();
}

void TForm1::NextMove1Click(QObject*) {
    if (MoveList) MoveList->ForwardClick();
}

void TForm1::AllMoves2Click(QObject*) {
    if (MoveList) MoveList->AllForwardClick();
}

void TForm1::ShowWindow(QWidget* window, QAction* tick) {
    if (!window) return;
    window->show();
    window->raise();
    window->activateWindow();
    if (tick) tick->setChecked(true);
}

void TForm1::Sounds1Click(QObject*) {
    ShowWindow(Form7, nullptr);
}

void TForm1::MoveList2Click(QObject*) {
    ShowWindow(MoveList, MoveList2);
}

void TForm1::Digital1Click(QObject*) {
    ShowWindow(Form6, Digital1);
}

void TForm1::CapturedPieces1Click(QObject*) {
    ShowWindow(Capture, CapturedPieces1);
}

void TForm1::OpenAll1Click(QObject* Sender) {
    MoveList2Click(Sender);
    Digital1Click(Sender);
    CapturedPieces1Click(Sender);
}

void TForm1::CloseAll1Click(QObject*) {
    // Their close handlers remove the ticks; a window that was never shown
    // gets no close event, so the ticks are cleared here as well.
    const std::pair<QWidget*, QAction*> windows[] = {
        {MoveList, MoveList2}, {Form6, Digital1}, {Capture, CapturedPieces1}};
    for (const auto& [window, tick] : windows) {
        if (window) window->close();
        tick->setChecked(false);
    }
}

void TForm1::ToolbarButton972Click(QObject* Sender) {
    NewGame1Click(Sender);
}
void TForm1::ToolbarButton973Click(QObject* Sender) {
    OpenaGame1Click(Sender);
}
void TForm1::ToolbarButton971Click(QObject* Sender) {
    SaveGame1Click(Sender);
}
void TForm1::ToolbarButton974Click(QObject* Sender) {
    MoveList1Click(Sender);
}
void TForm1::ToolbarButton975Click(QObject* Sender) {
    LastMove1Click(Sender);
}
void TForm1::ToolbarButton976Click(QObject* Sender) {
    Stopthinking1Click(Sender);
}
void TForm1::ToolbarButton977Click(QObject* Sender) {
    NextMove1Click(Sender);
}
void TForm1::ToolbarButton978Click(QObject* Sender) {
    Sendmovesto1Click(Sender);
}
void TForm1::ToolbarButton979Click(QObject* Sender) {
    Readmoves1Click(Sender);
}
void TForm1::ToolbarButton9715Click(QObject* Sender) {
    Hint1Click(Sender);
}
void TForm1::ToolbarButton9710Click(QObject* Sender) {
    Players1Click(Sender);
}
void TForm1::ToolbarButton9711Click(QObject* Sender) {
    Sounds1Click(Sender);
}
void TForm1::ToolbarButton9714Click(QObject* Sender) {
    MoveList2Click(Sender);
}
void TForm1::ToolbarButton9712Click(QObject* Sender) {
    Digital1Click(Sender);
}
void TForm1::ToolbarButton9713Click(QObject* Sender) {
    CapturedPieces1Click(Sender);
}
void TForm1::ToolbarButton9716Click(QObject* Sender) {
    AboutTamrisk1Click(Sender);
}
