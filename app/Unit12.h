#pragma once

#include <QColor>
#include <QDialog>

class QColorDialog;
class QComboBox;
class QImage;
class TButton3D;
class TChessBoard;
class TLabel3D;

// The board dialog: the colours of the main board's squares and border, and
// its piece set.
class TForm12 : public QDialog {
    Q_OBJECT
public:
    explicit TForm12(QWidget* parent = nullptr);

    TLabel3D* Label1;
    TLabel3D* Label2;
    TLabel3D* Label3;
    TLabel3D* Label4;
    TButton3D* Button3D1; // dark squares
    TButton3D* Button3D2; // light squares
    TButton3D* Button3D3; // border
    QComboBox* ComboBox1; // piece set
    TButton3D* Button3D4; // close
    QColorDialog* ColorDialog1;

    // The board the dialog sets, and the main window's two piece-set
    // pictures ("Σχήματα", "Ξύλινα").
    void set_Board(TChessBoard* board) { FBoard = board; }
    void set_PieceSets(const QImage* shapes32, const QImage* wooden36);

    // The colour the colour dialog starts from: the one last chosen in it.
    QColor LastColor() const { return FLastColor; }

    void Button3D1Click(QObject* Sender);
    void Button3D2Click(QObject* Sender);
    void Button3D3Click(QObject* Sender);
    void Button3D4Click(QObject* Sender);
    void ComboBox1Change(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the colour dialog; true with the confirmed colour in FLastColor.
    bool ExecuteColorDialog();

    TChessBoard* FBoard = nullptr;
    const QImage* FShapes32 = nullptr;
    const QImage* FWooden36 = nullptr;
    QColor FLastColor{Qt::black};
    bool FPlaced = false;
};
