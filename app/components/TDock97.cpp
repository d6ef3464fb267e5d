/*
 * Lines toolbars up from the left in a strip fixed at 26 pixels high, edged light above and dark
 * below.
 */
#include "TDock97.h"

#include "TToolbar97.h"

#include <QHBoxLayout>
#include <QPainter>

TDock97::TDock97(QWidget* parent) : QWidget(parent), FLayout(new QHBoxLayout(this)) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);
    FLayout->addStretch(1);
    setFixedHeight(26);
}

void TDock97::AddToolbar(TToolbar97* toolbar) {
    toolbar->setParent(this);
    // The constructor's stretch stays the last layout item; inserting just before it packs
    // toolbars to the left in order of adding.
    FLayout->insertWidget(FLayout->count() - 1, toolbar);
    toolbar->show();
}

void TDock97::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}
