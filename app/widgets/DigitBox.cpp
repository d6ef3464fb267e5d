#include "app/widgets/DigitBox.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace skaki {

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

DigitBox::DigitBox(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
    connect(&m_timer, &QTimer::timeout, this, &DigitBox::step);
}

unsigned DigitBox::modulus() const {
    unsigned m = 1;
    for (int i = 0; i < m_digits; ++i)
        m *= 10;
    return m;
}

void DigitBox::setValue(unsigned value) {
    m_value = value;
    if (m_delay < 0) {
        m_timer.stop();
        m_shown = value;
        update();
    } else if (m_shown != m_value) {
        m_timer.start(m_delay);
    }
}

void DigitBox::step() {
    if (m_shown < m_value)
        ++m_shown;
    else if (m_shown > m_value)
        --m_shown;
    if (m_shown == m_value) m_timer.stop();
    update();
}

void DigitBox::setDigits(int digits) {
    m_digits = std::clamp(digits, 1, 9);
    setFixedSize(sizeHint());
    update();
}

void DigitBox::setLitColor(const QColor& c) {
    m_color1 = c;
    update();
}

void DigitBox::setBackColor(const QColor& c) {
    m_color2 = c;
    update();
}

void DigitBox::setDelay(int ms) {
    m_delay = ms < 0 ? -1 : ms;
    setValue(m_value);
}

QSize DigitBox::sizeHint() const {
    return {DigitWidth * m_digits + 2, BoxHeight};
}

unsigned DigitBox::segmentsOf(int digit) {
    //                                 0     1     2     3     4     5     6     7     8     9
    static constexpr unsigned map[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    return digit >= 0 && digit <= 9 ? map[digit] : 0x40;
}

void DigitBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_color2);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // A number wider than the box shows its last Digits digits, like a counter.
    unsigned rest = m_shown % modulus();
    const double half = 1.3;
    for (int i = m_digits - 1; i >= 0; --i) {
        const unsigned lit = segmentsOf(static_cast<int>(rest % 10));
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
            p.fillPath(seg[s], (lit >> s & 1) ? m_color1 : m_color2);
    }
}

} // namespace skaki
