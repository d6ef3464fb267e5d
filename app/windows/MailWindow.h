#pragma once

#include <QDialog>

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class GameFileDialog;
class SmtpClient;
class Button3D;
class Label3D;

// The e-mail window: sends a game file, with a message, to the other player
// through the mail server the user names.
class MailWindow : public QDialog {
    Q_OBJECT
public:
    // The dialogs are the main window's game-file dialogs: "..." shows the
    // open dialog, and the last game file chosen in either is offered as the
    // attachment.
    explicit MailWindow(GameFileDialog* openDialog = nullptr, GameFileDialog* saveDialog = nullptr,
                        QWidget* parent = nullptr);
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
    QLineEdit* toField;      // recipient
    QLineEdit* fromField;    // sender
    QLineEdit* subjectField; // subject
    QPlainTextEdit* messageField;
    QPlainTextEdit* attachmentField;
    QLineEdit* serverField;   // mail server
    QLineEdit* userNameField; // name given in the greeting
    Button3D* sendButton;
    Button3D* browseButton;
    SmtpClient* smtpClient;
    int smtpPort = 25; // the port given to the client with the server's name

    void sendGame();
    void browseForGame();
    void offerLatestGameFile();
    void mailSent();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setSending(bool sending);

    GameFileDialog* m_openDialog;
    GameFileDialog* m_saveDialog;
    QString m_offeredFile; // the path a file dialog last put into the file field
    bool m_placed = false;
};
