#pragma once
// The sound player the program uses: Qt Multimedia plays a file found in one
// directory (the program's own), while a local event loop keeps the windows
// painting but holds user input back until the sound has ended.

#include "SoundPlayer.h"

#include <QString>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

class MediaSoundPlayer : public SoundPlayer {
public:
    // directory: where the sound files live; empty means the program's data
    // folder (beside the executable, or the installed share folder).
    explicit MediaSoundPlayer(QString directory = QString());
    ~MediaSoundPlayer() override;

    bool play(const QString& fileName) override;

    // Longest wait for one file whatever its length claims to be, so a machine
    // whose audio never reports the end does not hang the program.
    static constexpr int MaxWaitMs = 4000;
    // Added to the file's own length before giving up on it.
    static constexpr int MarginMs = 1500;

    // The playing time a WAV file's header announces, in milliseconds; -1 when
    // the file is not a readable PCM WAV.
    static int wavDurationMs(const QString& path);

private:
    QString m_directory;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
};
