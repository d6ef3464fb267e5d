#pragma once
// A row of CD player buttons (play, pause, stop, next, previous, step, back,
// eject) over the system's CD drive: libcdio reads the disc, the media
// player plays its tracks.

#include <QString>
#include <QWidget>

#include <array>

class QAbstractButton;
class QAudioOutput;
class QMediaPlayer;
struct _CdIo;

class TCdPlayer : public QWidget {
    Q_OBJECT
public:
    enum Button { btPlay, btPause, btStop, btNext, btPrev, btStep, btBack, btEject, ButtonCount };

    static constexpr int StepMs = 10000; // how far step and back move

    explicit TCdPlayer(QWidget* parent = nullptr);
    ~TCdPlayer() override;

    // Opens the drive and reads its disc, closing it first when it is open.
    // Returns false when there is no drive, no disc or no music on it; the
    // reason has been sent through Failed() and the buttons stay disabled.
    // An empty source is the system's CD drive; otherwise a device or a disc
    // image (.cue) by path.
    bool Open(const QString& source = QString());
    void Close(); // leaves the music playing
    bool IsOpen() const { return FCd != nullptr; }

    QString Device() const { return FDevice; }
    int FirstTrack() const { return FFirst; }
    int LastTrack() const { return FLast; }
    int Track() const { return FTrack; }

    QAbstractButton* ButtonOf(Button b) const { return FButtons[b]; }

    void Play();
    void Pause();
    void Stop();
    void Next();
    void Previous();
    void Step();
    void Back();
    void Eject();

signals:
    // A Greek text saying why the drive could not be used or played.
    void Failed(const QString& text);

private:
    void EnableButtons();
    void Fail(const QString& text);
    void EnsurePlayer();
    void PlayTrack(int track);
    bool IsPlaying() const;

    std::array<QAbstractButton*, ButtonCount> FButtons{};
    _CdIo* FCd = nullptr;
    QString FDevice;
    int FFirst = 0;
    int FLast = 0;
    int FTrack = 0;
    QMediaPlayer* FPlayer = nullptr; // made on the first play: no drive, no media stack
    QAudioOutput* FOutput = nullptr;
};
