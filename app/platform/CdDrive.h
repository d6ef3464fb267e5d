#pragma once
// The system's CD drive for background music: libcdio reads the disc, the
// media player plays its tracks.

#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

struct _CdIo;

namespace skaki {

// The drive and what it plays; the buttons that steer it live elsewhere.
class CdDrive : public QObject {
    Q_OBJECT
public:
    static constexpr int StepMs = 10000; // how far step and back move

    explicit CdDrive(QObject* parent = nullptr);
    ~CdDrive() override;

    // Opens the drive and reads its disc, closing it first when it is open.
    // Returns false when there is no drive, no disc or no music on it; the
    // reason has been sent through failed() and the drive stays closed.
    // An empty source is the system's CD drive; otherwise a device or a disc
    // image (.cue) by path.
    bool openDrive(const QString& source = QString());
    void closeDrive(); // leaves the music playing
    bool isOpen() const { return m_cd != nullptr; }

    QString device() const { return m_device; }
    int firstTrack() const { return m_first; }
    int lastTrack() const { return m_last; }
    int track() const { return m_track; }

    void play();
    void pause();
    void stop();
    void next();
    void previous();
    void step();
    void back();
    void eject();

signals:
    // A Greek text saying why the drive could not be used or played.
    void failed(const QString& text);
    // Sent after every opening and closing: whether a disc with music is open.
    void openChanged(bool open);

private:
    void fail(const QString& text);
    void ensurePlayer();
    void playTrack(int track);
    bool isPlaying() const;

    _CdIo* m_cd = nullptr;
    QString m_device;
    int m_first = 0;
    int m_last = 0;
    int m_track = 0;
    QMediaPlayer* m_player = nullptr; // made on the first play: no drive, no media stack
    QAudioOutput* m_output = nullptr;
};

} // namespace skaki
