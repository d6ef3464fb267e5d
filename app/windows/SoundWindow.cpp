#include "app/windows/SoundWindow.h"

#include "app/windows/ProgramSettings.h"
#include "app/platform/AudioOutputProbe.h"
#include "app/widgets/Button3D.h"
#include "app/platform/CdPlayer.h"
#include "app/widgets/Label3D.h"
#include "app/windows/WindowLook.h"
#include "app/windows/WindowPlacement.h"

#include <QCheckBox>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace skaki {

SoundWindow::SoundWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("Ρυθμίσεις ήχου"));

    announceMoves = new QCheckBox(this);
    announceMoves->setChecked(true);
    announceLabel = new Label3D(QStringLiteral("Εκφώνηση κινήσεων"), this);
    cdLabel = new Label3D(QStringLiteral("Μουσική από CD"), this);
    cdPlayer = new CdPlayer(this);
    noOutputLabel = new QLabel(AudioOutputProbe::noOutputText(), this);
    noOutputLabel->setWordWrap(true);
    noOutputLabel->hide();
    okButton = defaultButton(QStringLiteral("Εντάξει"), this);

    auto* column = windowColumn(this, {12, 18, 10, 5});
    column->addLayout(checkBoxRow(announceMoves, announceLabel));
    column->addSpacing(19);
    column->addWidget(cdLabel, 0, Qt::AlignLeft);
    column->addSpacing(2);
    column->addWidget(cdPlayer, 0, Qt::AlignLeft);
    column->addWidget(noOutputLabel);
    column->addSpacing(18);
    column->addLayout(buttonRow(okButton, 78, 72));
    layOutNow(this);

    connect(cdPlayer, &CdPlayer::failed, this, [this](const QString& text) {
        if (m_message) m_message(text);
    });
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);
    AudioOutputProbe* outputs = AudioOutputProbe::shared();
    connect(outputs, &AudioOutputProbe::answered, this,
            [this](bool present) { setNoAudioOutput(!present); });
    setNoAudioOutput(outputs->answer() == AudioOutputProbe::Answer::Absent);
}

void SoundWindow::setNoAudioOutput(bool none) {
    if (noOutputLabel->isVisibleTo(this) == none) return;
    noOutputLabel->setVisible(none);
    layout()->activate();
}

void SoundWindow::openCdDrive() {
    // Opened anew on every showing, so a disc put in meanwhile is found.
    cdPlayer->openDrive();
}

void SoundWindow::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        openCdDrive();
        // Asked without waiting; the line appears when the answer comes.
        AudioOutputProbe::shared()->start();
    }
}

void SoundWindow::applySettings(const Settings& settings) {
    announceMoves->setChecked(settings.announceMoves);
}

void SoundWindow::reportSettings(Settings& settings) const {
    settings.announceMoves = announceMoves->isChecked();
}

} // namespace skaki
