/*
 * Builds a fixed row of tool buttons whose pictures are drawn in code instead of loaded from
 * files. The constructor walks through the Button values, and each serves as the index into the
 * hint texts and m_buttons, as the choice of picture in Glyph(), and as the argument of the
 * clicked() signal. The order of the enum is therefore also the order on screen. The row keeps no
 * playing state.
 */
#include "app/widgets/CdButtonRow.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace skaki {

namespace {

// The arguments give the bounding box, with the tip halfway down one side: Triangle(4, 3, 9, 10,
// true) has corners (4, 3), (13, 8) and (4, 13).
QPainterPath Triangle(double x, double y, double w, double h, bool right) {
    QPainterPath p;
    if (right) {
        p.moveTo(x, y);
        p.lineTo(x + w, y + h / 2);
        p.lineTo(x, y + h);
    } else {
        p.moveTo(x + w, y);
        p.lineTo(x, y + h / 2);
        p.lineTo(x + w, y + h);
    }
    p.closeSubpath();
    return p;
}

QPixmap Glyph(CdButtonRow::Button b, const QColor& colour) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Without an outline the shapes keep exactly the sizes given below.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    switch (b) {
    case CdButtonRow::btPlay:
        p.drawPath(Triangle(4, 3, 9, 10, true));
        break;
    case CdButtonRow::btPause:
        p.drawRect(QRectF(4, 3, 3, 10));
        p.drawRect(QRectF(9, 3, 3, 10));
        break;
    case CdButtonRow::btStop:
        p.drawRect(QRectF(4, 4, 8, 8));
        break;
    // Triangle and bar touch at x = 11; btPrev is the mirror image, touching at x = 5.
    case CdButtonRow::btNext:
        p.drawPath(Triangle(3, 3, 8, 10, true));
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case CdButtonRow::btPrev:
        p.drawRect(QRectF(3, 3, 2, 10));
        p.drawPath(Triangle(5, 3, 8, 10, false));
        break;
    case CdButtonRow::btStep:
        p.drawPath(Triangle(2, 4, 6, 8, true));
        p.drawPath(Triangle(8, 4, 6, 8, true));
        break;
    case CdButtonRow::btBack:
        p.drawPath(Triangle(2, 4, 6, 8, false));
        p.drawPath(Triangle(8, 4, 6, 8, false));
        break;
    case CdButtonRow::btEject: {
        QPainterPath up;
        up.moveTo(8, 3);
        up.lineTo(13, 9);
        up.lineTo(3, 9);
        up.closeSubpath();
        p.drawPath(up);
        p.drawRect(QRectF(3, 11, 10, 2));
        break;
    }
    // Not a button, but listed so that the switch covers the whole enum; it would give an empty
    // picture.
    case CdButtonRow::ButtonCount:
        break;
    }
    return pm;
}

} // namespace

CdButtonRow::CdButtonRow(QWidget* parent) : QWidget(parent) {
    // Must follow the order of the enum. A Button added without a text here would get a null entry
    // and an empty tooltip.
    static const char* const hints[ButtonCount] = {
        "Αναπαραγωγή",         "Παύση",       "Διακοπή",   "Επόμενο κομμάτι",
        "Προηγούμενο κομμάτι", "Βήμα εμπρός", "Βήμα πίσω", "Εξαγωγή δίσκου"};
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* button = new QToolButton(this);
        const auto b = static_cast<Button>(i);
        QIcon icon;
        icon.addPixmap(Glyph(b, b == btPlay ? QColor(0, 128, 0) : QColor(Qt::black)),
                       QIcon::Normal);
        // A grey picture of its own, so the style does not have to derive the disabled look.
        icon.addPixmap(Glyph(b, QColor(160, 160, 160)), QIcon::Disabled);
        button->setIcon(icon);
        button->setIconSize({16, 16});
        button->setToolTip(QString::fromUtf8(hints[i]));
        button->setFixedSize(28, 30);
        // A click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        m_buttons[i] = button;
        // b is captured by value, since it ends with each turn of the loop while the connection
        // lives on.
        connect(button, &QAbstractButton::clicked, this, [this, b] { emit clicked(b); });
    }
    // Eight buttons of 28 pixels take 224, leaving one pixel over.
    setFixedSize(225, 30);
    // Has to follow the loop: until then m_buttons holds null pointers, which setButtonsEnabled()
    // would dereference.
    setButtonsEnabled(false);
}

void CdButtonRow::setButtonsEnabled(bool enabled) {
    for (auto* b : m_buttons)
        b->setEnabled(enabled);
}

} // namespace skaki
