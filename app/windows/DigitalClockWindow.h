#pragma once
// The digital clock window: both game clocks in seven-segment digits.

#include <QRect>
#include <QWidget>

class QAction;
class QLabel;
class DigitBox;

class DigitalClockWindow : public QWidget {
    Q_OBJECT
public:
    explicit DigitalClockWindow(QWidget* parent = nullptr);

    // Frames of the two clocks, drawn by the window itself.
    static constexpr QRect WhiteFrame{6, 6, 115, 37};
    static constexpr QRect BlackFrame{130, 6, 117, 37};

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

    // Shows two clock texts of the form HH:MM:SS (more characters may follow).
    void showTimes(const QString& whiteText, const QString& blackText);

    // The menu item whose tick tells that the window is shown.
    void setMenuItem(QAction* item) { m_menuItem = item; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* m_menuItem = nullptr;
    bool m_placed = false;
};
