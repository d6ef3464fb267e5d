#include "app/windows/DigitalClockWindow.h"

#include "app/widgets/DigitBox.h"
#include "app/windows/WindowLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace skaki {

namespace {

// From the window's edges to the frames, and between the two frames.
constexpr QMargins FrameMargins(6, 6, 5, 6);
constexpr int FrameGap = 9;
// From each frame to the digits inside it.
constexpr QMargins WhitePadding(6, 6, 9, 6);
constexpr QMargins BlackPadding(8, 6, 9, 6);

DigitBox* MakeBox(QWidget* parent, const QColor& lit, const QColor& back) {
    auto* box = new DigitBox(parent);
    box->setDigits(2);
    box->setDelay(-1);
    box->setLitColor(lit);
    box->setBackColor(back);
    return box;
}

// A colon between two digit boxes, as wide as the colon's advance: its
// rounded-up glyph box would be a pixel wider than the 8-pixel gap that has
// always stood between two boxes.
class Colon : public QLabel {
public:
    explicit Colon(QWidget* parent) : QLabel(QStringLiteral(":"), parent) {}
    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(text()), QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
};

QLabel* MakeColon(QWidget* parent, const QColor& colour) {
    auto* label = new Colon(parent);
    label->setFont(windowFont(21, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// The frame around a clock's widgets.
QRect FrameAround(const QList<QWidget*>& parts, const QMargins& padding) {
    QRect r;
    for (const QWidget* w : parts)
        r |= w->geometry();
    return r.marginsAdded(padding);
}

// Characters [pos, pos + 2) of a clock text as a number; 0 when they are no number.
unsigned TwoDigits(const QString& text, int pos) {
    bool ok = false;
    const unsigned v = text.mid(pos, 2).toUInt(&ok);
    return ok ? v : 0;
}

} // namespace

DigitalClockWindow::DigitalClockWindow(QWidget* parent) : ToolWindow(parent) {
    setWindowTitle(QStringLiteral("Ψηφιακό ρολόι"));

    whiteHours = MakeBox(this, whiteLit(), Qt::black);
    whiteColon1 = MakeColon(this, Qt::white);
    whiteMinutes = MakeBox(this, whiteLit(), Qt::black);
    whiteColon2 = MakeColon(this, Qt::white);
    whiteSeconds = MakeBox(this, whiteLit(), Qt::black);
    blackHours = MakeBox(this, blackLit(), Qt::white);
    blackColon1 = MakeColon(this, Qt::black);
    blackMinutes = MakeBox(this, blackLit(), Qt::white);
    blackColon2 = MakeColon(this, Qt::black);
    blackSeconds = MakeBox(this, blackLit(), Qt::white);
    m_whiteParts = {whiteHours, whiteColon1, whiteMinutes, whiteColon2, whiteSeconds};
    m_blackParts = {blackHours, blackColon1, blackMinutes, blackColon2, blackSeconds};

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(
        FrameMargins.left() + WhitePadding.left(), FrameMargins.top() + WhitePadding.top(),
        FrameMargins.right() + BlackPadding.right(), FrameMargins.bottom() + WhitePadding.bottom());
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (QWidget* w : m_whiteParts)
        layout->addWidget(w, 0, Qt::AlignVCenter);
    layout->addSpacing(WhitePadding.right() + FrameGap + BlackPadding.left());
    for (QWidget* w : m_blackParts)
        layout->addWidget(w, 0, Qt::AlignVCenter);
    layout->activate();
}

QRect DigitalClockWindow::whiteFrame() const {
    return FrameAround(m_whiteParts, WhitePadding);
}

QRect DigitalClockWindow::blackFrame() const {
    return FrameAround(m_blackParts, BlackPadding);
}

void DigitalClockWindow::showTimes(const QString& whiteText, const QString& blackText) {
    whiteHours->setValue(TwoDigits(whiteText, 0));
    whiteMinutes->setValue(TwoDigits(whiteText, 3));
    whiteSeconds->setValue(TwoDigits(whiteText, 6));
    blackHours->setValue(TwoDigits(blackText, 0));
    blackMinutes->setValue(TwoDigits(blackText, 3));
    blackSeconds->setValue(TwoDigits(blackText, 6));
    // The digits are drawn: a screen reader gets the times as names.
    setAccessibleName(QStringLiteral("Ψηφιακό ρολόι: λευκά ") + whiteText +
                      QStringLiteral(", μαύρα ") + blackText);
}

void DigitalClockWindow::showShortOfTime(bool white, bool black) {
    for (DigitBox* box : {whiteHours, whiteMinutes, whiteSeconds})
        if (box->litColor() != (white ? warningLit() : whiteLit()))
            box->setLitColor(white ? warningLit() : whiteLit());
    for (DigitBox* box : {blackHours, blackMinutes, blackSeconds})
        if (box->litColor() != (black ? warningLit() : blackLit()))
            box->setLitColor(black ? warningLit() : blackLit());
}

void DigitalClockWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pens straddle the edge; half a pixel in keeps the outline inside the frame.
    const auto frame = [&p](const QRect& r, const QColor& fill, const QColor& outline) {
        p.setPen(QPen(outline, 1));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    };
    frame(whiteFrame(), Qt::black, Qt::white);
    frame(blackFrame(), Qt::white, Qt::black);
}

} // namespace skaki
