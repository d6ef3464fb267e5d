#pragma once
// The digital clock window: both game clocks in seven-segment digits.

#include <QRect>
#include <QWidget>

class QAction;
class QLabel;
class TDigitBox;

class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);

    // Frames of the two clocks, drawn by the window itself.
    static constexpr QRect Shape1{6, 6, 115, 37};
    static constexpr QRect Shape2{130, 6, 117, 37};

    TDigitBox* DigitBox1; // white: hours, minutes, seconds
    TDigitBox* DigitBox2;
    TDigitBox* DigitBox3;
    TDigitBox* DigitBox4; // black: hours, minutes, seconds
    TDigitBox* DigitBox5;
    TDigitBox* DigitBox6;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;

    // Shows two clock texts of the form HH:MM:SS (more characters may follow).
    void ShowTimes(const QString& whiteText, const QString& blackText);

    // The menu item whose tick tells that the window is shown.
    void set_MenuItem(QAction* item) { FMenuItem = item; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* FMenuItem = nullptr;
    bool FPlaced = false;
};
