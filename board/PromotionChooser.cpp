#include "board/PromotionChooser.h"

#include "board/PieceImageList.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

namespace skaki {

namespace {

// Kinds in the order of the image index rows: P N B R Q K.
int KindIndex(char piece) {
    switch (piece) {
    case 'n':
        return 1;
    case 'b':
        return 2;
    case 'r':
        return 3;
    default:
        return 4;
    }
}

} // namespace

PromotionChooser::PromotionChooser(const PieceImageList& images, const int (&index)[12], bool white,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Προαγωγή"));
    setObjectName(QStringLiteral("PromotionChooser"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(4);
    queenButton = addPieceButton(images, index, white, 'q', QStringLiteral("Βασίλισσα"));
    rookButton = addPieceButton(images, index, white, 'r', QStringLiteral("Πύργος"));
    bishopButton = addPieceButton(images, index, white, 'b', QStringLiteral("Αξιωματικός"));
    knightButton = addPieceButton(images, index, white, 'n', QStringLiteral("Ίππος"));
    for (QToolButton* button : {queenButton, rookButton, bishopButton, knightButton})
        row->addWidget(button);
    queenButton->setFocus();
    setFixedSize(sizeHint());
}

QToolButton* PromotionChooser::addPieceButton(const PieceImageList& images, const int (&index)[12],
                                              bool white, char piece, const QString& name) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString(QLatin1Char(piece)) + QStringLiteral("Button"));
    button->setText(name);
    button->setToolTip(name);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QImage image = images.Image(index[(white ? 0 : 6) + KindIndex(piece)]);
    if (!image.isNull()) {
        button->setIcon(QIcon(QPixmap::fromImage(image)));
        button->setIconSize(image.size());
    }
    connect(button, &QToolButton::clicked, this, [this, piece] {
        m_piece = piece;
        accept();
    });
    return button;
}

} // namespace skaki
