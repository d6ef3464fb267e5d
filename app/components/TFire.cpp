/*
 * Animates flames from a timer that runs between show and hide. Each Step sizes the buffers, feeds
 * the bottom row, lets the heat rise and renders the picture; paintEvent only draws the last
 * finished one. FHeat and FNext store rows from the top down, so a cell sits at y * FWidth + x.
 */
#include "TFire.h"

#include <QPainter>

#include <algorithm>

TFire::TFire(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    FTimer.setInterval(50);
    connect(&FTimer, &QTimer::timeout, this, &TFire::Step);
}

int TFire::Random(int below) {
    if (below <= 0) return 0;
    return std::uniform_int_distribution<int>(0, below - 1)(FRandom);
}

QRgb TFire::PaletteColor(int heat) const {
    heat = std::clamp(heat, 0, 255);
    // Three ramps one after the other: red first, then green (yellow), then
    // blue (white); a channel reaching 767 starts at once, 255 only in the
    // last third.
    const auto ramp = [heat](int reach) {
        // Heat 128 scales to 385: with the default reaches red is clamped to 255, green gets 385 -
        // 256 = 129 and blue, at 385 - 512, stays 0, giving orange.
        return std::clamp(heat * 767 / 255 - (767 - reach), 0, 255);
    };
    return qRgb(ramp(PaletteRed), ramp(PaletteGreen), ramp(PaletteBlue));
}

void TFire::Feed() {
    std::uint8_t* bottom = FHeat.data() + std::size_t(FHeight - 1) * FWidth;
    for (int x = 0; x < FWidth; ++x) {
        if (Random(1000) < Flammability) {
            const int heat = std::min(255, MaxHeat + Random(MaxBurn + 1));
            for (int d = -Distribution; d <= Distribution; ++d) {
                const int at = x + d;
                // The maximum keeps a hotter neighbour from being dimmed. A cell lit from its left
                // can still cool when its own turn comes in this pass.
                if (at >= 0 && at < FWidth) bottom[at] = std::max<int>(bottom[at], heat);
            }
        } else {
            bottom[x] = std::uint8_t(std::max(0, bottom[x] - Random(Chaos + 1)));
        }
    }
}

void TFire::Rise() {
    const int reach = std::max(0, Smoothness);
    for (int y = 0; y < FHeight - 1; ++y) {
        const std::uint8_t* below = FHeat.data() + std::size_t(y + 1) * FWidth;
        const std::uint8_t* same = FHeat.data() + std::size_t(y) * FWidth;
        // Results go to FNext because the cell to the right still needs this row's old heat.
        std::uint8_t* out = FNext.data() + std::size_t(y) * FWidth;
        for (int x = 0; x < FWidth; ++x) {
            int sum = 0, count = 0;
            for (int d = -reach; d <= reach; ++d) {
                const int at = x + d;
                if (at < 0 || at >= FWidth) continue;
                sum += below[at];
                ++count;
            }
            // The offset 0 is within the row for every x, so count is at least 1.
            int heat = sum / count;
            const int left = same[std::max(0, x - 1)];
            const int right = same[std::min(FWidth - 1, x + 1)];
            // With heat 100, sides 200 and 100 and a SpreadRate of 20, the side average of 150
            // adds 50 * 20 / 100 = 10.
            heat += (((left + right) / 2 - heat) * SpreadRate) / 100;
            heat -= Random(Decay + 1);
            out[x] = std::uint8_t(std::clamp(heat, 0, 255));
        }
    }
    // The bottom row is left out: Feed alone supplies its heat, and the loop above never fills it
    // in FNext.
    std::copy(FNext.begin(), FNext.begin() + std::ptrdiff_t(FHeight - 1) * FWidth, FHeat.begin());
    for (int y = 0; y < FHeight; ++y) {
        std::uint8_t* row = FHeat.data() + std::size_t(y) * FWidth;
        row[0] = std::uint8_t(row[0] * EdgeRatio);
        row[FWidth - 1] = std::uint8_t(row[FWidth - 1] * EdgeRatio);
    }
}

void TFire::Render() {
    const QRgb transparent = TransparentColor.rgb();
    for (int y = 0; y < FHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(FPicture.scanLine(y));
        const std::uint8_t* heat = FHeat.data() + std::size_t(y) * FWidth;
        for (int x = 0; x < FWidth; ++x) {
            const QRgb c = PaletteColor(heat[x]);
            // Only the colour is compared, not alpha. A match becomes fully transparent and
            // everything else fully opaque.
            line[x] = (c & 0xFFFFFF) == (transparent & 0xFFFFFF) ? 0 : (c | 0xFF000000u);
        }
    }
}

void TFire::Step() {
    Allocate();
    if (FWidth <= 0 || FHeight <= 0) return;
    Feed();
    Rise();
    Render();
    update();
}

void TFire::Allocate() {
    // An unchanged size keeps the heat from frame to frame; a new size starts again from a cold
    // field.
    if (FWidth == width() && FHeight == height()) return;
    FWidth = std::max(0, width());
    FHeight = std::max(0, height());
    FHeat.assign(std::size_t(FWidth) * FHeight, 0);
    FNext.assign(FHeat.size(), 0);
    FPicture = QImage(std::max(1, FWidth), std::max(1, FHeight), QImage::Format_ARGB32);
    FPicture.fill(Qt::transparent);
}

int TFire::Heat(int x, int y) const {
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return 0;
    return FHeat[std::size_t(y) * FWidth + x];
}

void TFire::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, FPicture);
}

void TFire::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FTimer.start();
}

void TFire::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    FTimer.stop();
}
