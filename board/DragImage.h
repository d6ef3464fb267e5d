#pragma once
// The picture of a dragged piece: a small see-through child of the board's
// window that trails the pointer and never takes the mouse.

#include <QImage>
#include <QWidget>

namespace skaki {

class DragImage : public QWidget {
    Q_OBJECT
public:
    explicit DragImage(QWidget* window);

    // topLeft is in the coordinates of the window given to the constructor.
    void ShowAt(const QImage& image, QPoint topLeft);
    void MoveTo(QPoint topLeft);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};

} // namespace skaki
