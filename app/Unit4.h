#pragma once

#include <QDialog>

class QPlainTextEdit;
class TButton3D;

// The message window: the one place where the program tells the user about
// errors, warnings and confirmations. It shows only the latest message.
class TForm4 : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    QPlainTextEdit* Edit1;
    TButton3D* Button3D1;

    // Puts text into Edit1, replacing what it held, and shows the window.
    void ShowText(const QString& text);

    void Button3D1Click(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool placed = false;
};
