#pragma once
// Shared pieces of the board's widget tests: a shown window holding a
// board the way the program's windows do, and small pixel helpers.

#include "board/TChessBoard.h"

#include <QColor>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace skaki {}
using namespace skaki;

// Collects the regions of the paint events the board receives.
class PaintProbe : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// A model whose Thinking flag a test may raise as the engine would; its
// engine thread searches only when the model itself asks it to.
class ThinkingModel : public ComputerBoard {
public:
    ThinkingModel() : ComputerBoard(&TChessBoard::PostToGuiThread) {}
    void SetThinking(bool value) { m_thinking = value; }
};

// Holds the model, so that it is made before the board and outlives it.
struct ThinkingModelHolder {
    ThinkingModel model;
};

// A board on a ThinkingModel.
class TestBoard : private ThinkingModelHolder, public TChessBoard {
public:
    explicit TestBoard(QWidget* parent) : TChessBoard(parent, &model) {}
    void SetThinking(bool value) { model.SetThinking(value); }
};

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(640, 560);
        board = new TestBoard(host.get());
        board->move(10, 10);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }
    void TearDown() override { host.reset(); }

    QImage Canvas() const {
        return board->Canvas().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRgb At(int x, int y) const { return Canvas().pixel(x, y); }
    // The centre of a square's cell, in board coordinates.
    QPoint Centre(Square q) const {
        const int s = board->SizeOfSquare();
        const int b = board->SizeOfBorder();
        int c = (q - 1) % 8, r = (q - 1) / 8;
        if (board->WhiteOnTop()) c = 7 - c, r = 7 - r;
        return {b + c * s + s / 2, b + r * s + s / 2};
    }
    QRect Cell(Square q) const {
        const QPoint c = Centre(q);
        const int s = board->SizeOfSquare();
        return {c.x() - s / 2, c.y() - s / 2, s, s};
    }

    std::unique_ptr<QWidget> host;
    TestBoard* board = nullptr;
};

inline QRgb Rgb(int r, int g, int b) {
    return qRgb(r, g, b);
}

// A piece-set picture of p-pixel cells: each image cell is one solid colour
// (white pieces red, black pieces blue) and each mask is white with a black
// block in its middle half, unless opaque asks for all-black masks.
inline QImage MakePieceSet(int p, bool opaque = false) {
    QImage picture(6 * p, 4 * p, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col) {
            const QRect cell(col * p, row * p, p, p);
            if (row % 2 == 0) {
                painter.fillRect(cell, row == 0 ? QColor(255, 0, 0) : QColor(0, 0, 255));
            } else if (opaque) {
                painter.fillRect(cell, Qt::black);
            } else {
                painter.fillRect(cell.adjusted(p / 4, p / 4, -p / 4, -p / 4), Qt::black);
            }
        }
    return picture;
}
