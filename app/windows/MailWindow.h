#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;

namespace skaki {

class GameFileDialog;
class PasswordStore;
class SmtpClient;
class Button3D;
class Label3D;

// The e-mail window: sends a game file, with a message, to the other player
// through the mail server the user names, encrypted and with a login where
// the server wants them. The sender and the server fields are remembered
// between runs; the password only in the desktop's keyring, if asked to.
class MailWindow : public QDialog {
    Q_OBJECT
public:
    // The dialogs are the main window's game-file dialogs: "..." shows the
    // open dialog, and the last game file chosen in either is offered as the
    // attachment.
    // showMessage: where the window's errors and confirmations go.
    MailWindow(GameFileDialog* openDialog,
               std::function<void(const QString&)> showMessage, QWidget* parent = nullptr);
    ~MailWindow() override;

    QFrame* addressFrame;
    QFrame* messageFrame;
    QFrame* serverFrame;
    Label3D* toLabel;
    Label3D* fromLabel;
    Label3D* subjectLabel;
    Label3D* messageLabel;
    Label3D* attachmentLabel;
    Label3D* serverLabel;
    Label3D* userNameLabel;
    Label3D* portLabel;
    Label3D* securityLabel;
    Label3D* loginLabel;
    Label3D* passwordLabel;
    Label3D* rememberPasswordLabel;
    QLineEdit* toField;      // recipient
    QLineEdit* fromField;    // sender
    QLineEdit* subjectField; // subject
    QPlainTextEdit* messageField;
    QPlainTextEdit* attachmentField;
    QLineEdit* serverField;   // mail server
    QLineEdit* userNameField; // name given in the greeting
    QLineEdit* portField;
    QComboBox* securityBox; // in the order of SmtpClient::Security
    QLineEdit* loginField;
    QLineEdit* passwordField;
    QCheckBox* rememberPasswordBox;
    Button3D* sendButton;
    Button3D* browseButton;
    SmtpClient* smtpClient;
    PasswordStore* passwordStore;

    void sendGame();
    void browseForGame();
    void offerLatestGameFile();
    // A game file was saved: the file the field offers from now on.
    void gameSaved(const QString& fileName);
    void mailSent();
    void followSecurityWithPort();
    void forgetPasswordUnlessRemembered();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setSending(bool sending);
    void restoreSettings();
    void saveSettings() const;
    QString passwordKey() const;

    GameFileDialog* m_openDialog;
    QString m_savedGame; // the game file saved last, once it was written
    std::function<void(const QString&)> m_showMessage;
    QString m_offeredFile; // the path a file dialog last put into the file field
    bool m_placed = false;
    bool m_portTyped = false; // the user chose a port of their own
    bool m_keyring = false;   // a Secret Service answers
};

} // namespace skaki
