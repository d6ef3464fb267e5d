#pragma once
// A row of seven-segment digits showing an unsigned number with leading zeros.

#include <QColor>
#include <QTimer>
#include <QWidget>

namespace skaki {

class DigitBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int DigitWidth = 13;
    static constexpr int BoxHeight = 25;

    explicit DigitBox(QWidget* parent = nullptr);

    unsigned value() const { return m_value; }
    // The number the box is heading for; what it shows now is shown().
    void setValue(unsigned value);
    unsigned shown() const { return m_shown; }

    int digits() const { return m_digits; }
    void setDigits(int digits); // 1..9; the box is 13 × Digits + 2 wide, 25 high

    QColor litColor() const { return m_color1; } // lit segments
    void setLitColor(const QColor& c);
    QColor backColor() const { return m_color2; } // background and unlit segments
    void setBackColor(const QColor& c);

    // Milliseconds between the steps by which the shown number counts
    // towards a new Value; −1 shows a new Value at once.
    int delay() const { return m_delay; }
    void setDelay(int ms);

    QSize sizeHint() const override;

    // Segments a digit lights, bit 0 = top (a) … bit 6 = middle (g).
    static unsigned segmentsOf(int digit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();
    unsigned modulus() const;

    unsigned m_value = 0;
    unsigned m_shown = 0;
    int m_digits = 2;
    QColor m_color1 = Qt::white;
    QColor m_color2 = Qt::black;
    int m_delay = -1;
    QTimer m_timer;
};

} // namespace skaki
