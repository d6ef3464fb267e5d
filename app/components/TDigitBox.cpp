#include "TDigitBox.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// One segment as a hexagon from (x1, y1) to (x2, y2) along a line, either
// horizontal or vertical, with pointed ends so neighbours meet at a mitre.
QPainterPath Segment(double x1, double y1, double x2, double y2, double half) {
    QPainterPath p;
    const double gap = 0.6;
    if (y1 == y2) {
        p.moveTo(x1 + gap, y1);
        p.lineTo(x1 + gap + half, y1 - half);
        p.lineTo(x2 - gap - half, y1 - half);
        p.lineTo(x2 - gap, y1);
        p.lineTo(x2 - gap - half, y1 + half);
        p.lineTo(x1 + gap + half, y1 + half);
    } else {
        p.moveTo(x1, y1 + gap);
        p.lineTo(x1 + half, y1 + gap + half);
        p.lineTo(x1 + half, y2 - gap - half);
        p.lineTo(x1, y2 - gap);
        p.lineTo(x1 - half, y2 - gap - half);
        p.lineTo(x1 - half, y1 + gap + half);
    }
    p.closeSubpath();
    return p;
}

} // namespace

TDigitBox::TDigitBox(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
    connect(&FTimer, &QTimer::timeout, this, &TDigitBox::Step);
}

unsigned TDigitBox::Modulus() const {
    unsigned m = 1;
    for (int i = 0; i < FDigits; ++i)
        m *= 10;
    return m;
}

void TDigitBox::set_Value(unsigned value) {
    FValue = value;
    if (FDelay < 0) {
        FTimer.stop();
        FShown = value;
        update();
    } else if (FShown != FValue) {
        FTimer.start(FDelay);
    }
}

void TDigitBox::Step() {
    if (FShown < FValue)
        ++FShown;
    else if (FShown > FValue)
        --FShown;
    if (FShown == FValue) FTimer.stop();
    update();
}

void TDigitBox::set_Digits(int digits) {
    FDigits = std::clamp(digits, 1, 9);
    setFixedSize(sizeHint());
    update();
}

void TDigitBox::set_Color1(const QColor& c) {
    FColor1 = c;
    update();
}

void TDigitBox::set_Color2(const QColor& c) {
    FColor2 = c;
    update();
}

void TDigitBox::set_Delay(int ms) {
    FDelay = ms < 0 ? -1 : ms;
    set_Value(FValue);
}

QSize TDigitBox::sizeHint() const {
    return {DigitWidth * FDigits + 2, BoxHeight};
}

unsigned TDigitBox::SegmentsOf(int digit) {
    //                                 0     1     2     3     4     5     6     7     8     9
    static constexpr unsigned map[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    return digit >= 0 && digit <= 9 ? map[digit] : 0x40;
}

void TDigitBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), FColor2);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // A number wider than the box shows its last Digits digits, like a counter.
    unsigned rest = FShown % Modulus();
    const double half = 1.3;
    for (int i = FDigits - 1; i >= 0; --i) {
        const unsigned lit = SegmentsOf(static_cast<int>(rest % 10));
        rest /= 10;
        const double l = 1 + DigitWidth * i + 2.5, r = l + 8.0; // vertical bar centres
        const double t = 2.5, m = 12.5, b = 22.5;               // horizontal bar centres
        const QPainterPath seg[7] = {
            Segment(l, t, r, t, half), // a
            Segment(r, t, r, m, half), // b
            Segment(r, m, r, b, half), // c
            Segment(l, b, r, b, half), // d
            Segment(l, m, l, b, half), // e
            Segment(l, t, l, m, half), // f
            Segment(l, m, r, m, half), // g
        };
        // Unlit segments take the background colour, so only lit ones show.
        for (int s = 0; s < 7; ++s)
            p.fillPath(seg[s], (lit >> s & 1) ? FColor1 : FColor2);
    }
}
