#pragma once

#include <QColor>
#include <QDialog>

class QColorDialog;
class QComboBox;
class QImage;
class Button3D;
class TChessBoard;
class Label3D;

// The board dialog: the colours of the main board's squares and border, and
// its piece set.
class BoardLookDialog : public QDialog {
    Q_OBJECT
public:
    explicit BoardLookDialog(QWidget* parent = nullptr);

    Label3D* darkSquaresLabel;
    Label3D* lightSquaresLabel;
    Label3D* borderLabel;
    Label3D* piecesLabel;
    Button3D* darkSquaresButton;  // dark squares
    Button3D* lightSquaresButton; // light squares
    Button3D* borderButton;       // border
    QComboBox* pieceSetBox;       // piece set
    Button3D* okButton;           // close
    QColorDialog* colorDialog;

    // The board the dialog sets, and the main window's two piece-set
    // pictures ("Σχήματα", "Ξύλινα").
    void setBoard(TChessBoard* board) { m_board = board; }
    void setPieceSets(const QImage* shapes32, const QImage* wooden36);

    void chooseDarkSquareColor();
    void chooseLightSquareColor();
    void chooseBorderColor();
    void choosePieceSet();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the colour dialog; true with the confirmed colour in m_lastColor.
    bool execColorDialog();

    TChessBoard* m_board = nullptr;
    const QImage* m_shapes32 = nullptr;
    const QImage* m_wooden36 = nullptr;
    QColor m_lastColor{Qt::black}; // where the colour dialog starts: the one chosen last
    bool m_placed = false;
};
