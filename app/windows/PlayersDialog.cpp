#include "app/windows/PlayersDialog.h"

#include "app/windows/ProgramSettings.h"
#include "game/Game.h"
#include "app/widgets/Button3D.h"
#include "app/widgets/Label3D.h"
#include "app/windows/TimeControlChooser.h"
#include "app/windows/WindowLook.h"
#include "app/windows/WindowPlacement.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

namespace skaki {

PlayersDialog::PlayersDialog(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setWindowTitle(QStringLiteral("Ρυθμίσεις παικτών και χρόνου"));
    setModal(false);
    setFont(compactDialogFont());

    playersFrame = raisedFrame(this);
    auto* players = new QVBoxLayout(playersFrame);
    players->setContentsMargins(5, 5, 9, 1);
    players->setSpacing(7);
    // Only the box of each check box shows; its text is a label beside it.
    auto player = [this, players](bool checked, const char* text, Label3D*& label) {
        auto* box = new QCheckBox(playersFrame);
        box->setChecked(checked);
        label = new Label3D(QString::fromUtf8(text), playersFrame);
        players->addLayout(checkBoxRow(box, label));
        return box;
    };
    computerPlaysWhiteBox =
        player(false, "Ο υπολογιστής παίζει με τα άσπρα", computerPlaysWhiteLabel);
    computerPlaysBlackBox =
        player(true, "Ο υπολογιστής παίζει με τα μαύρα", computerPlaysBlackLabel);
    whiteToMoveBox = player(true, "Τα άσπρα παίζουν", whiteToMoveLabel);

    depthFrame = raisedFrame(this);
    depthLabel = new Label3D(QStringLiteral("Ρυθμίσεις χρόνου"), depthFrame);
    depthSlider = new QSlider(Qt::Horizontal, depthFrame);
    depthSlider->setFixedHeight(19);
    depthSlider->setRange(0, 5);
    depthSlider->setPageStep(1);
    depthSlider->setTickInterval(1);
    depthSlider->setTickPosition(QSlider::TicksBelow);
    depthSlider->setValue(4);
    minLabel = new Label3D(QStringLiteral("Ελαχ."), depthFrame);
    maxLabel = new Label3D(QStringLiteral("Μέγ."), depthFrame);
    auto* sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(0);
    sliderRow->addWidget(depthSlider);
    // The slider ends two pixels short of the end of "Μέγ.".
    sliderRow->addSpacing(2);
    levelLabel = new Label3D(QString(), depthFrame);
    const auto showLevel = [this](int depth) {
        levelLabel->setText(depth == 0 ? QStringLiteral("πρώτα βήματα")
                                       : QStringLiteral("βάθος %1").arg(depth));
    };
    showLevel(depthSlider->value());
    connect(depthSlider, &QSlider::valueChanged, this, showLevel);
    auto* endsRow = new QHBoxLayout;
    endsRow->setSpacing(0);
    endsRow->addWidget(minLabel);
    endsRow->addStretch();
    endsRow->addWidget(levelLabel);
    endsRow->addStretch();
    endsRow->addWidget(maxLabel);
    auto* depth = new QVBoxLayout(depthFrame);
    depth->setContentsMargins(5, 5, 5, 3);
    depth->setSpacing(0);
    depth->addWidget(depthLabel, 0, Qt::AlignLeft);
    depth->addSpacing(3);
    depth->addLayout(sliderRow);
    depth->addSpacing(5);
    depth->addLayout(endsRow);

    okButton = defaultButton(QStringLiteral("Εντάξει"), this);

    auto* column = windowColumn(this, {6, 12, 6, 6});
    column->addWidget(playersFrame);
    column->addSpacing(11);
    column->addWidget(depthFrame);
    timeControlChooser = new TimeControlChooser(this);
    column->addSpacing(11);
    column->addWidget(timeControlChooser);
    column->addSpacing(5);
    column->addLayout(buttonRow(okButton, 74, 62));
    layOutNow(this);

    connect(okButton, &QPushButton::clicked, this, qOverload<>(&PlayersDialog::applySettings));
    m_shown = current();
}

PlayersDialog::Shown PlayersDialog::current() const {
    return {computerPlaysWhiteBox->isChecked(), computerPlaysBlackBox->isChecked(),
            whiteToMoveBox->isChecked(), depthSlider->value(), timeControlChooser->timeControl()};
}

void PlayersDialog::readGame() {
    // The players too: a new game gives the computer black whatever the
    // boxes showed, and a box must not claim what the game does not do.
    if (m_game) {
        computerPlaysWhiteBox->setChecked(m_game->player(true).isComputer());
        computerPlaysBlackBox->setChecked(m_game->player(false).isComputer());
        whiteToMoveBox->setChecked(m_game->board().WhiteToMove());
        timeControlChooser->setTimeControl(m_game->timeControl());
    }
    m_shown = current();
}

void PlayersDialog::applySettings() {
    const Shown now = current();
    if (m_game) {
        const auto playerOf = [this](bool computer) {
            return computer ? Player::builtInEngine(m_game->depth()) : Player::user();
        };
        if (now.computerPlaysWhite != m_shown.computerPlaysWhite)
            m_game->setPlayer(true, playerOf(now.computerPlaysWhite));
        if (now.computerPlaysBlack != m_shown.computerPlaysBlack)
            m_game->setPlayer(false, playerOf(now.computerPlaysBlack));
        if (now.whiteToMove != m_shown.whiteToMove) m_game->setWhiteToMove(now.whiteToMove);
        // Position 0 is the beginner's level, the others the depth searched.
        if (now.depth != m_shown.depth) m_game->setDepth(now.depth);
        if (!(now.timeControl == m_shown.timeControl)) m_game->setTimeControl(now.timeControl);
    }
    m_shown = now;
    close();
    emit applied();
}

void PlayersDialog::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    QDialog::showEvent(event);
    if (!event->spontaneous()) readGame();
}

void PlayersDialog::applySettings(const Settings& settings) {
    computerPlaysWhiteBox->setChecked(settings.computerPlaysWhite);
    computerPlaysBlackBox->setChecked(settings.computerPlaysBlack);
    depthSlider->setValue(settings.depth);
    timeControlChooser->setTimeControl(settings.timeControl);
}

void PlayersDialog::reportSettings(Settings& settings) const {
    settings.depth = depthSlider->value();
    settings.timeControl = timeControlChooser->timeControl();
}

} // namespace skaki
