/*
 * Simulates a flame on a grid holding one heat value from 0 to 255 per pixel. While the widget is
 * shown, a timer calls step() every 50 ms, which feeds the bottom row, lets the heat rise, colours
 * it into m_picture and asks for a repaint. allocate() must run first in each step, since the
 * others index the buffers by m_width and m_height. paintEvent() just copies the finished picture.
 */
#include "app/widgets/FireStrip.h"

#include <QPainter>

#include <algorithm>

namespace skaki {

FireStrip::FireStrip(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &FireStrip::step);
}

int FireStrip::random(int below) {
    // The distribution needs an upper bound no lower than its lower one; results run from 0 to
    // below - 1.
    if (below <= 0) return 0;
    return std::uniform_int_distribution<int>(0, below - 1)(m_random);
}

QRgb FireStrip::paletteColor(int heat) const {
    heat = std::clamp(heat, 0, 255);
    // Three ramps one after the other: red first, then green (yellow), then
    // blue (white); a channel reaching 767 starts at once, 255 only in the
    // last third.
    const auto ramp = [heat](int reach) {
        // With reach 767, heat 85 already gives the full 255. With reach 255, the channel stays at
        // 0 up to heat 170 and climbs only from 171.
        return std::clamp(heat * 767 / 255 - (767 - reach), 0, 255);
    };
    return qRgb(ramp(paletteRed), ramp(paletteGreen), ramp(paletteBlue));
}

void FireStrip::feed() {
    std::uint8_t* bottom = m_heat.data() + std::size_t(m_height - 1) * m_width;
    for (int x = 0; x < m_width; ++x) {
        // flammability is the chance in a thousand that a pixel flares up in this step.
        if (random(1000) < flammability) {
            const int heat = std::min(255, maxHeat + random(maxBurn + 1));
            for (int d = -distribution; d <= distribution; ++d) {
                const int at = x + d;
                // A flare only raises its neighbours, never cools them. Those to its right still
                // get their own turn in this pass and may cool a little.
                if (at >= 0 && at < m_width) bottom[at] = std::max<int>(bottom[at], heat);
            }
        } else {
            bottom[x] = std::uint8_t(std::max(0, bottom[x] - random(chaos + 1)));
        }
    }
}

void FireStrip::rise() {
    // A negative value counts as 0, so the pixel straight below is always included and count is at
    // least 1.
    const int reach = std::max(0, smoothness);
    for (int y = 0; y < m_height - 1; ++y) {
        const std::uint8_t* below = m_heat.data() + std::size_t(y + 1) * m_width;
        const std::uint8_t* same = m_heat.data() + std::size_t(y) * m_width;
        // Written to a second buffer because the left neighbour in the same row must still have
        // its old heat when read.
        std::uint8_t* out = m_next.data() + std::size_t(y) * m_width;
        for (int x = 0; x < m_width; ++x) {
            int sum = 0, count = 0;
            for (int d = -reach; d <= reach; ++d) {
                const int at = x + d;
                if (at < 0 || at >= m_width) continue;
                sum += below[at];
                ++count;
            }
            int heat = sum / count;
            const int left = same[std::max(0, x - 1)];
            const int right = same[std::min(m_width - 1, x + 1)];
            // Pulls the heat towards its side neighbours by spreadRate percent: 100 beside an
            // average of 60 at a rate of 50 becomes 80.
            heat += (((left + right) / 2 - heat) * spreadRate) / 100;
            heat -= random(decay + 1);
            out[x] = std::uint8_t(std::clamp(heat, 0, 255));
        }
    }
    // The bottom row is left out: rise() computes nothing for it, and copying it would overwrite
    // what feed() put there.
    std::copy(m_next.begin(), m_next.begin() + std::ptrdiff_t(m_height - 1) * m_width,
              m_heat.begin());
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = m_heat.data() + std::size_t(y) * m_width;
        row[0] = std::uint8_t(row[0] * edgeRatio);
        row[m_width - 1] = std::uint8_t(row[m_width - 1] * edgeRatio);
    }
}

void FireStrip::render() {
    const QRgb transparent = transparentColor.rgb();
    for (int y = 0; y < m_height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_picture.scanLine(y));
        const std::uint8_t* heat = m_heat.data() + std::size_t(y) * m_width;
        for (int x = 0; x < m_width; ++x) {
            const QRgb c = paletteColor(heat[x]);
            // Alpha is masked out of the comparison. A pixel of the transparent colour becomes
            // fully clear, any other fully opaque.
            line[x] = (c & 0xFFFFFF) == (transparent & 0xFFFFFF) ? 0 : (c | 0xFF000000u);
        }
    }
}

void FireStrip::step() {
    allocate();
    if (m_width <= 0 || m_height <= 0) return;
    feed();
    rise();
    render();
    update();
}

void FireStrip::allocate() {
    // A change of size discards the fire, which starts again from cold.
    if (m_width == width() && m_height == height()) return;
    m_width = std::max(0, width());
    m_height = std::max(0, height());
    m_heat.assign(std::size_t(m_width) * m_height, 0);
    m_next.assign(m_heat.size(), 0);
    // At least one pixel each way, since a QImage with a zero side is null.
    m_picture = QImage(std::max(1, m_width), std::max(1, m_height), QImage::Format_ARGB32);
    m_picture.fill(Qt::transparent);
}

int FireStrip::heat(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_heat[std::size_t(y) * m_width + x];
}

void FireStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void FireStrip::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer.start();
}

void FireStrip::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer.stop();
}

} // namespace skaki
