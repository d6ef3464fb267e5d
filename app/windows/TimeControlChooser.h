#pragma once

#include "game/TimeControl.h"

#include <QFrame>

class QComboBox;
class QSpinBox;
class QWidget;

namespace skaki {

class Label3D;

// The players dialog's choice of a game's time limit: the usual controls in
// a list, and a custom one from its minutes, increment and moves.
class TimeControlChooser : public QFrame {
    Q_OBJECT
public:
    explicit TimeControlChooser(QWidget* parent = nullptr);

    Label3D* heading;          // "Χρόνος παιχνιδιού"
    QComboBox* presetList;     // the presets, then "Άλλος..."
    QWidget* customFields;     // shown for "Άλλος..."
    QSpinBox* minutesBox;      // the game's or each period's minutes
    QSpinBox* incrementBox;    // seconds added after each move
    QSpinBox* movesBox;        // moves of a period; 0: the whole game

    TimeControl timeControl() const;
    // A preset is chosen from the list, any other control as the custom one.
    void setTimeControl(const TimeControl& control);

private:
    void showCustomFields();
    int customIndex() const;
};

} // namespace skaki
