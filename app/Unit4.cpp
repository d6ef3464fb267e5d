/*
 * Shows messages in one reused window, Form4, which ShowMessageText creates on first need.
 * ShowText replaces the earlier text and returns at once, so the caller runs on while the message
 * is still on the screen.
 */
#include "Unit4.h"

#include "ScreenCentre.h"
#include "Forms.h"
#include "TButton3D.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

void ShowMessageText(const QString& text) {
    // A message raised before the windows exist (or in a test that builds only
    // some of them) still reaches the user.
    if (!Form4) Form4 = new TForm4();
    Form4->ShowText(text);
}

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Σκάκι - Μήνυμα"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(249, 127);

    QFont fieldFont(QStringLiteral("DejaVu Sans"));
    fieldFont.setPixelSize(12);
    fieldFont.setBold(true);

    Edit1 = new QPlainTextEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(12, 10, 225, 81);
    Edit1->setReadOnly(true);
    Edit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Breaks inside a word when it must, so a long path without spaces is not cut off.
    Edit1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Edit1->setFont(fieldFont);
    QPalette pal = Edit1->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Qt::white);
    Edit1->setPalette(pal);

    Button3D1 = new TButton3D(QStringLiteral("Εντάξει"), this);
    Button3D1->setObjectName(QStringLiteral("Button3D1"));
    Button3D1->setGeometry(88, 95, 75, 25);
    Button3D1->set_Default(true);
    connect(Button3D1, &TButton3D::OnClick, this, &TForm4::Button3D1Click);
}

void TForm4::ShowText(const QString& text) {
    Edit1->setPlainText(text);
    // show() does nothing for a window already visible, so raise() and activateWindow() are what
    // bring a second message to the front.
    show();
    raise();
    activateWindow();
}

void TForm4::Button3D1Click(QObject*) {
    Edit1->clear();
    close();
}

void TForm4::showEvent(QShowEvent* event) {
    CentreOnScreenOnce(this, placed);
    // Focus goes to the button rather than the read-only text, so the keyboard can dismiss the
    // message.
    Button3D1->setFocus();
    QDialog::showEvent(event);
}
