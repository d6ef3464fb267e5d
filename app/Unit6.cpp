/*
 * Builds a small always-on-top window that draws two rounded frames itself and lays digit boxes
 * and colon labels over them, three boxes to a clock. ShowTimes cuts two clock texts into number
 * pairs and hands each pair to its box, which repaints itself. Closing the window unticks the menu
 * item given through set_MenuItem, if there is one.
 */
#include "Unit6.h"

#include "ScreenCentre.h"
#include "TDigitBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

TDigitBox* MakeBox(QWidget* parent, int x, const QColor& lit, const QColor& back) {
    auto* box = new TDigitBox(parent);
    box->set_Digits(2);
    // A negative delay makes set_Value show a new number at once; with zero or more the box would
    // count towards it one step per timer tick.
    box->set_Delay(-1);
    box->set_Color1(lit);
    box->set_Color2(back);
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
    // The size is taken after the larger bold font is set, or the colon would be clipped.
    label->adjustSize();
    label->move(x, 12);
    return label;
}

// Characters [pos, pos + 2) of a clock text as a number; 0 when they are no number.
unsigned TwoDigits(const QString& text, int pos) {
    bool ok = false;
    // mid() past the end gives an empty string, which fails to convert, so a short clock text
    // shows 0 rather than garbage.
    const unsigned v = text.mid(pos, 2).toUInt(&ok);
    return ok ? v : 0;
}

} // namespace

TForm6::TForm6(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Ψηφιακό ρολόι"));
    setFixedSize(252, 49);

    DigitBox1 = MakeBox(this, 12, Qt::white, Qt::black);
    DigitBox2 = MakeBox(this, 48, Qt::white, Qt::black);
    DigitBox3 = MakeBox(this, 84, Qt::white, Qt::black);
    DigitBox4 = MakeBox(this, 138, QColor(64, 0, 0), Qt::white);
    DigitBox5 = MakeBox(this, 174, QColor(64, 0, 0), Qt::white);
    DigitBox6 = MakeBox(this, 210, QColor(64, 0, 0), Qt::white);
    Label1 = MakeColon(this, 40, Qt::white);
    Label2 = MakeColon(this, 76, Qt::white);
    Label3 = MakeColon(this, 166, Qt::black);
    Label4 = MakeColon(this, 202, Qt::black);
}

void TForm6::ShowTimes(const QString& whiteText, const QString& blackText) {
    // The offsets skip the colons: "01:23:45.67" gives 1, 23 and 45, and the hundredths are
    // ignored.
    DigitBox1->set_Value(TwoDigits(whiteText, 0));
    DigitBox2->set_Value(TwoDigits(whiteText, 3));
    DigitBox3->set_Value(TwoDigits(whiteText, 6));
    DigitBox4->set_Value(TwoDigits(blackText, 0));
    DigitBox5->set_Value(TwoDigits(blackText, 3));
    DigitBox6->set_Value(TwoDigits(blackText, 6));
}

void TForm6::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Pens straddle the edge; half a pixel in keeps the outline inside the frame.
    const auto frame = [&p](const QRect& r, const QColor& fill, const QColor& outline) {
        p.setPen(QPen(outline, 1));
        p.setBrush(fill);
        // For Shape1 the outline runs from x = 6.5 to 120.5, so a pen one pixel wide covers
        // exactly 6 to 121.
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);
    };
    frame(Shape1, Qt::black, Qt::white);
    frame(Shape2, Qt::white, Qt::black);
}

void TForm6::showEvent(QShowEvent* event) {
    CentreOnScreenOnce(this, FPlaced);
    QWidget::showEvent(event);
}

void TForm6::closeEvent(QCloseEvent* event) {
    if (FMenuItem) FMenuItem->setChecked(false);
    event->accept();
}
