/*
 * Lays its items out in a row without gaps, at a size fixed by their size hints, and paints the
 * grip in the left margin.
 */
#include "TToolbar97.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {
constexpr int GripWidth = 9;
}

TToolbar97::TToolbar97(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this)) {
    // The left margin keeps items clear of the grip, whose rightmost line is at x = 7.
    m_layout->setContentsMargins(GripWidth, 2, 2, 2);
    m_layout->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TToolbar97::AddItem(QWidget* item) {
    item->setParent(this);
    m_layout->addWidget(item);
    item->show();
}

void TToolbar97::paintEvent(QPaintEvent*) {
    // Two raised bars: the grip by which such toolbars are known.
    QPainter p(this);
    for (int x : {3, 6}) {
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(x, 3, x, height() - 4);
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(x + 1, 3, x + 1, height() - 4);
    }
}
