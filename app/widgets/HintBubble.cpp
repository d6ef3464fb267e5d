/*
 * Puts one bubble in place of Qt's tool tips for the whole application. install() creates it and
 * makes it an event filter on the application; from then on a ToolTip event for a widget with a
 * tip goes to showHint, which measures, places and shows the text that paintEvent later draws from
 * m_text. The bubble hides when its timer runs out or when the filter sees a leave, press, key,
 * wheel or deactivation event.
 */
#include "app/widgets/HintBubble.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>

namespace skaki {

namespace {
constexpr int Shadow = 3;  // offset of the shadow, right and down
constexpr int Padding = 4; // between the outline and the text
constexpr int Radius = 5;
constexpr int ShowMs = 6000;
// Turns null by itself when the bubble is deleted, so instance() gives null before install() and
// again after the deletion at quit.
QPointer<HintBubble> theBubble;
} // namespace

HintBubble::HintBubble()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_TranslucentBackground);
    // If the bubble took activation, the user's window would be deactivated, and the filter hides
    // the bubble on WindowDeactivate.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &HintBubble::hideHint);
}

HintBubble* HintBubble::install() {
    if (!theBubble) {
        theBubble = new HintBubble();
        qApp->installEventFilter(theBubble);
        // Without a parent it would outlive the application's font database.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, theBubble.data(),
                         &QObject::deleteLater);
    }
    return theBubble;
}

HintBubble* HintBubble::instance() {
    return theBubble;
}

void HintBubble::showHint(const QString& text, const QPoint& globalPos) {
    if (text.isEmpty()) {
        hideHint();
        return;
    }
    m_text = text;
    const QFontMetrics fm(font());
    const QSize textSize = fm.size(Qt::TextSingleLine, text);
    // The extra 2 pixels cover the outline and rounding: a text 50 wide gives a widget of 63, a
    // body of 59 and 51 left for the text between the paddings.
    resize(textSize.width() + 2 * Padding + Shadow + 2, textSize.height() + 2 * Padding + Shadow);
    QPoint pos = globalPos + QPoint(2, 20);
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        pos.setX(std::min(pos.x(), area.right() - width()));
        // A bubble that would cross the bottom edge goes above the pointer instead, so it doesn't
        // cover what is pointed at.
        if (pos.y() + height() > area.bottom()) pos.setY(globalPos.y() - height() - 4);
    }
    move(pos);
    show();
    raise();
    update();
    // Starting a running timer restarts it, so a new hint gets its full time even if it replaces
    // one about to expire.
    m_hideTimer.start(ShowMs);
}

void HintBubble::hideHint() {
    m_hideTimer.stop();
    hide();
}

bool HintBubble::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip:
        // Widgets without a tip of their own (lists that tip their lines)
        // keep Qt's handling.
        if (auto* w = qobject_cast<QWidget*>(watched); w && !w->toolTip().isEmpty()) {
            showHint(w->toolTip(), static_cast<QHelpEvent*>(event)->globalPos());
            return true; // Qt's own tool tip stays away
        }
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
        // Only the bubble's own events are passed over here; the event still goes on to its
        // receiver.
        if (isVisible() && watched != this) hideHint();
        break;
    default:
        break;
    }
    return false;
}

void HintBubble::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel centres the one-pixel outline on whole pixels, and the body stops short on
    // the right and bottom to leave room for the shifted shadow.
    const QRectF body(0.5, 0.5, width() - Shadow - 1, height() - Shadow - 1);
    QPainterPath shape;
    shape.addRoundedRect(body, Radius, Radius);
    p.fillPath(shape.translated(Shadow, Shadow), QColor(0, 0, 0, 90));
    p.fillPath(shape, palette().color(QPalette::ToolTipBase));
    p.setPen(palette().color(QPalette::ToolTipText));
    p.drawPath(shape);
    p.drawText(body.adjusted(Padding, 0, -Padding, 0), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace skaki
