#pragma once

#include <QDialog>

class QFrame;
class QLineEdit;
class QPlainTextEdit;
class SmtpClient;
class TButton3D;
class TLabel3D;
class TOpenDialog;
class TSaveDialog;

// The e-mail window: sends a game file, with a message, to the other player
// through the mail server the user names.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    // The dialogs are the main window's game-file dialogs: "..." shows the
    // open dialog, and the last game file chosen in either is offered as the
    // attachment.
    explicit TForm2(TOpenDialog* openDialog = nullptr, TSaveDialog* saveDialog = nullptr,
                    QWidget* parent = nullptr);
    ~TForm2() override;

    QFrame* Bevel1;
    QFrame* Bevel2;
    QFrame* Bevel3;
    TLabel3D* Label3D1;
    TLabel3D* Label3D2;
    TLabel3D* Label3D3;
    TLabel3D* Label3D4;
    TLabel3D* Label3D5;
    TLabel3D* Label3D6;
    TLabel3D* Label3D7;
    QLineEdit* Edit1; // recipient
    QLineEdit* Edit3; // sender
    QLineEdit* Edit2; // subject
    QPlainTextEdit* Memo1;
    QPlainTextEdit* AttachmentsField;
    QLineEdit* Edit4; // mail server
    QLineEdit* Edit5; // name given in the greeting
    TButton3D* Button3D1;
    TButton3D* Button3D2;
    SmtpClient* NMSMTP1;
    int SmtpPort = 25; // the port given to the client with the server's name

    void Button3D1Click(QObject* Sender);
    void Button3D2Click(QObject* Sender);
    void FormShow(QObject* Sender);
    void NMSMTP1Success(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetSending(bool sending);

    TOpenDialog* openDialog;
    TSaveDialog* saveDialog;
    QString offeredFile; // the path a file dialog last put into the file field
    bool placed = false;
};
