/*
 * Lays out the sound settings and reopens the CD player each time the program shows the dialog.
 * Problems travel from the player's Failed signal to the message sink. The button only closes the
 * dialog; the player is its child and lives on with it.
 */
#include "Unit7.h"

#include "ScreenCentre.h"
#include "Forms.h"
#include "TButton3D.h"
#include "TCdPlayer.h"
#include "TLabel3D.h"

#include <QCheckBox>
#include <QScreen>
#include <QShowEvent>

TForm7::TForm7(QWidget* parent)
    : QDialog(parent, Qt::Tool), FMessage([](const QString& text) { ShowMessageText(text); }) {
    setWindowTitle(QStringLiteral("Ρυθμίσεις ήχου"));
    setFixedSize(247, 150);

    Pron = new QCheckBox(this);
    Pron->setGeometry(12, 18, 13, 17);
    Pron->setChecked(true);
    Label1 = new TLabel3D(QStringLiteral("Εκφώνηση κινήσεων"), this);
    Label1->adjustSize();
    // Centres the caption on the 17-pixel check box: a label 13 high lands at y = 20.
    Label1->move(32, 18 + (17 - Label1->height()) / 2);
    Label1->setBuddy(Pron);

    Label2 = new TLabel3D(QStringLiteral("Μουσική από CD"), this);
    Label2->adjustSize();
    Label2->move(12, 54);

    MediaPlayer1 = new TCdPlayer(this);
    MediaPlayer1->move(12, 72);

    Button3D1 = new TButton3D(QStringLiteral("Εντάξει"), this);
    Button3D1->setGeometry(90, 120, 75, 25);
    Button3D1->set_Default(true);

    // FMessage is read when the signal comes, so a sink set later still takes effect; an empty one
    // drops the text.
    connect(MediaPlayer1, &TCdPlayer::Failed, this, [this](const QString& text) {
        if (FMessage) FMessage(text);
    });
    connect(Button3D1, &TButton3D::OnClick, this, &TForm7::Button3D1Click);
}

void TForm7::FormShow(QObject*) {
    // Opened anew on every showing, so a disc put in meanwhile is found.
    MediaPlayer1->Open();
}

void TForm7::Button3D1Click(QObject*) {
    close();
} // the music plays on

void TForm7::showEvent(QShowEvent* event) {
    CentreOnScreenOnce(this, FPlaced);
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow(this);
}
