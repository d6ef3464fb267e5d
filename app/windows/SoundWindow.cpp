#include "SoundWindow.h"

#include "Button3D.h"
#include "CdPlayer.h"
#include "Label3D.h"
#include "ProgramWindows.h"
#include "WindowLook.h"
#include "WindowPlacement.h"

#include <QCheckBox>
#include <QShowEvent>
#include <QVBoxLayout>

SoundWindow::SoundWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool), m_message([](const QString& text) { showMessage(text); }) {
    setWindowTitle(QStringLiteral("Ρυθμίσεις ήχου"));

    announceMoves = new QCheckBox(this);
    announceMoves->setChecked(true);
    announceLabel = new Label3D(QStringLiteral("Εκφώνηση κινήσεων"), this);
    cdLabel = new Label3D(QStringLiteral("Μουσική από CD"), this);
    cdPlayer = new CdPlayer(this);
    okButton = defaultButton(QStringLiteral("Εντάξει"), this);

    auto* column = windowColumn(this, {12, 18, 10, 5});
    column->addLayout(checkBoxRow(announceMoves, announceLabel));
    column->addSpacing(19);
    column->addWidget(cdLabel, 0, Qt::AlignLeft);
    column->addSpacing(2);
    column->addWidget(cdPlayer, 0, Qt::AlignLeft);
    column->addSpacing(18);
    column->addLayout(buttonRow(okButton, 78, 72));
    layOutNow(this);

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
