#pragma once
// The program's windows are centred on the screen the first time they are
// shown and stay where the user puts them afterwards.

class QPoint;
class QRect;
class QSize;
class QWidget;

// Centres the window's frame on its screen.
void centreOnScreen(QWidget* window);

// Centres the window on its screen when `placed` is still false, then sets it.
void centreOnScreenOnce(QWidget* window, bool& placed);

// The top left corner that centres something of the given size in the outer
// rectangle; each half is truncated toward zero.
QPoint centredIn(const QRect& outer, const QSize& size);
