#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;

namespace skaki {

struct Settings;

class Button3D;
class CdButtonRow;
class CdDrive;
class Label3D;

// The sound settings window: move announcements on or off, and a CD player
// for background music.
class SoundWindow : public QDialog {
    Q_OBJECT
public:
    using MessageSink = std::function<void(const QString&)>;

    explicit SoundWindow(QWidget* parent = nullptr);

    QCheckBox* announceMoves; // checked: the game's sounds play
    Label3D* announceLabel;   // "Εκφώνηση κινήσεων"
    Label3D* cdLabel;         // "Μουσική από CD"
    CdDrive* cdDrive;
    CdButtonRow* cdButtons; // steers cdDrive
    QLabel* cdProblemLabel; // why the CD player does not work, while it does not
    QLabel* noOutputLabel;  // shown once the machine is known to have no audio output
    Button3D* okButton;

    // Where the CD drive's problems are told while the window is hidden;
    // while it is shown they stand in cdProblemLabel.
    void setMessageSink(MessageSink sink) { m_message = std::move(sink); }

    // The kept move announcements, shown and reported by their box.
    void applySettings(const Settings& settings);
    void reportSettings(Settings& settings) const;

    void openCdDrive();
    void setNoAudioOutput(bool none);
    void setCdProblem(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    MessageSink m_message;
    bool m_placed = false;
};

} // namespace skaki
