#include "SoundWindow.h"

#include "Button3D.h"
#include "CdPlayer.h"
#include "Label3D.h"
#include "ProgramWindows.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QScreen>
#include <QShowEvent>

SoundWindow::SoundWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool), m_message([](const QString& text) { showMessage(text); }) {
    setWindowTitle(QStringLiteral("Ρυθμίσεις ήχου"));
    setFixedSize(247, 150);

    announceMoves = new QCheckBox(this);
    announceMoves->setGeometry(12, 18, 13, 17);
    announceMoves->setChecked(true);
    announceLabel = new Label3D(QStringLiteral("Εκφώνηση κινήσεων"), this);
    announceLabel->adjustSize();
    announceLabel->move(32, 18 + (17 - announceLabel->height()) / 2);
    announceLabel->setBuddy(announceMoves);

    cdLabel = new Label3D(QStringLiteral("Μουσική από CD"), this);
    cdLabel->adjustSize();
    cdLabel->move(12, 54);

    cdPlayer = new CdPlayer(this);
    cdPlayer->move(12, 72);

    okButton = new Button3D(QStringLiteral("Εντάξει"), this);
    okButton->setGeometry(90, 120, 75, 25);
    okButton->setDefault(true);

    connect(cdPlayer, &CdPlayer::failed, this, [this](const QString& text) {
        if (m_message) m_message(text);
    });
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);
}

void SoundWindow::openCdDrive() {
    // Opened anew on every showing, so a disc put in meanwhile is found.
    cdPlayer->openDrive();
}

void SoundWindow::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    QDialog::showEvent(event);
    if (!event->spontaneous()) openCdDrive();
}
