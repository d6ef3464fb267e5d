#include "MailWindow.h"

#include "Button3D.h"
#include "GameFileDialog.h"
#include "Label3D.h"
#include "ProgramWindows.h"
#include "SmtpClient.h"
#include "WindowPlacement.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

QFont FieldFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

void MakeBlack(QWidget* field) {
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Qt::white);
    field->setPalette(pal);
    field->setFont(FieldFont());
}

} // namespace

MailWindow::MailWindow(GameFileDialog* openDialog, GameFileDialog* saveDialog, QWidget* parent)
    : QDialog(parent), m_openDialog(openDialog), m_saveDialog(saveDialog) {
    setWindowTitle(QStringLiteral("Αποστολή κινήσεων με Ε-mail..."));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    setFixedSize(252, 372);

    auto bevel = [this](const QRect& r) {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        frame->setGeometry(r);
        return frame;
    };
    addressFrame = bevel({6, 6, 241, 79});
    messageFrame = bevel({6, 90, 241, 139});
    serverFrame = bevel({6, 234, 241, 103});

    auto label = [this](const QString& text, int x, int y) {
        auto* l = new Label3D(text, this);
        l->move(x, y);
        l->resize(l->sizeHint());
        return l;
    };
    toLabel = label(QStringLiteral("Προς:"), 16, 16);
    fromLabel = label(QStringLiteral("Από:"), 16, 40);
    subjectLabel = label(QStringLiteral("Θέμα:"), 16, 64);
    messageLabel = label(QStringLiteral("Μήνυμα:"), 16, 97);
    attachmentLabel = label(QStringLiteral("Αρχείο \"σκακιού\":"), 16, 187);
    serverLabel = label(QStringLiteral("Εξυπηρετητής αλληλογραφίας:"), 16, 243);
    userNameLabel = label(QStringLiteral("'Ονομα χρήστη:"), 16, 283);

    auto line = [this](const char* name, const QRect& r) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setGeometry(r);
        MakeBlack(edit);
        return edit;
    };
    toField = line("toField", {64, 14, 169, 21});
    fromField = line("fromField", {64, 38, 169, 21});
    subjectField = line("subjectField", {64, 62, 169, 21});

    messageField = new QPlainTextEdit(this);
    messageField->setObjectName(QStringLiteral("messageField"));
    messageField->setGeometry(16, 114, 189, 67);
    messageField->setTabChangesFocus(true);
    MakeBlack(messageField);

    attachmentField = new QPlainTextEdit(this);
    attachmentField->setObjectName(QStringLiteral("attachmentField"));
    attachmentField->setGeometry(16, 204, 189, 21);
    attachmentField->setLineWrapMode(QPlainTextEdit::NoWrap);
    attachmentField->setTabChangesFocus(true);
    attachmentField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    attachmentField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    attachmentField->document()->setDocumentMargin(1);
    MakeBlack(attachmentField);

    browseButton = new Button3D(QStringLiteral("..."), this);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    browseButton->setGeometry(210, 204, 25, 19);

    serverField = line("serverField", {16, 260, 217, 21});
    userNameField = line("userNameField", {16, 300, 217, 21});

    sendButton = new Button3D(QStringLiteral("Αποστολή"), this);
    sendButton->setObjectName(QStringLiteral("sendButton"));
    sendButton->setGeometry(88, 340, 75, 25);
    sendButton->setDefault(true);

    QWidget* order[] = {toField,     fromField,     subjectField, messageField, attachmentField,
                        serverField, userNameField, sendButton,   browseButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    smtpClient = new SmtpClient(this);
    smtpClient->Port = 25;

    connect(sendButton, &QPushButton::clicked, this, &MailWindow::sendGame);
    connect(browseButton, &QPushButton::clicked, this, &MailWindow::browseForGame);
    connect(smtpClient, &SmtpClient::succeeded, this, &MailWindow::mailSent);
    connect(smtpClient, &SmtpClient::finished, this, [this] { setSending(false); });
}

MailWindow::~MailWindow() = default;

void MailWindow::sendGame() {
    if (serverField->text().isEmpty()) {
        showMessage(QStringLiteral("Πρέπει να ορίσετε ένα εξυπηρετητή αλληλογραφίας (mail "
                                   "server ή SMTP) για να μπορέσετε να στείλετε ένα μήνυμα."));
        return;
    }
    if (toField->text().isEmpty()) {
        showMessage(QStringLiteral("Πρέπει να ορίσετε την διεύθυνση E-mail του παραλήπτη."));
        return;
    }
    if (attachmentField->toPlainText().isEmpty()) {
        showMessage(QStringLiteral("Για να στείλετε ένα συγκεκριμένο αρχείο \"Σκακιού\" "
                                   "(.gam) πρέπει πρώτα να το ορίσετε."));
        return;
    }
    smtpClient->Host = serverField->text();
    smtpClient->Port = smtpPort;
    smtpClient->userId = userNameField->text();
    // A failed attempt must leave nothing behind for the next one.
    smtpClient->clearParameters();
    smtpClient->message.from = fromField->text();
    smtpClient->message.to << toField->text();
    smtpClient->message.Body = messageField->toPlainText().split(u'\n');
    smtpClient->message.Attachments = attachmentField->toPlainText().split(u'\n');
    smtpClient->message.Subject = subjectField->text();
    smtpClient->sendMail(); // an error here goes to the application's handler
    setSending(true);
}

void MailWindow::browseForGame() {
    if (m_openDialog && m_openDialog->exec()) {
        m_offeredFile = m_openDialog->fileName();
        attachmentField->setPlainText(m_offeredFile);
    }
}

void MailWindow::offerLatestGameFile() {
    // The field follows the game file chosen last in a file dialog until the
    // user writes a path of their own into it.
    const QString current = attachmentField->toPlainText();
    if (!current.isEmpty() && current != m_offeredFile) return;
    GameFileDialog* latest = nullptr;
    for (GameFileDialog* d : {m_openDialog, m_saveDialog})
        if (d && d->chosenAt() > 0 && (!latest || d->chosenAt() > latest->chosenAt())) latest = d;
    if (latest && latest->fileName() != current) {
        m_offeredFile = latest->fileName();
        attachmentField->setPlainText(m_offeredFile);
    }
}

void MailWindow::mailSent() {
    showMessage(QStringLiteral("Το μήνυμα στάλθηκε !"));
    close();
}

void MailWindow::setSending(bool sending) {
    // The fields stay visible but cannot change while the server is talked to.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setEnabled(!sending);
    setCursor(sending ? Qt::WaitCursor : Qt::ArrowCursor);
}

void MailWindow::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    offerLatestGameFile();
    QDialog::showEvent(event);
}
