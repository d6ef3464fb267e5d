/*
 * Builds the sound settings dialog and wires its CD buttons to the drive and its two warning lines
 * to the sources of their news. Drive failures and the audio probe's answers arrive as signals and
 * end in setCdProblem and setNoAudioOutput, which show or hide a label and lay the window out
 * again. Each showing made by the program opens the drive anew and starts the probe. The tick of
 * the announcement box is the one value exchanged with the settings.
 */
#include "app/windows/SoundWindow.h"

#include "app/windows/ProgramSettings.h"
#include "app/platform/AudioOutputProbe.h"
#include "app/platform/CdDrive.h"
#include "app/widgets/Button3D.h"
#include "app/widgets/CdButtonRow.h"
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
    cdDrive = new CdDrive(this);
    cdButtons = new CdButtonRow(this);
    cdProblemLabel = new QLabel(this);
    cdProblemLabel->setWordWrap(true);
    cdProblemLabel->hide();
    noOutputLabel = new QLabel(AudioOutputProbe::noOutputText(), this);
    noOutputLabel->setWordWrap(true);
    noOutputLabel->hide();
    okButton = defaultButton(QStringLiteral("Εντάξει"), this);

    auto* column = windowColumn(this, {12, 18, 10, 5});
    column->addLayout(checkBoxRow(announceMoves, announceLabel));
    column->addSpacing(19);
    column->addWidget(cdLabel, 0, Qt::AlignLeft);
    column->addSpacing(2);
    column->addWidget(cdButtons, 0, Qt::AlignLeft);
    column->addWidget(cdProblemLabel);
    column->addWidget(noOutputLabel);
    column->addSpacing(18);
    column->addLayout(buttonRow(okButton, 78, 72));
    // Both warning labels are hidden by now, so the settled size leaves no room for them.
    layOutNow(this);

    // The drive is opened on every showing: a missing drive is said in the
    // window, beside its player, not in a box each time. A problem that
    // comes while the window is hidden goes to the message window.
    connect(cdDrive, &CdDrive::failed, this, [this](const QString& text) {
        // Set even while the window is hidden, so the reason stands there at the next showing. The
        // sink is tested before use because calling an empty std::function throws.
        setCdProblem(text);
        if (!isVisible() && m_message) m_message(text);
    });
    connect(cdDrive, &CdDrive::openChanged, this, [this](bool open) {
        // Only a successful opening clears the line; a closing drive leaves the last reason
        // readable.
        if (open) setCdProblem({});
    });
    connect(cdDrive, &CdDrive::openChanged, cdButtons, &CdButtonRow::setButtonsEnabled);
    connect(cdButtons, &CdButtonRow::clicked, cdDrive, [this](CdButtonRow::Button b) {
        switch (b) {
        case CdButtonRow::btPlay:
            return cdDrive->play();
        case CdButtonRow::btPause:
            return cdDrive->pause();
        case CdButtonRow::btStop:
            return cdDrive->stop();
        case CdButtonRow::btNext:
            return cdDrive->next();
        case CdButtonRow::btPrev:
            return cdDrive->previous();
        case CdButtonRow::btStep:
            return cdDrive->step();
        case CdButtonRow::btBack:
            return cdDrive->back();
        case CdButtonRow::btEject:
            return cdDrive->eject();
        // Listed in place of a default label, so a compiler can warn about an enumerator that has
        // no case.
        case CdButtonRow::ButtonCount:
            return;
        }
    });
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);
    AudioOutputProbe* outputs = AudioOutputProbe::shared();
    connect(outputs, &AudioOutputProbe::answered, this,
            [this](bool present) { setNoAudioOutput(!present); });
    // The probe is shared and may have answered before the connection above existed; reading its
    // answer here catches that. Any answer but Absent keeps the line hidden.
    setNoAudioOutput(outputs->answer() == AudioOutputProbe::Answer::Absent);
}

void SoundWindow::setNoAudioOutput(bool none) {
    // isVisibleTo(this) tells whether the label would show if the window did. isVisible() would be
    // false for any label of a hidden window, and the comparison would then go wrong.
    if (noOutputLabel->isVisibleTo(this) == none) return;
    noOutputLabel->setVisible(none);
    // The column has a fixed-size constraint, so activating it resizes the window at once to fit
    // the line.
    layout()->activate();
}

void SoundWindow::setCdProblem(const QString& text) {
    cdProblemLabel->setText(text);
    // When one problem replaces another, both sides are true and only the text changes. The layout
    // is activated only when the line appears or goes.
    if (cdProblemLabel->isVisibleTo(this) == !text.isEmpty()) return;
    cdProblemLabel->setVisible(!text.isEmpty());
    layout()->activate();
}

void SoundWindow::openCdDrive() {
    // Opened anew on every showing, so a disc put in meanwhile is found.
    cdDrive->openDrive();
}

void SoundWindow::showEvent(QShowEvent* event) {
    // Comes before the base class handles the event. m_placed is passed by reference and set on
    // the first showing, so later showings leave the window where the user put it.
    centreOnScreenOnce(this, m_placed);
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored; those do not reopen the drive.
    if (!event->spontaneous()) {
        openCdDrive();
        // Asked without waiting; the line appears when the answer comes.
        AudioOutputProbe::shared()->start();
    }
}

void SoundWindow::applySettings(const Settings& settings) {
    announceMoves->setChecked(settings.announceMoves);
}

// Writes its own field only; the rest of `settings` stays as it was.
void SoundWindow::reportSettings(Settings& settings) const {
    settings.announceMoves = announceMoves->isChecked();
}

} // namespace skaki
