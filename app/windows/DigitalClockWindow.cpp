#include "DigitalClockWindow.h"

#include "DigitBox.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

DigitBox* MakeBox(QWidget* parent, int x, const QColor& lit, const QColor& back) {
    auto* box = new DigitBox(parent);
    box->setDigits(2);
    box->setDelay(-1);
    box->setLitColor(lit);
    box->setBackColor(back);
    box->move(x, 12);
    return box;
}

QLabel* MakeColon(QWidget* parent, int x, const QColor& colour) {
    auto* label = new QLabel(QStringLiteral(":"), parent);
    QFont f = label->font();
    f.setPixelSize(21);
    f.setBold(true);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->adjustSize();
    label->move(x, 12);
    return label;
}

// Characters [pos, pos + 2) of a clock text as a number; 0 when they are no number.
unsigned TwoDigits(const QString& text, int pos) {
    bool ok = false;
    const unsigned v = text.mid(pos, 2).toUInt(&ok);
    return ok ? v : 0;
}

} // namespace

DigitalClockWindow::DigitalClockWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Ψηφιακό ρολόι"));
    setFixedSize(252, 49);

    whiteHours = MakeBox(this, 12, Qt::white, Qt::black);
    whiteMinutes = MakeBox(this, 48, Qt::white, Qt::black);
    whiteSeconds = MakeBox(this, 84, Qt::white, Qt::black);
    blackHours = MakeBox(this, 138, QColor(64, 0, 0), Qt::white);
    blackMinutes = MakeBox(this, 174, QColor(64, 0, 0), Qt::white);
    blackSeconds = MakeBox(this, 210, QColor(64, 0, 0), Qt::white);
    whiteColon1 = MakeColon(this, 40, Qt::white);
    whiteColon2 = MakeColon(this, 76, Qt::white);
    blackColon1 = MakeColon(this, 166, Qt::black);
    blackColon2 = MakeColon(this, 202, Qt::black);
}

void DigitalClockWindow::showTimes(const QString& whiteText, const QString& blackText) {
    whiteHours->setValue(TwoDigits(whiteText, 0));
    whiteMinutes->setValue(TwoDigits(whiteText, 3));
    whiteSeconds->setValue(TwoDigits(whiteText, 6));
    blackHours->setValue(TwoDigits(blackText, 0));
    blackMinutes->setValue(TwoDigits(blackText, 3));
    blackSeconds->setValue(TwoDigits(blackText, 6));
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
    frame(WhiteFrame, Qt::black, Qt::white);
    frame(BlackFrame, Qt::white, Qt::black);
}

void DigitalClockWindow::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    QWidget::showEvent(event);
}

void DigitalClockWindow::closeEvent(QCloseEvent* event) {
    if (m_menuItem) m_menuItem->setChecked(false);
    event->accept();
}
