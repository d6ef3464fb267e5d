#include "app/windows/WindowPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace skaki {

namespace {

// Space between windows placed beside each other.
constexpr int Gap = 4;
// How much of a frame's top edge must be on a screen to grab the window.
constexpr int GrabWidth = 64;
constexpr int GrabHeight = 24;

// Falls back to the primary screen for a null window or one without a screen; with no screen at
// all the rectangle is empty, which callers test for.
QRect AvailableArea(const QWidget* window) {
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

int titleBarWidth(const QString& title) {
    // Title bars draw in a font near the application's, often bold; their
    // icon and three buttons are each about as wide as the font is high and
    // a few pixels more, and the text keeps some room at both ends.
    const QFontMetrics metrics(QApplication::font());
    const int button = metrics.height() + 10;
    constexpr int Padding = 12;
    return metrics.horizontalAdvance(title) + 4 * button + Padding;
}

void widenForTitle(QWidget* window) {
    const int needed = titleBarWidth(window->windowTitle());
    QLayout* layout = window->layout();
    if (layout && layout->sizeConstraint() == QLayout::SetFixedSize) {
        // A layout of fixed size would take the width back: the window keeps
        // the layout's height and a fixed width of its own.
        const QSize hint = layout->totalSizeHint();
        if (hint.width() >= needed) return;
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        window->setFixedSize(needed, hint.height());
        return;
    }
    if (window->minimumWidth() < needed) window->setMinimumWidth(needed);
    if (window->width() < needed) window->resize(needed, window->height());
}

QPoint keptInside(const QRect& frame, const QRect& area) {
    // QRect::right() is left + width - 1, hence the + 1. On an area from 0 to 999, a 200-wide
    // frame at 900 moves to 800. The max comes last, so a frame that is too wide keeps its left
    // edge visible.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return {x, y};
}

void centreOnScreen(QWidget* window) {
    const QRect area = AvailableArea(window);
    if (area.isEmpty()) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

void centreOn(QWidget* window, const QWidget* owner) {
    if (!owner || !owner->isVisible()) {
        centreOnScreen(window);
        return;
    }
    // Only the size of this frame matters here; its position is replaced by the centred one.
    QRect frame = window->frameGeometry();
    frame.moveTopLeft(centredIn(owner->frameGeometry(), frame.size()));
    const QRect area = AvailableArea(owner);
    window->move(area.isEmpty() ? frame.topLeft() : keptInside(frame, area));
}

bool needsFirstPlacement(QWidget* window, bool& placed) {
    if (placed) return false;
    // Set before the test, so a window that kept its given position is not asked about again on
    // later showings.
    placed = true;
    // A position given before the first show (one remembered from the last
    // run) is kept.
    return !window->testAttribute(Qt::WA_Moved);
}

void centreOnScreenOnce(QWidget* window, bool& placed) {
    if (needsFirstPlacement(window, placed)) centreOnScreen(window);
}

QPoint centredIn(const QRect& outer, const QSize& size) {
    // The rectangle's width stands for right − left, as in the placement rule.
    return {(outer.width() - size.width()) / 2 + outer.left(),
            (outer.height() - size.height()) / 2 + outer.top()};
}

QPoint placeBeside(const QRect& anchor, const QSize& size, const QList<QRect>& taken,
                   const QRect& screen) {
    // Candidate rows and columns: level with the anchor, or one gap past the end of a taken frame.
    // A frame covering rows 100 to 299 offers 304.
    QList<int> tops{anchor.top()};
    QList<int> lefts{anchor.left()};
    for (const QRect& t : taken) {
        tops << t.bottom() + 1 + Gap;
        lefts << t.right() + 1 + Gap;
    }
    // Sorting makes the search go from the top and from the left, whatever order the taken frames
    // came in.
    std::sort(tops.begin(), tops.end());
    std::sort(lefts.begin(), lefts.end());

    QList<QPoint> places;
    for (int x : {anchor.right() + 1 + Gap, anchor.left() - Gap - size.width()})
        for (int y : tops)
            places << QPoint(x, y);
    for (int y : {anchor.bottom() + 1 + Gap, anchor.top() - Gap - size.height()})
        for (int x : lefts)
            places << QPoint(x, y);

    const auto isFree = [&](const QPoint& at) {
        const QRect frame(at, size);
        if (!screen.contains(frame) || frame.intersects(anchor)) return false;
        return std::none_of(taken.begin(), taken.end(),
                            [&frame](const QRect& t) { return frame.intersects(t); });
    };
    for (const QPoint& at : places)
        if (isFree(at)) return at;
    // A screen too small for that: over the anchor, then, but still clear
    // of the others.
    for (const QPoint& at : places) {
        // Pulling a place onto the screen can move it over another window, so the overlap test is
        // repeated on the moved frame.
        const QRect frame(keptInside(QRect(at, size), screen), size);
        if (std::none_of(taken.begin(), taken.end(),
                         [&frame](const QRect& t) { return frame.intersects(t); }))
            return frame.topLeft();
    }
    // There is always a first place, because both lists start out holding the anchor's own edge.
    return keptInside(QRect(places.first(), size), screen);
}

QPoint pulledOntoScreens(const QRect& frame, const QList<QRect>& screens) {
    if (screens.isEmpty()) return frame.topLeft();
    const QRect grip(frame.left(), frame.top(), std::min(frame.width(), GrabWidth),
                     std::min(frame.height(), GrabHeight));
    // The strip spans the whole frame width, so 64 pixels anywhere along it are enough. A 300-wide
    // frame at -200 on a screen starting at 0 shows 100 and stays; at -250 it shows 50 and is
    // moved.
    const QRect top(frame.left(), frame.top(), frame.width(), grip.height());
    for (const QRect& s : screens) {
        const QRect shown = s.intersected(top);
        if (shown.width() >= grip.width() && shown.height() >= grip.height())
            return frame.topLeft();
    }
    // The screen that shows most of the frame, or else the nearest one.
    const auto overlap = [&frame](const QRect& s) {
        const QRect common = s.intersected(frame);
        return common.isEmpty() ? 0LL : (long long)common.width() * common.height();
    };
    const auto distance = [&frame](const QRect& s) {
        const QPoint c = frame.center();
        // Zero while the centre lies within the screen's span, otherwise the distance to the
        // nearer edge. It is widened to long long because the squares could overflow an int.
        const long long dx = std::max({s.left() - c.x(), 0, c.x() - s.right()});
        const long long dy = std::max({s.top() - c.y(), 0, c.y() - s.bottom()});
        return dx * dx + dy * dy;
    };
    const QRect* best = &screens.first();
    for (const QRect& s : screens) {
        const long long a = overlap(s), b = overlap(*best);
        // Distance counts only while neither screen shows any of the frame. The strict comparisons
        // leave a tie with the earlier screen.
        if (a > b || (a == 0 && b == 0 && distance(s) < distance(*best))) best = &s;
    }
    return keptInside(frame, *best);
}

QPoint pulledOntoScreens(const QRect& frame) {
    QList<QRect> areas;
    for (const QScreen* s : QGuiApplication::screens())
        areas << s->availableGeometry();
    return pulledOntoScreens(frame, areas);
}

} // namespace skaki
