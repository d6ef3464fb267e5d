/*
 * Keeps a copy of one picture and paints it above the window's other children; ShowAt sets it,
 * MoveTo then only shifts the widget.
 */
#include "board/DragImage.h"

#include <QPainter>

namespace skaki {

DragImage::DragImage(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("DragImage"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void DragImage::ShowAt(const QImage& image, QPoint topLeft) {
    m_image = image;
    // Widgets measure in logical pixels: 120 image pixels at ratio 2 make a width of 60.
    resize(image.deviceIndependentSize().toSize());
    move(topLeft);
    raise();
    show();
    update();
}

void DragImage::MoveTo(QPoint topLeft) {
    move(topLeft);
    if (isHidden()) show();
}

void DragImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

} // namespace skaki
