// Where windows are put: beside the main window and clear of each other,
// and back onto a screen from a place no screen shows.

#include "app/windows/WindowPlacement.h"

#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

using namespace skaki;

namespace {

const QRect Screen(0, 0, 1280, 1024);
const QRect Main(313, 287, 655, 450); // centred, as at the first start

} // namespace

TEST(PlaceBeside, TheGameWindowsLineUpRightOfTheMainWindowWhileThereIsRoom) {
    const QSize moveList(199, 280), clock(258, 75), captured(294, 187);
    QList<QRect> taken;
    for (QSize size : {moveList, clock, captured}) {
        const QRect frame(placeBeside(Main, size, taken, Screen), size);
        EXPECT_TRUE(Screen.contains(frame));
        EXPECT_FALSE(frame.intersects(Main));
        for (const QRect& t : taken)
            EXPECT_FALSE(frame.intersects(t));
        taken << frame;
    }
    // One below the other at the main window's right, from its top.
    EXPECT_EQ(taken[0].topLeft(), QPoint(Main.right() + 5, Main.top()));
    EXPECT_EQ(taken[1].topLeft(), QPoint(Main.right() + 5, taken[0].bottom() + 5));
    EXPECT_EQ(taken[2].topLeft(), QPoint(Main.right() + 5, taken[1].bottom() + 5));
    // No more room there: the next one goes to the left.
    const QSize another(250, 250);
    EXPECT_EQ(placeBeside(Main, another, taken, Screen), QPoint(Main.left() - 4 - 250, Main.top()));
}

TEST(PlaceBeside, OnASmallScreenStaysOnItAndClearOfTheOthers) {
    const QRect small(0, 0, 800, 600);
    const QRect main(70, 80, 655, 450); // leaves no room on any side
    const QList<QRect> taken{QRect(0, 0, 200, 100)};
    const QSize size(250, 150);
    const QRect frame(placeBeside(main, size, taken, small), size);
    EXPECT_TRUE(small.contains(frame));
    EXPECT_FALSE(frame.intersects(taken[0]));
    // Larger than the screen: its top left corner on it.
    EXPECT_EQ(placeBeside(main, QSize(900, 700), {}, small), QPoint(0, 0));
}

TEST(PulledOntoScreens, OnlyAPlaceThatCannotBeGrabbedMoves) {
    const QList<QRect> two{QRect(0, 0, 1280, 1024), QRect(1280, 0, 1920, 1080)};
    const QSize size(300, 200);
    const struct {
        const char* what;
        QPoint at;
        QPoint expected;
    } rows[] = {
        {"well inside", {100, 100}, {100, 100}},
        {"on the second screen", {2000, 500}, {2000, 500}},
        {"across both", {1200, 300}, {1200, 300}},
        {"half off the left, its title bar still there", {-200, 50}, {-200, 50}},
        {"far off to the left", {-5000, 50}, {0, 50}},
        {"far off to the right: the nearest screen", {90000, 300}, {1280 + 1920 - 300, 300}},
        {"above every screen", {100, -150}, {100, 0}},
        {"title bar above the top", {100, -10}, {100, 0}},
        {"below every screen", {100, 5000}, {100, 1024 - 200}},
        {"title bar on the taller second screen", {1500, 1050}, {1500, 1050}},
        {"below the second screen", {1500, 1070}, {1500, 1080 - 200}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(pulledOntoScreens(QRect(r.at, size), two), r.expected) << r.what;
    EXPECT_EQ(pulledOntoScreens(QRect(QPoint(-999, -999), size), {}), QPoint(-999, -999))
        << "no screen: nowhere better";
}
