#pragma once
// The row of CD player buttons a window shows: play, pause, stop, next,
// previous, step, back and eject.

#include <QWidget>

#include <array>

class QAbstractButton;

namespace skaki {

// Buttons only: a click is passed on through clicked(), and whoever owns the
// drive says whether they can be used.
class CdButtonRow : public QWidget {
    Q_OBJECT
public:
    enum Button { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btEject, ButtonCount };

    explicit CdButtonRow(QWidget* parent = nullptr); // the buttons start disabled

    QAbstractButton* button(Button b) const { return m_buttons[b]; }
    void setButtonsEnabled(bool enabled);

signals:
    void clicked(skaki::CdButtonRow::Button b);

private:
    std::array<QAbstractButton*, ButtonCount> m_buttons{};
};

} // namespace skaki
