#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <random>
#include <vector>

namespace skaki {

// An animated strip of flames: a field of heat cells fed from its bottom
// row, rising and cooling a little each frame, coloured through a palette.
// It animates only while it is shown.
class FireStrip : public QWidget {
    Q_OBJECT
public:
    explicit FireStrip(QWidget* parent = nullptr);

    // Heat each cell loses, at most, as it rises one row.
    int decay = 5;
    // Chance in 1000, per frame, that a cell of the bottom row flares up.
    int flammability = 385;
    // Heat of a cell that flares up, before its burn is added.
    int maxHeat = 175;
    // Percent of a cell's heat that it takes from its side neighbours.
    int spreadRate = 20;
    // Cells to each side that a rising cell averages over.
    int smoothness = 1;
    // Cells to each side that a flare-up also sets alight.
    int distribution = 1;
    // Heat a bottom cell that does not flare loses, at most, per frame.
    int chaos = 50;
    // Extra heat, at most, that a flare-up adds to maxHeat.
    int maxBurn = 75;
    // Share of their heat that the two side columns keep each frame.
    double edgeRatio = 0.99;
    // How far each channel's palette ramp reaches (255 per third of the heat).
    int paletteRed = 767;
    int paletteGreen = 511;
    int paletteBlue = 255;
    // Pixels of this colour are left transparent.
    QColor transparentColor = Qt::white;

    int interval() const { return m_timer.interval(); }
    void setInterval(int ms) { m_timer.setInterval(ms); }
    bool isAnimating() const { return m_timer.isActive(); }

    // The colour of a heat value 0..255.
    QRgb paletteColor(int heat) const;
    // One frame: feed, rise, cool, paint the picture. The timer calls it.
    void step();
    // Restarts the random source, for a repeatable picture.
    void seed(std::uint32_t seed) { m_random.seed(seed); }

    // The heat of a cell; 0 outside the strip.
    int heat(int x, int y) const;
    const QImage& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int random(int below); // 0 .. below-1, 0 for below <= 0
    // Matches the cells to the widget's size (a hidden widget gets no
    // resize event, so each frame checks).
    void allocate();
    void feed();
    void rise();
    void render();

    QTimer m_timer;
    std::mt19937 m_random{20240615u};
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_heat;
    std::vector<std::uint8_t> m_next;
    QImage m_picture;
};

} // namespace skaki
