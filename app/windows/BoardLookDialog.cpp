#include "BoardLookDialog.h"

#include "Button3D.h"
#include "Label3D.h"
#include "TChessBoard.h"
#include "WindowPlacement.h"

#include <QColorDialog>
#include <QComboBox>
#include <QScreen>
#include <QShowEvent>

BoardLookDialog::BoardLookDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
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
        auto* l = new Label3D(text, this);
        l->adjustSize();
        l->move(12, y);
        return l;
    };
    auto dots = [this](int y) {
        auto* b = new Button3D(QStringLiteral("..."), this);
        b->setGeometry(176, y, 31, 13);
        return b;
    };
    darkSquaresLabel = label(QStringLiteral("Χρώμα \"σκούρων\" τετραγώνων"), 18);
    darkSquaresButton = dots(18);
    lightSquaresLabel = label(QStringLiteral("Χρώμα \"ανοιχτών\" τετραγώνων"), 36);
    lightSquaresButton = dots(36);
    borderLabel = label(QStringLiteral("Χρώμα περιγράμματος"), 54);
    borderButton = dots(54);
    piecesLabel = label(QStringLiteral("Πιόνια:"), 90);

    pieceSetBox = new QComboBox(this);
    pieceSetBox->setGeometry(12, 108, 197, 23);
    QFont field(QStringLiteral("DejaVu Sans"));
    field.setPixelSize(12);
    field.setBold(true);
    pieceSetBox->setFont(field);
    pieceSetBox->setStyleSheet(QStringLiteral(
        "QComboBox, QComboBox QAbstractItemView { background: black; color: white; }"));
    pieceSetBox->addItems(
        {QStringLiteral("Κανονικά"), QStringLiteral("Σχήματα"), QStringLiteral("Ξύλινα")});
    pieceSetBox->setCurrentIndex(2);

    okButton = new Button3D(QStringLiteral("Εντάξει"), this);
    okButton->setGeometry(78, 144, 69, 25);
    okButton->setDefault(true);

    // Qt's own dialog, so that its texts follow the program's Greek ones.
    colorDialog = new QColorDialog(this);
    colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    colorDialog->setWindowTitle(QStringLiteral("Χρώμα"));

    connect(darkSquaresButton, &QPushButton::clicked, this,
            &BoardLookDialog::chooseDarkSquareColor);
    connect(lightSquaresButton, &QPushButton::clicked, this,
            &BoardLookDialog::chooseLightSquareColor);
    connect(borderButton, &QPushButton::clicked, this, &BoardLookDialog::chooseBorderColor);
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);
    connect(pieceSetBox, &QComboBox::activated, this, [this] { choosePieceSet(); });
}

void BoardLookDialog::setPieceSets(const QImage* shapes32, const QImage* wooden36) {
    m_shapes32 = shapes32;
    m_wooden36 = wooden36;
}

bool BoardLookDialog::execColorDialog() {
    colorDialog->setCurrentColor(m_lastColor);
    if (colorDialog->exec() != QDialog::Accepted) return false;
    m_lastColor = colorDialog->selectedColor();
    return true;
}

void BoardLookDialog::chooseDarkSquareColor() {
    if (execColorDialog() && m_board) m_board->set_SquareColorDark(m_lastColor);
}

void BoardLookDialog::chooseLightSquareColor() {
    if (execColorDialog() && m_board) m_board->set_SquareColorLight(m_lastColor);
}

void BoardLookDialog::chooseBorderColor() {
    if (execColorDialog() && m_board) m_board->set_BorderColor(m_lastColor);
}

void BoardLookDialog::choosePieceSet() {
    if (!m_board) return;
    switch (pieceSetBox->currentIndex()) {
    case 0:
        m_board->set_CustomPieceSet(nullptr);
        break;
    case 1:
        m_board->set_CustomPieceSet(m_shapes32);
        break;
    case 2:
        m_board->set_CustomPieceSet(m_wooden36);
        break;
    default: // nothing selected
        break;
    }
}

void BoardLookDialog::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    QDialog::showEvent(event);
}
