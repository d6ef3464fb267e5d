#pragma once

#include <QLabel>

// A transparent label whose text stands out from the window with a light
// edge above and a shadow below.
class TLabel3D : public QLabel {
    Q_OBJECT
public:
    explicit TLabel3D(QWidget* parent = nullptr);
    TLabel3D(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void set_Caption(const QString& caption) { setText(caption); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
