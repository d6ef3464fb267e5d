#pragma once

#include <QColor>
#include <QDialog>

class QCheckBox;
class QColorDialog;
class QComboBox;
class QImage;

namespace skaki {

struct Settings;

class Button3D;
class TChessBoard;
class Label3D;

// The board dialog: the colours of the main board's squares and border, its
// piece set, and whether the last move, a held piece's targets and a king in
// check are marked.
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
    QCheckBox* lastMoveBox;       // mark the last move's squares
    Label3D* lastMoveLabel;
    QCheckBox* legalTargetsBox; // mark a held piece's legal targets
    Label3D* legalTargetsLabel;
    QComboBox* presetBox; // ready-made colours: the classic ones, high contrast
    Label3D* presetLabel;
    QCheckBox* checkBox; // mark a king in check
    Label3D* checkLabel;
    Button3D* okButton; // close
    QColorDialog* colorDialog;

    // The board the dialog sets, and the main window's two piece-set
    // pictures ("Σχήματα", "Ξύλινα").
    void setBoard(TChessBoard* board);
    void setPieceSets(const QImage* shapes32, const QImage* wooden36);

    void chooseDarkSquareColor();
    void chooseLightSquareColor();
    void chooseBorderColor();
    void choosePieceSet();

    // Ready-made colours for the squares and the border. High contrast keeps
    // white and black pieces alike well apart from both kinds of square,
    // with the coordinates white on black.
    enum class Preset { Classic, HighContrast };
    void applyPreset(Preset preset);

    // The two marks' switches; each setter passes its value on to the board.
    bool showLastMove() const;
    void setShowLastMove(bool value);
    bool showLegalTargets() const;
    void setShowLegalTargets(bool value);
    bool showCheck() const;
    void setShowCheck(bool value);
    // The kept piece set and marks shown in the dialog (the board holds them).
    void applySettings(const Settings& settings);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the colour dialog at the given colour; true with the confirmed
    // colour in m_lastColor.
    bool execColorDialog(const QColor& current);

    TChessBoard* m_board = nullptr;
    const QImage* m_shapes32 = nullptr;
    const QImage* m_wooden36 = nullptr;
    QColor m_lastColor{Qt::black}; // the colour chosen last
    bool m_placed = false;
};

} // namespace skaki
