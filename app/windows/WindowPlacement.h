#pragma once
// Where the program's windows appear. A window is placed the first time it is
// shown, unless it was given a position before (a remembered one), and stays
// where the user puts it afterwards.

#include <QList>

class QPoint;
class QRect;
class QSize;
class QString;
class QWidget;

namespace skaki {

// The width a window needs for the window manager to show its whole title:
// the title in the application's font and room for the icon and three
// buttons at the height of such a title bar.
int titleBarWidth(const QString& title);

// Widens a window that is narrower than its title needs.
void widenForTitle(QWidget* window);

// Centres the window's frame on its screen.
void centreOnScreen(QWidget* window);

// Centres the window's frame on another window's frame, kept on the screen.
void centreOn(QWidget* window, const QWidget* owner);

// True once: the first time the window is to be placed and no position was
// given to it before; `placed` remembers that the question was answered.
bool needsFirstPlacement(QWidget* window, bool& placed);

// Centres the window on its screen when it needs its first placement.
void centreOnScreenOnce(QWidget* window, bool& placed);

// The top left corner of `frame` moved the least so that it lies on `area`;
// a frame larger than the area keeps its top left corner there.
QPoint keptInside(const QRect& frame, const QRect& area);

// The top left corner that centres something of the given size in the outer
// rectangle; each half is truncated toward zero.
QPoint centredIn(const QRect& outer, const QSize& size);

// The top left corner of a frame of `size` next to `anchor`: the first place
// to its right, then to its left, then below and above it, that lies wholly
// on `screen` and overlaps neither the anchor nor any of `taken`. Places
// start level with the anchor's edge and then follow the taken frames, so
// that windows placed one after another line up. With no free place, the
// first of these pulled onto the screen that overlaps none of `taken`, and
// at last the one to the right, pulled onto the screen.
QPoint placeBeside(const QRect& anchor, const QSize& size, const QList<QRect>& taken,
                   const QRect& screen);

// The top left corner for a frame at `frame`: unchanged while some screen
// holds enough of its top edge to grab it, otherwise moved wholly onto the
// screen that holds most of it, or the nearest one when none does.
QPoint pulledOntoScreens(const QRect& frame, const QList<QRect>& screens);

// The same for a window, with the available areas of the screens there are.
QPoint pulledOntoScreens(const QRect& frame);

} // namespace skaki
