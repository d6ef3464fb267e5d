#include "MessageWindow.h"

#include "Button3D.h"
#include "ProgramWindows.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

void showMessage(const QString& text) {
    // A message raised before the windows exist (or in a test that builds only
    // some of them) still reaches the user.
    if (!messageWindow) messageWindow = new MessageWindow();
    messageWindow->showText(text);
}

MessageWindow::MessageWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Σκάκι - Μήνυμα"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(249, 127);

    QFont fieldFont(QStringLiteral("DejaVu Sans"));
    fieldFont.setPixelSize(12);
    fieldFont.setBold(true);

    messageText = new QPlainTextEdit(this);
    messageText->setObjectName(QStringLiteral("messageText"));
    messageText->setGeometry(12, 10, 225, 81);
    messageText->setReadOnly(true);
    messageText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    messageText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    messageText->setFont(fieldFont);
    QPalette pal = messageText->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Qt::white);
    messageText->setPalette(pal);

    okButton = new Button3D(QStringLiteral("Εντάξει"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(88, 95, 75, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &MessageWindow::dismiss);
}

void MessageWindow::showText(const QString& text) {
    messageText->setPlainText(text);
    show();
    raise();
    activateWindow();
}

void MessageWindow::dismiss() {
    messageText->clear();
    close();
}

void MessageWindow::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    okButton->setFocus();
    QDialog::showEvent(event);
}
