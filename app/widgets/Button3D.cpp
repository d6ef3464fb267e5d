/*
 * Paints the whole button by hand from the palette: face, outline if it is the default button, two
 * bevel rings, caption and focus frame. The size hints measure the caption and add TextInset,
 * which stands for the same borders that paintEvent() steps inwards through, so a change to one
 * needs a change to the other. Font, caption and state are read afresh at each paint; the compact
 * flag affects only the size hint.
 */
#include "app/widgets/Button3D.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace skaki {

namespace {

// From the edge to the text: the default button's outline, the two-pixel
// bevel and two pixels of room.
constexpr int TextInset = 5;

} // namespace

Button3D::Button3D(QWidget* parent) : Button3D(QString(), parent) {}

Button3D::Button3D(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void Button3D::setCompact(bool compact) {
    if (m_compact == compact) return;
    m_compact = compact;
    // Tells the layout that the hint has changed; without it the button would keep its old size.
    updateGeometry();
}

QSize Button3D::sizeHint() const {
    if (m_compact) return minimumSizeHint();
    const QSize line = fontMetrics().size(Qt::TextShowMnemonic, text());
    // A caption measuring 40 by 16 asks for 54 by 26 here, and for 50 by 16 as a minimum or when
    // compact.
    return line + QSize(2 * (TextInset + 2), 2 * TextInset);
}

QSize Button3D::minimumSizeHint() const {
    const QSize line = fontMetrics().size(Qt::TextShowMnemonic, text());
    return line + QSize(2 * TextInset, 0);
}

void Button3D::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect r = rect();
    // A checked button keeps the pressed look after the mouse is released.
    const bool sunken = isDown() || isChecked();

    p.fillRect(r, pal.color(QPalette::Button));

    // Two-pixel bevel: light outer and inner edges on top and left, dark
    // on bottom and right; swapped while the button is held down.
    const QColor light = sunken ? pal.color(QPalette::Shadow) : pal.color(QPalette::Light);
    const QColor midLight = sunken ? pal.color(QPalette::Dark) : pal.color(QPalette::Midlight);
    const QColor dark = sunken ? pal.color(QPalette::Midlight) : pal.color(QPalette::Dark);
    const QColor shadow = sunken ? pal.color(QPalette::Light) : pal.color(QPalette::Shadow);
    QRect bevel = r;
    if (isDefault()) {
        p.setPen(pal.color(QPalette::Shadow));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is
        // reduced by one to stay inside the widget. The bevel then moves in by one to leave the
        // outline visible.
        p.drawRect(bevel.adjusted(0, 0, -1, -1));
        bevel.adjust(1, 1, -1, -1);
    }
    // The second colour is drawn last and so takes the two corners both pairs of lines share, top
    // right and bottom left.
    auto edge = [&p](const QRect& b, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(b.topLeft(), b.topRight());
        p.drawLine(b.topLeft(), b.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(b.bottomLeft(), b.bottomRight());
        p.drawLine(b.topRight(), b.bottomRight());
    };
    edge(bevel, light, shadow);
    edge(bevel.adjusted(1, 1, -1, -1), midLight, dark);

    QRect textRect = bevel.adjusted(2, 2, -2, -2);
    if (sunken) textRect.translate(1, 1);
    p.setFont(font());
    if (isEnabled()) {
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    } else {
        // Etched text, as disabled controls of the program show it.
        p.setPen(pal.color(QPalette::Light));
        // The light copy goes first, one pixel down and right, so that the dark text covers it
        // where they overlap.
        p.drawText(textRect.translated(1, 1), Qt::AlignCenter | Qt::TextShowMnemonic, text());
        p.setPen(pal.color(QPalette::Dark));
        p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = bevel.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

} // namespace skaki
