#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void centreOnScreenOnce(QWidget* window, bool& placed) {
    if (placed) return;
    placed = true;
    centreOnScreen(window);
}

QPoint centredIn(const QRect& outer, const QSize& size) {
    // The rectangle's width stands for right − left, as in the placement rule.
    return {(outer.width() - size.width()) / 2 + outer.left(),
            (outer.height() - size.height()) / 2 + outer.top()};
}
