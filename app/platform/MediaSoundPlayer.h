#pragma once
// The sound player the program uses: Qt Multimedia plays a file found in one
// directory (the program's own), while a local event loop keeps the windows
// painting but holds user input back until the sound has ended. Without an
// audio output nothing is played and nothing waits.

#include "app/platform/AudioOutputProbe.h"
#include "app/platform/SoundPlayer.h"

#include <QString>
#include <functional>
#include <memory>

class QAudioOutput;
class QMediaPlayer;

namespace skaki {

class MediaSoundPlayer : public SoundPlayer {
public:
    // Whether an audio output exists, waiting at most the given milliseconds
    // for the answer.
    using OutputCheck = std::function<AudioOutputProbe::Answer(int waitMs)>;

    // directory: where the sound files live; empty means the program's data
    // folder (beside the executable, or the installed share folder).
    // outputs: the program's AudioOutputProbe unless given.
    explicit MediaSoundPlayer(QString directory = QString(), OutputCheck outputs = {});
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
    OutputCheck m_outputs;
    // The first sound waits for the probe's answer; while none has come,
    // later ones do not wait again.
    bool m_waitedForOutputs = false;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
};

} // namespace skaki
