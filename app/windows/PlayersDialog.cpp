#include "PlayersDialog.h"

#include "BoardModel.h"
#include "Button3D.h"
#include "Label3D.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QFrame>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>

PlayersDialog::PlayersDialog(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("Ρυθμίσεις παικτών και χρόνου"));
    setModal(false);
    setFixedSize(223, 199);
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // The texts were laid out for a narrower face than today's sans serif.
    font.setStretch(QFont::SemiCondensed);
    setFont(font);

    auto bevel = [this](const QRect& r) {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setGeometry(r);
        return frame;
    };
    playersFrame = bevel({6, 12, 211, 73});
    depthFrame = bevel({6, 96, 211, 67});

    // Only the box of each check box shows; its text is a label beside it.
    auto player = [this](int y, bool checked, const char* text, Label3D*& label) {
        auto* box = new QCheckBox(this);
        box->setGeometry(12, y, 13, 17);
        box->setChecked(checked);
        label = new Label3D(QString::fromUtf8(text), this);
        label->adjustSize();
        label->move(32, y + (17 - label->height()) / 2);
        label->setBuddy(box);
        return box;
    };
    computerPlaysWhiteBox =
        player(18, false, "Ο υπολογιστής παίζει με τα άσπρα", computerPlaysWhiteLabel);
    computerPlaysBlackBox =
        player(42, true, "Ο υπολογιστής παίζει με τα μαύρα", computerPlaysBlackLabel);
    whiteToMoveBox = player(66, true, "Τα άσπρα παίζουν", whiteToMoveLabel);

    auto label = [this](const char* text, int x, int y) {
        auto* l = new Label3D(QString::fromUtf8(text), this);
        l->adjustSize();
        l->move(x, y);
        return l;
    };
    depthLabel = label("Ρυθμίσεις χρόνου", 12, 102);
    depthSlider = new QSlider(Qt::Horizontal, this);
    depthSlider->setGeometry(12, 120, 197, 19);
    depthSlider->setRange(0, 5);
    depthSlider->setPageStep(1);
    depthSlider->setTickInterval(1);
    depthSlider->setTickPosition(QSlider::TicksBelow);
    depthSlider->setValue(4);
    minLabel = label("Ελαχ.", 12, 144);
    maxLabel = label("Μέγ.", 186, 144);

    okButton = new Button3D(QStringLiteral("Εντάξει"), this);
    okButton->setGeometry(80, 168, 75, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &PlayersDialog::applySettings);
}

void PlayersDialog::readBoard() {
    if (m_board) whiteToMoveBox->setChecked(m_board->WhiteToMove());
}

void PlayersDialog::applySettings() {
    if (m_board) {
        m_board->set_ComputerPlaysWhite(computerPlaysWhiteBox->isChecked());
        m_board->set_ComputerPlaysBlack(computerPlaysBlackBox->isChecked());
        m_board->set_WhiteToMove(whiteToMoveBox->isChecked());
        // The board keeps the depth within 1..10, so position 0 searches 1 deep.
        m_board->set_SearchDepth(depthSlider->value());
    }
    close();
}

void PlayersDialog::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    QDialog::showEvent(event);
    if (!event->spontaneous()) readBoard();
}
