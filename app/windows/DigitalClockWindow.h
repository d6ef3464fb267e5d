#pragma once
// The digital clock window: both game clocks in seven-segment digits.

#include "app/windows/ToolWindow.h"

#include <QList>
#include <QRect>

class QLabel;

namespace skaki {

class DigitBox;

class DigitalClockWindow : public ToolWindow {
    Q_OBJECT
public:
    explicit DigitalClockWindow(QWidget* parent = nullptr);

    DigitBox* whiteHours; // white: hours, minutes, seconds
    DigitBox* whiteMinutes;
    DigitBox* whiteSeconds;
    DigitBox* blackHours; // black: hours, minutes, seconds
    DigitBox* blackMinutes;
    DigitBox* blackSeconds;
    QLabel* whiteColon1;
    QLabel* whiteColon2;
    QLabel* blackColon1;
    QLabel* blackColon2;

    // The rounded frames the window draws around each clock's digits.
    QRect whiteFrame() const;
    QRect blackFrame() const;

    // Shows two clock texts of the form HH:MM:SS (more characters may follow).
    void showTimes(const QString& whiteText, const QString& blackText);
    // The digits of a side short of time light in the warning colour.
    void showShortOfTime(bool white, bool black);

    static QColor whiteLit() { return Qt::white; }
    static QColor blackLit() { return QColor(64, 0, 0); }
    static QColor warningLit() { return QColor(255, 48, 48); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Each clock's widgets from left to right.
    QList<QWidget*> m_whiteParts;
    QList<QWidget*> m_blackParts;
};

} // namespace skaki
