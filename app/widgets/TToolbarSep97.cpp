/*
 * Paints a dark line beside a light one, in palette colours, so the pair looks like a groove.
 */
#include "TToolbarSep97.h"

#include <QPainter>

TToolbarSep97::TToolbarSep97(QWidget* parent) : QWidget(parent) {
    setFixedSize(6, 22);
}

void TToolbarSep97::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(2, 2, 2, height() - 3);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(3, 2, 3, height() - 3);
}
