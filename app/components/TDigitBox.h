#pragma once
// A row of seven-segment digits showing an unsigned number with leading zeros.

#include <QColor>
#include <QTimer>
#include <QWidget>

class TDigitBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int DigitWidth = 13;
    static constexpr int BoxHeight = 25;

    explicit TDigitBox(QWidget* parent = nullptr);

    unsigned Value() const { return FValue; }
    // The number the box is heading for; what it shows now is Shown().
    void set_Value(unsigned value);
    unsigned Shown() const { return FShown; }

    int Digits() const { return FDigits; }
    void set_Digits(int digits); // 1..9; the box is 13 × Digits + 2 wide, 25 high

    QColor Color1() const { return FColor1; } // lit segments
    void set_Color1(const QColor& c);
    QColor Color2() const { return FColor2; } // background and unlit segments
    void set_Color2(const QColor& c);

    // Milliseconds between the steps by which the shown number counts
    // towards a new Value; −1 shows a new Value at once.
    int Delay() const { return FDelay; }
    void set_Delay(int ms);

    QSize sizeHint() const override;

    // Segments a digit lights, bit 0 = top (a) … bit 6 = middle (g).
    static unsigned SegmentsOf(int digit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Step();
    unsigned Modulus() const;

    unsigned FValue = 0;
    unsigned FShown = 0;
    int FDigits = 2;
    QColor FColor1 = Qt::white;
    QColor FColor2 = Qt::black;
    int FDelay = -1;
    QTimer FTimer;
};
