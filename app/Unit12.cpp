/*
 * Changes the board's colours and piece set at once, as each is chosen; the closing button has
 * nothing left to apply. The three colour buttons share one colour dialog and one remembered
 * colour, so each choice is the starting point for the next, whichever button opens it. Piece sets
 * are picked by their position in the list, and their images belong to the caller. Without a
 * board, choices have no effect on display.
 */
#include "Unit12.h"

#include "ScreenCentre.h"
#include "TButton3D.h"
#include "TChessBoard.h"
#include "TLabel3D.h"

#include <QColorDialog>
#include <QComboBox>
#include <QScreen>
#include <QShowEvent>

TForm12::TForm12(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Ρυθμίσεις σκακιέρας"));
    setModal(false);
    setFixedSize(230, 175);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // The texts were laid out for a narrower face than today's sans serif.
    font.setStretch(QFont::SemiCondensed);
    setFont(font);

    auto label = [this](const QString& text, int y) {
        auto* l = new TLabel3D(text, this);
        l->adjustSize();
        l->move(12, y);
        return l;
    };
    auto dots = [this](int y) {
        auto* b = new TButton3D(QStringLiteral("..."), this);
        b->setGeometry(176, y, 31, 13);
        return b;
    };
    Label1 = label(QStringLiteral("Χρώμα \"σκούρων\" τετραγώνων"), 18);
    Button3D1 = dots(18);
    Label2 = label(QStringLiteral("Χρώμα \"ανοιχτών\" τετραγώνων"), 36);
    Button3D2 = dots(36);
    Label3 = label(QStringLiteral("Χρώμα περιγράμματος"), 54);
    Button3D3 = dots(54);
    Label4 = label(QStringLiteral("Πιόνια:"), 90);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setGeometry(12, 108, 197, 23);
    QFont field(QStringLiteral("DejaVu Sans"));
    field.setPixelSize(12);
    field.setBold(true);
    ComboBox1->setFont(field);
    ComboBox1->setStyleSheet(QStringLiteral(
        "QComboBox, QComboBox QAbstractItemView { background: black; color: white; }"));
    // The order is fixed by ComboBox1Change, which goes by index: 0 for no custom set, 1 for
    // shapes32, 2 for wooden36.
    ComboBox1->addItems(
        {QStringLiteral("Κανονικά"), QStringLiteral("Σχήματα"), QStringLiteral("Ξύλινα")});
    // Matches the set the main window gives the board at start.
    ComboBox1->setCurrentIndex(2);

    Button3D4 = new TButton3D(QStringLiteral("Εντάξει"), this);
    Button3D4->setGeometry(78, 144, 69, 25);
    Button3D4->set_Default(true);

    // Qt's own dialog, so that its texts follow the program's Greek ones.
    ColorDialog1 = new QColorDialog(this);
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    ColorDialog1->setWindowTitle(QStringLiteral("Χρώμα"));

    connect(Button3D1, &TButton3D::OnClick, this, &TForm12::Button3D1Click);
    connect(Button3D2, &TButton3D::OnClick, this, &TForm12::Button3D2Click);
    connect(Button3D3, &TButton3D::OnClick, this, &TForm12::Button3D3Click);
    connect(Button3D4, &TButton3D::OnClick, this, &TForm12::Button3D4Click);
    // activated comes only from the user's choice, not from setCurrentIndex, so code can change
    // the selection without touching the board.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(ComboBox1); });
}

// Keeps the pointers, not copies, so both images must live as long as this window uses them. A
// null pointer has the same effect on the board as the first list entry.
void TForm12::set_PieceSets(const QImage* shapes32, const QImage* wooden36) {
    FShapes32 = shapes32;
    FWooden36 = wooden36;
}

// Blocks until the dialog is closed. True means FLastColor holds the new choice; on cancel it
// stays as it was and the callers leave the board alone.
bool TForm12::ExecuteColorDialog() {
    ColorDialog1->setCurrentColor(FLastColor);
    if (ColorDialog1->exec() != QDialog::Accepted) return false;
    FLastColor = ColorDialog1->selectedColor();
    return true;
}

void TForm12::Button3D1Click(QObject*) {
    // The dialog is the first operand, so it opens, and its colour is remembered, even when no
    // board is set.
    if (ExecuteColorDialog() && FBoard) FBoard->set_SquareColorDark(FLastColor);
}

void TForm12::Button3D2Click(QObject*) {
    if (ExecuteColorDialog() && FBoard) FBoard->set_SquareColorLight(FLastColor);
}

void TForm12::Button3D3Click(QObject*) {
    if (ExecuteColorDialog() && FBoard) FBoard->set_BorderColor(FLastColor);
}

void TForm12::Button3D4Click(QObject*) {
    close();
}

void TForm12::ComboBox1Change(QObject*) {
    if (!FBoard) return;
    switch (ComboBox1->currentIndex()) {
    case 0:
        // Null takes the custom set away, leaving the board to its own pieces.
        FBoard->set_CustomPieceSet(nullptr);
        break;
    case 1:
        FBoard->set_CustomPieceSet(FShapes32);
        break;
    case 2:
        FBoard->set_CustomPieceSet(FWooden36);
        break;
    // An empty selection has index -1 and keeps the current set.
    default: // nothing selected
        break;
    }
}

void TForm12::showEvent(QShowEvent* event) {
    // Placed before the base class handles the show; FPlaced lets later shows keep the position
    // the user chose.
    CentreOnScreenOnce(this, FPlaced);
    QDialog::showEvent(event);
}
