#pragma once
// The sound settings window: move announcements on or off, and a CD player
// for background music.

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class TButton3D;
class TCdPlayer;
class TLabel3D;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    using MessageSink = std::function<void(const QString&)>;

    explicit TForm7(QWidget* parent = nullptr);

    QCheckBox* Pron;  // checked: the game's sounds play
    TLabel3D* Label1; // "Εκφώνηση κινήσεων"
    TLabel3D* Label2; // "Μουσική από CD"
    TCdPlayer* MediaPlayer1;
    TButton3D* Button3D1;

    // Where the CD player's problems are told; the message window by default.
    void set_MessageSink(MessageSink sink) { FMessage = std::move(sink); }

    void FormShow(QObject* Sender);
    void Button3D1Click(QObject* Sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    MessageSink FMessage;
    bool FPlaced = false;
};
