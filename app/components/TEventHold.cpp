/*
 * Filters one widget's events from construction to destruction: paints are answered with the
 * supplied picture, listed state changes pass through, and the rest is swallowed, not queued for
 * later. The destructor takes the filter off and asks for a repaint, so the widget's own drawing
 * returns.
 */
#include "TEventHold.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

TEventHold::TEventHold(QWidget* target, Picture picture)
    : FTarget(target), FPicture(std::move(picture)) {
    if (FTarget) FTarget->installEventFilter(this);
}

TEventHold::~TEventHold() {
    // The QPointer is null if the widget was destroyed during the hold.
    if (FTarget) {
        FTarget->removeEventFilter(this);
        FTarget->update();
    }
}

bool TEventHold::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FTarget) return false;
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter p(FTarget);
        p.setClipRegion(static_cast<QPaintEvent*>(event)->region());
        if (FPicture) p.drawPixmap(QPoint(0, 0), FPicture());
        return true;
    }
    // Changes of the widget's own state are not held back: losing one would
    // leave it out of step with its window.
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::ParentChange:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ScreenChangeInternal:
    // MetaCall carries queued signal and slot calls, and DeferredDelete carries deleteLater, so
    // both still work during a hold.
    case QEvent::MetaCall:
    case QEvent::DeferredDelete:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::Destroy:
        return false;
    default:
        return true;
    }
}
