#pragma once

#include <QPushButton>

// A push button drawn with a raised bevel that sinks while pressed, the look
// every dialog of the program shares.
class Button3D : public QPushButton {
    Q_OBJECT
public:
    explicit Button3D(QWidget* parent = nullptr);
    Button3D(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
