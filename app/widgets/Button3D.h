#pragma once

#include <QPushButton>

namespace skaki {

// A push button drawn with a raised bevel that sinks while pressed, the look
// every dialog of the program shares.
class Button3D : public QPushButton {
    Q_OBJECT
public:
    explicit Button3D(QWidget* parent = nullptr);
    Button3D(const QString& caption, QWidget* parent = nullptr);

    // A compact button (the "..." beside a field) asks only for the size that
    // shows its line of text, with the bevels over the line's leading.
    void setCompact(bool compact);

    // The button draws itself, so the size it needs comes from its text and
    // bevels, not from the style's push buttons.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_compact = false;
};

} // namespace skaki
