/*
 * Lines toolbars up from the left in the order they are added and draws a light line above and a
 * dark one below them.
 */
#include "TDock97.h"

#include "TToolbar97.h"

#include <QHBoxLayout>
#include <QPainter>

TDock97::TDock97(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this)) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    setFixedHeight(26);
}

void TDock97::AddToolbar(TToolbar97* toolbar) {
    toolbar->setParent(this);
    // The stretch stays the last item: the first toolbar goes in at 0, the second at 1.
    m_layout->insertWidget(m_layout->count() - 1, toolbar);
    toolbar->show();
}

void TDock97::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}
