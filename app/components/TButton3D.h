#pragma once

#include <QPushButton>

// A push button drawn with a raised bevel that sinks while pressed, the look
// every dialog of the program shares.
class TButton3D : public QPushButton {
    Q_OBJECT
public:
    explicit TButton3D(QWidget* parent = nullptr);
    TButton3D(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return text(); }
    void set_Caption(const QString& caption) { setText(caption); }
    bool Default() const { return isDefault(); }
    void set_Default(bool value) { setDefault(value); }

signals:
    void OnClick(QObject* Sender);

protected:
    void paintEvent(QPaintEvent* event) override;
};
