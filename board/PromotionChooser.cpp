/*
 * Shows four piece buttons in a row and keeps the chosen letter in m_piece. A click and a typed
 * letter both store the piece before they accept the dialog, so Piece gives the answer once it has
 * closed; rejecting it leaves the starting queen.
 */
#include "board/PromotionChooser.h"

#include "board/PieceImageList.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QToolButton>

namespace skaki {

namespace {

// Kinds in the order of the image index rows: P N B R Q K.
int KindIndex(char piece) {
    // Expects lower-case letters; any other than these three counts as the queen.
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

// The piece a letter names, English or Greek, either case; 0 for none.
char PieceOfLetter(const QString& text) {
    // In each row the first two letters are Latin and the last two Greek, so the Greek beta takes
    // the queen and the Latin B, which looks the same, the bishop.
    static const struct {
        const char16_t* letters;
        char piece;
    } Letters[] = {{u"QqΒβ", 'q'}, {u"RrΠπ", 'r'}, {u"BbΑα", 'b'}, {u"NnΙι", 'n'}};
    // Keys that type nothing, such as Shift, arrive with empty text and name no piece.
    if (text.size() != 1) return 0;
    for (const auto& l : Letters)
        if (QStringView(l.letters).contains(text.at(0))) return l.piece;
    return 0;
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
    for (QToolButton* button : {queenButton, rookButton, bishopButton, knightButton})
        button->setFocusPolicy(Qt::StrongFocus);
    // With the queen focused from the start, Enter alone takes it.
    queenButton->setFocus();
    // The hint comes from the layout, so the buttons must be in it by now.
    setFixedSize(sizeHint());
}

QToolButton* PromotionChooser::addPieceButton(const PieceImageList& images, const int (&index)[12],
                                              bool white, char piece, const QString& name) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString(QLatin1Char(piece)) + QStringLiteral("Button"));
    button->setText(name);
    button->setToolTip(name);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The black rook is found at 6 + 3 = 9. Without an image the button shows its name alone.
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

void PromotionChooser::keyPressEvent(QKeyEvent* e) {
    const QList<QToolButton*> buttons{queenButton, rookButton, bishopButton, knightButton};
    // When the focus is on none of the four this is -1; the arrows then start from the queen, and
    // Enter goes on to QDialog.
    const auto focused =
        static_cast<int>(buttons.indexOf(qobject_cast<QToolButton*>(focusWidget())));
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        const int step = e->key() == Qt::Key_Left || e->key() == Qt::Key_Up ? -1 : 1;
        // Adding 4 keeps the remainder from going negative: left from the queen gives (0 - 1 + 4)
        // % 4 = 3, the knight.
        const int next = ((focused < 0 ? 0 : focused) + step + 4) % 4;
        buttons[next]->setFocus(Qt::TabFocusReason);
        return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (focused >= 0) {
            buttons[focused]->click();
            return;
        }
        break;
    default:
        if (const char piece = PieceOfLetter(e->text())) {
            m_piece = piece;
            accept();
            return;
        }
        break;
    }
    // Esc gets here too, and QDialog rejects on it.
    QDialog::keyPressEvent(e);
}

} // namespace skaki
