/*
 * Shows a mail form that sends game files as attachments through an SMTP server and restores its
 * account fields the next time. sendGame checks the form, saves those fields, fills the SmtpClient
 * and locks the window; the client's signals later lead to mailSent and unlock it. The password
 * takes a separate path: it goes to the PasswordStore after a successful send, and only if the
 * user asked for that. Two fields fill themselves until the user steps in: the attachment follows
 * the game saved last, tracked by m_savedGame and m_offeredFile, and the port follows the security
 * choice, tracked by m_portTyped.
 */
#include "app/windows/MailWindow.h"

#include "app/widgets/Button3D.h"
#include "app/windows/GameFileDialog.h"
#include "app/widgets/Label3D.h"
#include "app/mail/PasswordStore.h"
#include "app/mail/SmtpClient.h"
#include "app/windows/WindowLook.h"
#include "app/windows/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QVBoxLayout>

namespace skaki {

namespace {

// The remembered fields are in "<config>/skaki/mail.conf" for the program;
// the password is never among them.
const QString kSettingsFile = QStringLiteral("mail");

} // namespace

// Builds the three frames from top to bottom, then the mail client and password store, then
// restores the saved fields and connects the signals last. The open dialog is not owned here and
// may be null, in which case browsing does nothing.
MailWindow::MailWindow(GameFileDialog* openDialog,
                       std::function<void(const QString&)> showMessage, QWidget* parent)
    : QDialog(parent), m_openDialog(openDialog), m_showMessage(std::move(showMessage)) {
    setWindowTitle(QStringLiteral("Αποστολή κινήσεων με Ε-mail..."));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);

    // The fields keep their drawn widths as the least they take; the frames
    // share the widest one's width.
    auto line = [](const char* name, QWidget* frame, int width) {
        auto* edit = new QLineEdit(frame);
        edit->setObjectName(QLatin1String(name));
        edit->setMinimumWidth(width);
        edit->setFixedHeight(scaledPixels(21));
        makeBlackField(edit);
        return edit;
    };

    addressFrame = raisedFrame(this);
    auto* address = new QGridLayout(addressFrame);
    address->setContentsMargins(9, 7, 13, 1);
    address->setHorizontalSpacing(10);
    address->setVerticalSpacing(3);
    // Makes one row of the address grid. The new label goes back through the reference parameter
    // and the field through the return value, so one call sets both members.
    auto addressRow = [&line, address, this](int row, const QString& text, const char* name,
                                             Label3D*& label) {
        label = new Label3D(text, addressFrame);
        QLineEdit* field = line(name, addressFrame, 169);
        address->addWidget(label, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        address->addWidget(field, row, 1);
        return field;
    };
    toField = addressRow(0, QStringLiteral("Προς:"), "toField", toLabel);
    fromField = addressRow(1, QStringLiteral("Από:"), "fromField", fromLabel);
    subjectField = addressRow(2, QStringLiteral("Θέμα:"), "subjectField", subjectLabel);

    messageFrame = raisedFrame(this);
    messageLabel = new Label3D(QStringLiteral("Μήνυμα:"), messageFrame);
    messageField = new QPlainTextEdit(messageFrame);
    messageField->setObjectName(QStringLiteral("messageField"));
    // Without this, Tab would type a tab character and the tab order set below would stop at this
    // box.
    messageField->setTabChangesFocus(true);
    // A text box scrolls: it asks for its drawn width and no more.
    messageField->setMinimumWidth(189);
    messageField->setFixedHeight(scaledPixels(67));
    messageField->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    makeBlackField(messageField);

    attachmentLabel = new Label3D(QStringLiteral("Αρχείο \"σκακιού\":"), messageFrame);
    // A plain text box one line high instead of a line edit, because it can hold several lines:
    // sendGame makes one attachment of each.
    attachmentField = new QPlainTextEdit(messageFrame);
    attachmentField->setObjectName(QStringLiteral("attachmentField"));
    attachmentField->setMinimumWidth(189);
    attachmentField->setFixedHeight(scaledPixels(21));
    attachmentField->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    attachmentField->setLineWrapMode(QPlainTextEdit::NoWrap);
    attachmentField->setTabChangesFocus(true);
    attachmentField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    attachmentField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    attachmentField->document()->setDocumentMargin(1);
    makeBlackField(attachmentField);

    browseButton = new Button3D(QStringLiteral("..."), messageFrame);
    browseButton->setObjectName(QStringLiteral("browseButton"));
    browseButton->setCompact(true);
    browseButton->setMinimumSize(25, 19);

    auto* message = new QGridLayout(messageFrame);
    message->setContentsMargins(9, 6, 11, 3);
    message->setHorizontalSpacing(5);
    message->setVerticalSpacing(1);
    // Extra width goes to the text boxes; the column of the browse button keeps its own width.
    message->setColumnStretch(0, 1);
    message->addWidget(messageLabel, 0, 0, 1, 2, Qt::AlignLeft);
    message->addWidget(messageField, 1, 0);
    message->addItem(new QSpacerItem(0, 5, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    message->addWidget(attachmentLabel, 3, 0, 1, 2, Qt::AlignLeft);
    message->addWidget(attachmentField, 4, 0);
    message->addWidget(browseButton, 4, 1, Qt::AlignTop);

    serverFrame = raisedFrame(this);
    serverLabel = new Label3D(QStringLiteral("Εξυπηρετητής αλληλογραφίας:"), serverFrame);
    serverField = line("serverField", serverFrame, 217);
    userNameLabel = new Label3D(QStringLiteral("'Ονομα χρήστη:"), serverFrame);
    userNameField = line("userNameField", serverFrame, 217);

    portLabel = new Label3D(QStringLiteral("Θύρα:"), serverFrame);
    portField = line("portField", serverFrame, 50);
    // The validator still lets the field be emptied, which reads as port 0; restoreSettings
    // handles a saved 0.
    portField->setValidator(new QIntValidator(1, 65535, portField));
    portField->setText(QStringLiteral("25"));
    securityLabel = new Label3D(QStringLiteral("Ασφάλεια:"), serverFrame);
    securityBox = new QComboBox(serverFrame);
    securityBox->setObjectName(QStringLiteral("securityBox"));
    // The position of an entry is its meaning: the index is cast to SmtpClient::Security and saved
    // as a number. The order must match that enum, and the upper bound 2 in restoreSettings must
    // match the last entry.
    securityBox->addItems(
        {QStringLiteral("Καμία"), QStringLiteral("STARTTLS"), QStringLiteral("SSL/TLS")});
    securityBox->setFixedHeight(scaledPixels(21));
    // It shares the row with the port and takes what the row leaves.
    securityBox->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    securityBox->setMinimumWidth(100);
    loginLabel = new Label3D(QStringLiteral("Όνομα σύνδεσης:"), serverFrame);
    loginField = line("loginField", serverFrame, 217);
    passwordLabel = new Label3D(QStringLiteral("Κωδικός:"), serverFrame);
    passwordField = line("passwordField", serverFrame, 217);
    passwordField->setEchoMode(QLineEdit::Password);
    rememberPasswordBox = new QCheckBox(serverFrame);
    rememberPasswordBox->setObjectName(QStringLiteral("rememberPasswordBox"));
    rememberPasswordLabel = new Label3D(QStringLiteral("Απομνημόνευση κωδικού"), serverFrame);

    auto* server = new QVBoxLayout(serverFrame);
    server->setContentsMargins(9, 8, 13, 15);
    server->setSpacing(0);
    // Puts a label close above its field; the wider gaps between such pairs are added by the calls
    // in between.
    auto labelled = [server](Label3D* label, QWidget* field) {
        server->addWidget(label, 0, Qt::AlignLeft);
        server->addSpacing(1);
        server->addWidget(field);
    };
    labelled(serverLabel, serverField);
    server->addSpacing(2);
    labelled(userNameLabel, userNameField);
    server->addSpacing(2);
    auto* connection = new QGridLayout;
    connection->setContentsMargins(0, 0, 0, 0);
    connection->setHorizontalSpacing(8);
    connection->setVerticalSpacing(1);
    connection->addWidget(portLabel, 0, 0, Qt::AlignLeft);
    connection->addWidget(portField, 1, 0);
    connection->addWidget(securityLabel, 0, 1, Qt::AlignLeft);
    connection->addWidget(securityBox, 1, 1);
    connection->setColumnStretch(1, 1);
    server->addLayout(connection);
    server->addSpacing(2);
    labelled(loginLabel, loginField);
    server->addSpacing(2);
    labelled(passwordLabel, passwordField);
    server->addSpacing(4);
    server->addLayout(checkBoxRow(rememberPasswordBox, rememberPasswordLabel));

    sendButton = defaultButton(QStringLiteral("Αποστολή"), this);
    sendButton->setObjectName(QStringLiteral("sendButton"));

    auto* column = windowColumn(this, {6, 6, 5, 7});
    column->addWidget(addressFrame);
    column->addSpacing(5);
    column->addWidget(messageFrame);
    column->addSpacing(5);
    column->addWidget(serverFrame);
    column->addSpacing(3);
    column->addLayout(buttonRow(sendButton, 82, 84));
    layOutNow(this);

    // The order in which Tab visits the fields. The browse button comes last although it sits
    // beside the attachment field, so typing through the form does not stop at it.
    QWidget* order[] = {toField,         fromField,   subjectField,  messageField,
                        attachmentField, serverField, userNameField, portField,
                        securityBox,     loginField,  passwordField, rememberPasswordBox,
                        sendButton,      browseButton};
    // Each call links two neighbours, so 14 widgets take 13 calls; testing i + 1 keeps the second
    // one inside the array.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    smtpClient = new SmtpClient(this);
    smtpClient->Port = 25;
    passwordStore = new PasswordStore(QCoreApplication::applicationName(), this);
    // Must be set before restoreSettings, which reads it to decide whether a stored password may
    // be fetched.
    m_keyring = PasswordStore::available();
    if (!m_keyring) {
        const QString why =
            QStringLiteral("Δεν βρέθηκε κλειδοθήκη της επιφάνειας εργασίας (Secret Service): "
                           "ο κωδικός δεν μπορεί να απομνημονευτεί με ασφάλεια.");
        // The box stays visible but disabled, with the reason as its tip. setSending relies on
        // this explicit disabling to keep it off later.
        rememberPasswordBox->setEnabled(false);
        rememberPasswordBox->setToolTip(why);
        rememberPasswordLabel->setEnabled(false);
        rememberPasswordLabel->setToolTip(why);
    }
    // Runs before the signals are connected, so filling in the saved values starts none of the
    // handlers below.
    restoreSettings();

    connect(sendButton, &QPushButton::clicked, this, &MailWindow::sendGame);
    connect(browseButton, &QPushButton::clicked, this, &MailWindow::browseForGame);
    connect(securityBox, &QComboBox::currentIndexChanged, this,
            &MailWindow::followSecurityWithPort);
    // textEdited reports the user's typing but not setText, so a port filled in by
    // followSecurityWithPort does not count as typed. Emptying the field gives the port back to
    // the security choice.
    connect(portField, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_portTyped = !text.isEmpty(); });
    connect(rememberPasswordBox, &QCheckBox::toggled, this,
            &MailWindow::forgetPasswordUnlessRemembered);
    connect(smtpClient, &SmtpClient::succeeded, this, &MailWindow::mailSent);
    // After a success mailSent also unlocks the window; doing it twice leaves the same state.
    connect(smtpClient, &SmtpClient::finished, this, [this] { setSending(false); });
}

MailWindow::~MailWindow() = default;

// The three checks run in order, and each shows its message and returns before anything is saved
// or the client is touched, so only the first gap is reported.
void MailWindow::sendGame() {
    if (serverField->text().isEmpty()) {
        m_showMessage(QStringLiteral("Πρέπει να ορίσετε ένα εξυπηρετητή αλληλογραφίας (mail "
                                   "server ή SMTP) για να μπορέσετε να στείλετε ένα μήνυμα."));
        return;
    }
    if (toField->text().isEmpty()) {
        m_showMessage(QStringLiteral("Πρέπει να ορίσετε την διεύθυνση E-mail του παραλήπτη."));
        return;
    }
    if (attachmentField->toPlainText().isEmpty()) {
        m_showMessage(QStringLiteral("Για να στείλετε ένα συγκεκριμένο αρχείο \"Σκακιού\" "
                                   "(.gam) πρέπει πρώτα να το ορίσετε."));
        return;
    }
    // Saved before the attempt, so the fields are kept even when sending fails. The password is
    // not among them.
    saveSettings();
    smtpClient->Host = serverField->text();
    smtpClient->Port = portField->text().toInt();
    smtpClient->security = SmtpClient::Security(securityBox->currentIndex());
    smtpClient->loginName = loginField->text();
    smtpClient->password = passwordField->text();
    smtpClient->userId = userNameField->text();
    // A failed attempt must leave nothing behind for the next one.
    smtpClient->clearParameters();
    smtpClient->message.from = fromField->text();
    // The recipient is appended while its neighbours are assigned, so this line depends on the
    // clearing above to start from an empty list.
    smtpClient->message.to << toField->text();
    smtpClient->message.Body = messageField->toPlainText().split(u'\n');
    // One path per line: "one.gam" and "two.gam" on two lines give two attachments.
    smtpClient->message.Attachments = attachmentField->toPlainText().split(u'\n');
    smtpClient->message.Subject = subjectField->text();
    smtpClient->sendMail(); // an error here goes to the application's handler
    // If sendMail throws, this line is not reached and the form stays usable for another try.
    setSending(true);
}

void MailWindow::browseForGame() {
    // A file the user chooses is theirs: a later save does not replace it.
    if (m_openDialog && m_openDialog->exec()) {
        // With no offered file on record, the chosen path cannot match it, so offerLatestGameFile
        // leaves the field alone. Cancelling the dialog changes neither.
        m_offeredFile.clear();
        attachmentField->setPlainText(m_openDialog->fileName());
    }
}

// While the window is hidden only the path is stored; showEvent offers it when the window next
// appears.
void MailWindow::gameSaved(const QString& fileName) {
    m_savedGame = fileName;
    if (isVisible()) offerLatestGameFile();
}

void MailWindow::offerLatestGameFile() {
    // The field follows the game file saved last until the user writes or
    // chooses a path of their own. A file opened is not offered: it may have
    // been refused, and it is the other player's move, not this one.
    const QString current = attachmentField->toPlainText();
    // Text that differs from the last offer is the user's own. If a.gam was offered and still
    // stands there, saving b.gam replaces it; if the user changed it to c.gam, that stays. An
    // emptied field takes offers again.
    if (!current.isEmpty() && current != m_offeredFile) return;
    if (!m_savedGame.isEmpty() && m_savedGame != current) {
        m_offeredFile = m_savedGame;
        attachmentField->setPlainText(m_offeredFile);
    }
}

// The window has been locked since sending began, so the user cannot have changed the login,
// server or password that the server accepted. The password is therefore written before setSending
// unlocks the fields.
void MailWindow::mailSent() {
    // A password is kept only once the server has taken it.
    if (m_keyring && rememberPasswordBox->isChecked() && !passwordField->text().isEmpty())
        passwordStore->write(passwordKey(), passwordField->text());
    setSending(false);
    m_showMessage(QStringLiteral("Το μήνυμα στάλθηκε !"));
    close();
}

// Fills in the usual port of the chosen security, unless the user has typed one. Since setText
// does not set m_portTyped, the port goes on following later choices.
void MailWindow::followSecurityWithPort() {
    const int security = securityBox->currentIndex();
    if (!m_portTyped)
        portField->setText(QString::number(SmtpClient::usualPort(SmtpClient::Security(security))));
}

// Runs on both changes of the box but acts only when it is cleared, removing the entry for the
// login and server now in the fields. Ticking it stores nothing yet; mailSent does that.
void MailWindow::forgetPasswordUnlessRemembered() {
    if (m_keyring && !rememberPasswordBox->isChecked()) passwordStore->remove(passwordKey());
}

// Reading, writing and removing all use this key, so they must build it alike. Login "user" with
// server " host " gives "user@host": spaces around the server do not matter, while another login
// or server means another entry.
QString MailWindow::passwordKey() const {
    return loginField->text() + u'@' + serverField->text().trimmed();
}

// Fills the form from the last saved values; a text that was never saved comes back empty.
// Security is restored before the port, because the usual port depends on it.
void MailWindow::restoreSettings() {
    QSettings settings(QCoreApplication::applicationName(), kSettingsFile);
    fromField->setText(settings.value(QStringLiteral("from")).toString());
    serverField->setText(settings.value(QStringLiteral("server")).toString());
    userNameField->setText(settings.value(QStringLiteral("greetingName")).toString());
    loginField->setText(settings.value(QStringLiteral("login")).toString());
    // A stored number outside the list is pulled to its nearest end, so 7 becomes 2 and -1 becomes
    // 0, which keeps the cast and the box index valid.
    const int security = qBound(0, settings.value(QStringLiteral("security"), 0).toInt(), 2);
    {
        // Keeps this change from reaching followSecurityWithPort; the port is worked out below
        // from the saved value.
        const QSignalBlocker quiet(securityBox);
        securityBox->setCurrentIndex(security);
    }
    const int usual = SmtpClient::usualPort(SmtpClient::Security(security));
    const int port = settings.value(QStringLiteral("port"), usual).toInt();
    // A saved port of 0, as an empty field leaves, or a negative one gives way to the usual port.
    portField->setText(port > 0 ? QString::number(port) : QString::number(usual));
    // Only a port that differs from the usual one counts as the user's own. One equal to it goes
    // on following the security choice.
    m_portTyped = port > 0 && port != usual;
    // Without a keyring the box stays clear whatever was saved, as there is no password to fetch.
    const bool remember =
        m_keyring && settings.value(QStringLiteral("rememberPassword"), false).toBool();
    {
        // Clearing the box with its signal on could call forgetPasswordUnlessRemembered and delete
        // the stored password.
        const QSignalBlocker quiet(rememberPasswordBox);
        rememberPasswordBox->setChecked(remember);
    }
    if (remember && !loginField->text().isEmpty())
        passwordStore->read(passwordKey(), [this](const QString& password) {
            // The password arrives through a callback, so the user may have typed one by then;
            // what was typed wins.
            if (passwordField->text().isEmpty()) passwordField->setText(password);
        });
}

// Each key here must match the one restoreSettings reads. The recipient, subject, message and
// attachment belong to a single mail and are not saved.
void MailWindow::saveSettings() const {
    QSettings settings(QCoreApplication::applicationName(), kSettingsFile);
    settings.setValue(QStringLiteral("from"), fromField->text());
    settings.setValue(QStringLiteral("server"), serverField->text());
    settings.setValue(QStringLiteral("greetingName"), userNameField->text());
    settings.setValue(QStringLiteral("port"), portField->text().toInt());
    settings.setValue(QStringLiteral("security"), securityBox->currentIndex());
    settings.setValue(QStringLiteral("login"), loginField->text());
    settings.setValue(QStringLiteral("rememberPassword"), rememberPasswordBox->isChecked());
}

void MailWindow::setSending(bool sending) {
    // The fields stay visible but cannot change while the server is talked to.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->setEnabled(!sending);
    setCursor(sending ? Qt::WaitCursor : Qt::ArrowCursor);
}

void MailWindow::showEvent(QShowEvent* event) {
    centreOnScreenOnce(this, m_placed);
    // Picks up a game saved while the window was hidden, before the window handles its own show
    // event.
    offerLatestGameFile();
    QDialog::showEvent(event);
}

} // namespace skaki
