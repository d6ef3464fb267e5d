/*
 * Lets the user pick a time control from a list of presets or put one together from minutes,
 * increment and moves. The list holds the presets in the order of TimeControl::presets() and one
 * custom entry after them, so a list index is also a preset index. timeControl() reads the choice
 * back and setTimeControl() does the reverse, falling back to the custom fields when no preset is
 * equal. The fields are visible only while the custom entry is chosen.
 */
#include "app/windows/TimeControlChooser.h"

#include "app/widgets/Label3D.h"
#include "app/windows/WindowLook.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace skaki {

TimeControlChooser::TimeControlChooser(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    heading = new Label3D(QStringLiteral("Χρόνος παιχνιδιού"), this);
    presetList = new QComboBox(this);
    for (const TimeControl& preset : TimeControl::presets())
        presetList->addItem(QString::fromStdString(preset.label()));
    presetList->addItem(QStringLiteral("Άλλος..."));
    presetList->setAccessibleName(heading->text());

    customFields = new QWidget(this);
    const auto spin = [this](int low, int high, int value) {
        auto* box = new QSpinBox(customFields);
        // The range comes first because setValue clamps to the current range, which in a new spin
        // box ends at 99.
        box->setRange(low, high);
        box->setValue(value);
        return box;
    };
    minutesBox = spin(1, 600, 10);
    incrementBox = spin(0, 600, 0);
    movesBox = spin(0, 200, 0);
    // Qt shows this text in place of the minimum, here 0.
    movesBox->setSpecialValueText(QStringLiteral("όλες"));
    auto* form = new QFormLayout(customFields);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Λεπτά:"), minutesBox);
    form->addRow(QStringLiteral("Προσαύξηση (δευτ.):"), incrementBox);
    form->addRow(QStringLiteral("Κινήσεις:"), movesBox);
    customFields->setToolTip(
        QStringLiteral("Με κινήσεις, τα λεπτά δίνονται ξανά κάθε τόσες κινήσεις"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(3);
    column->addWidget(heading, 0, Qt::AlignLeft);
    column->addWidget(presetList);
    column->addWidget(customFields);
    setToolTip(QStringLiteral("Ισχύει από το επόμενο παιχνίδι, ή αμέσως πριν από την πρώτη κίνηση"));

    connect(presetList, &QComboBox::currentIndexChanged, this,
            &TimeControlChooser::showCustomFields);
    // A period of moves takes no increment.
    connect(movesBox, &QSpinBox::valueChanged, this,
            [this](int moves) { incrementBox->setEnabled(moves == 0); });
    // The first addItem already selected index 0, before the signal was connected, so the initial
    // state is set by hand.
    showCustomFields();
}

// Holds only as long as the custom entry is the last one added.
int TimeControlChooser::customIndex() const {
    return presetList->count() - 1;
}

void TimeControlChooser::showCustomFields() {
    customFields->setVisible(presetList->currentIndex() == customIndex());
}

TimeControl TimeControlChooser::timeControl() const {
    const int index = presetList->currentIndex();
    const std::vector<TimeControl> presets = TimeControl::presets();
    // With no selection the index is -1, which fails the first test and falls through to the
    // custom fields, as the custom entry does.
    if (index >= 0 && index < int(presets.size())) return presets[std::size_t(index)];
    const int minutes = minutesBox->value();
    // Moves win over an increment: 40 moves, 90 minutes and a leftover increment of 5 give
    // movesInTime(40, 90). The disabled increment box keeps its number, so this order matters.
    if (movesBox->value() > 0) return TimeControl::movesInTime(movesBox->value(), minutes);
    if (incrementBox->value() > 0) return TimeControl::increment(minutes, incrementBox->value());
    return TimeControl::suddenDeath(minutes);
}

// Minutes round up: a base of 90000 ms gives (90000 + 59999) / 60000 = 2. Each box also clamps to
// its range, so a base of 0 shows as 1 minute.
void TimeControlChooser::setTimeControl(const TimeControl& control) {
    const std::vector<TimeControl> presets = TimeControl::presets();
    for (std::size_t i = 0; i < presets.size(); ++i)
        if (presets[i] == control) {
            presetList->setCurrentIndex(int(i));
            return;
        }
    // The custom fields hold whole minutes; a tag of odd seconds rounds up.
    minutesBox->setValue(int((control.baseMs + 59999) / 60000));
    // Part seconds are dropped: 2500 ms becomes 2.
    incrementBox->setValue(int(control.incMs / 1000));
    movesBox->setValue(control.moves);
    // Chosen after the boxes are filled, so the fields appear with their new values.
    presetList->setCurrentIndex(customIndex());
}

} // namespace skaki
