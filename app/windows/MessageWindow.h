#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace skaki {

class Button3D;

// The message window: the one place where the program tells the user about
// errors, warnings and confirmations. It shows only the latest message.
class MessageWindow : public QDialog {
    Q_OBJECT
public:
    explicit MessageWindow(QWidget* parent = nullptr);

    QPlainTextEdit* messageText;
    Button3D* okButton;

    // Puts text into messageText, replacing what it held, and shows the window.
    void showText(const QString& text);

    void dismiss();

    // The window a message appears over when no other window is active.
    void setFallbackOwner(QWidget* owner) { m_fallbackOwner = owner; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_fallbackOwner = nullptr;
};

} // namespace skaki
