#pragma once

#include <QLabel>

namespace skaki {

// A transparent label whose text stands out from the window with a light
// edge above and a shadow below.
class Label3D : public QLabel {
    Q_OBJECT
public:
    explicit Label3D(QWidget* parent = nullptr);
    Label3D(const QString& caption, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace skaki
