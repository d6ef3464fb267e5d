#include "app/windows/MessageWindow.h"

#include "app/widgets/Button3D.h"
#include "app/windows/WindowLook.h"
#include "app/windows/WindowPlacement.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace skaki {

MessageWindow::MessageWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Σκάκι - Μήνυμα"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);

    messageText = new QPlainTextEdit(this);
    messageText->setObjectName(QStringLiteral("messageText"));
    messageText->setAccessibleName(QStringLiteral("Μήνυμα"));
    messageText->setReadOnly(true);
    messageText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    messageText->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    makeBlackField(messageText);
    // The text wraps and scrolls: the box asks for its drawn width and no
    // more, and widens only with the window.
    messageText->setMinimumWidth(225);
    messageText->setFixedHeight(scaledPixels(81));
    messageText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    okButton = defaultButton(QStringLiteral("Εντάξει"), this);
    okButton->setObjectName(QStringLiteral("okButton"));

    auto* column = windowColumn(this, {12, 10, 12, 7}, 4);
    column->addWidget(messageText);
    column->addLayout(buttonRow(okButton, 76, 74));
    layOutNow(this);

    connect(okButton, &QPushButton::clicked, this, &MessageWindow::dismiss);
}

void MessageWindow::showText(const QString& text) {
    messageText->setPlainText(text);
    // A screen reader says the focused button's description with it, so the
    // message is heard without looking for it.
    okButton->setAccessibleDescription(text);
    if (!isVisible()) {
        // Over the window the message is about: the one the user works in,
        // or else the main window.
        QWidget* owner = QApplication::activeWindow();
        if (!owner || owner == this) owner = m_fallbackOwner;
        centreOn(this, owner);
    }
    show();
    raise();
    activateWindow();
}

void MessageWindow::dismiss() {
    messageText->clear();
    okButton->setAccessibleDescription(QString());
    close();
}

void MessageWindow::showEvent(QShowEvent* event) {
    okButton->setFocus();
    QDialog::showEvent(event);
}

} // namespace skaki
