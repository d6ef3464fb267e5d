#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <random>
#include <vector>

// An animated strip of flames: a field of heat cells fed from its bottom
// row, rising and cooling a little each frame, coloured through a palette.
// It animates only while it is shown.
class TFire : public QWidget {
    Q_OBJECT
public:
    explicit TFire(QWidget* parent = nullptr);

    // Heat each cell loses, at most, as it rises one row.
    int Decay = 5;
    // Chance in 1000, per frame, that a cell of the bottom row flares up.
    int Flammability = 385;
    // Heat of a cell that flares up, before its burn is added.
    int MaxHeat = 175;
    // Percent of a cell's heat that it takes from its side neighbours.
    int SpreadRate = 20;
    // Cells to each side that a rising cell averages over.
    int Smoothness = 1;
    // Cells to each side that a flare-up also sets alight.
    int Distribution = 1;
    // Heat a bottom cell that does not flare loses, at most, per frame.
    int Chaos = 50;
    // Extra heat, at most, that a flare-up adds to MaxHeat.
    int MaxBurn = 75;
    // Share of their heat that the two side columns keep each frame.
    double EdgeRatio = 0.99;
    // How far each channel's palette ramp reaches (255 per third of the heat).
    int PaletteRed = 767;
    int PaletteGreen = 511;
    int PaletteBlue = 255;
    // Pixels of this colour are left transparent.
    QColor TransparentColor = Qt::white;

    int Interval() const { return FTimer.interval(); }
    void set_Interval(int ms) { FTimer.setInterval(ms); }
    bool Animating() const { return FTimer.isActive(); }

    // The colour of a heat value 0..255.
    QRgb PaletteColor(int heat) const;
    // One frame: feed, rise, cool, paint the picture. The timer calls it.
    void Step();
    // Restarts the random source, for a repeatable picture.
    void Seed(std::uint32_t seed) { FRandom.seed(seed); }

    // The heat of a cell; 0 outside the strip.
    int Heat(int x, int y) const;
    const QImage& Picture() const { return FPicture; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int Random(int below); // 0 .. below-1, 0 for below <= 0
    // Matches the cells to the widget's size (a hidden widget gets no
    // resize event, so each frame checks).
    void Allocate();
    void Feed();
    void Rise();
    void Render();

    QTimer FTimer;
    std::mt19937 FRandom{20240615u};
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::uint8_t> FHeat;
    std::vector<std::uint8_t> FNext;
    QImage FPicture;
};
