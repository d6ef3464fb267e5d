/*
 * Draws a label's text three times, light up-left, dark down-right and the normal colour last on
 * top, which makes it look raised; the size hints grow to make room for the shifted copies.
 */
#include "app/widgets/Label3D.h"

#include <QPainter>

namespace skaki {

Label3D::Label3D(QWidget* parent) : Label3D(QString(), parent) {}

Label3D::Label3D(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    // paintEvent uses plain drawText, so markup would appear as typed; measuring must treat it the
    // same way.
    setTextFormat(Qt::PlainText);
}

// The light edge and the shadow each take one more pixel.
QSize Label3D::sizeHint() const {
    return QLabel::sizeHint() + QSize(2, 2);
}

QSize Label3D::minimumSizeHint() const {
    return QLabel::minimumSizeHint() + QSize(2, 2);
}

void Label3D::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    int flags = int(alignment()) | Qt::TextShowMnemonic;
    if (wordWrap()) flags |= Qt::TextWordWrap;
    // Inset by one pixel so that both shifted copies stay inside the contents.
    const QRect r = contentsRect().adjusted(1, 1, -1, -1);
    const QPalette& pal = palette();
    p.setPen(pal.color(QPalette::Light));
    p.drawText(r.translated(-1, -1), flags, text());
    p.setPen(pal.color(QPalette::Dark));
    p.drawText(r.translated(1, 1), flags, text());
    p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(r, flags, text());
}

} // namespace skaki
