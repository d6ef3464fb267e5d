#pragma once

#include "ChessTypes.h"

#include <QWidget>

class BoardModel;
class QPlainTextEdit;
class TChessBoard;
class TLabel3D;

// The hint window: a second board of its own takes the main game's position
// and lets its engine play the side to move once; that move is the hint.
class TForm9 : public QWidget {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);

    TLabel3D* Label1;
    QPlainTextEdit* Memo1; // the suggested move
    TChessBoard* Chess;    // the hint board

    // The game the hints are for; it is only read.
    void set_MainBoard(const BoardModel* board) { FMainBoard = board; }

    void FormShow(QObject* Sender);
    void ChessLegalMove(BoardModel* Sender, Square oldSq, Square newSq);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const BoardModel* FMainBoard = nullptr;
    bool FPlaced = false;
};
