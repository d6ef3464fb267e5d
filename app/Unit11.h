#pragma once

#include <QDialog>

class BoardModel;
class QCheckBox;
class QFrame;
class QSlider;
class TButton3D;
class TLabel3D;

// The players and thinking-depth dialog: who plays which colour, which side
// is to move and how deep the computer searches on the main board.
class TForm11 : public QDialog {
    Q_OBJECT
public:
    explicit TForm11(QWidget* parent = nullptr);

    QFrame* Bevel1;
    QFrame* Bevel2;
    QCheckBox* CheckBox1; // the computer plays white
    QCheckBox* CheckBox2; // the computer plays black
    QCheckBox* CheckBox3; // white is to move
    TLabel3D* Label1;
    TLabel3D* Label2;
    TLabel3D* Label3;
    TLabel3D* Label4;   // heading of the slider
    TLabel3D* Label5;   // "Ελαχ."
    TLabel3D* Label6;   // "Μέγ."
    QSlider* TrackBar1; // search depth 0..5
    TButton3D* Button3D1;

    // The board the dialog sets.
    void set_Board(BoardModel* board) { FBoard = board; }

    void FormShow(QObject* Sender);
    void Button3D1Click(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    BoardModel* FBoard = nullptr;
    bool FPlaced = false;
};
