#include "app/platform/MediaSoundPlayer.h"

#include "app/platform/ProgramFiles.h"

#include <QAudioOutput>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace skaki {

MediaSoundPlayer::MediaSoundPlayer(QString directory, OutputCheck outputs)
    : m_directory(std::move(directory)), m_outputs(std::move(outputs)) {
    if (!m_outputs)
        m_outputs = [](int waitMs) { return AudioOutputProbe::shared()->waitFor(waitMs); };
}

MediaSoundPlayer::~MediaSoundPlayer() {
    // The player refers to its output; it goes first.
    m_player.reset();
    m_output.reset();
}

namespace {
std::uint32_t le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 |
           std::uint32_t(u[3]) << 24;
}
// Skips a chunk's body; one that runs past the end of the file ends the walk.
bool SkipBytes(QFile& f, qint64 n) {
    if (n < 0 || n > f.size() - f.pos()) return false;
    return f.seek(f.pos() + n);
}
} // namespace

int MediaSoundPlayer::wavDurationMs(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    char riff[12];
    if (f.read(riff, 12) != 12 || std::string_view(riff, 4) != "RIFF" ||
        std::string_view(riff + 8, 4) != "WAVE")
        return -1;
    std::uint32_t byteRate = 0;
    // Walk the chunks up to the sound data.
    for (;;) {
        char head[8];
        if (f.read(head, 8) != 8) return -1;
        const std::uint32_t size = le32(head + 4);
        const std::string_view id(head, 4);
        if (id == "fmt ") {
            char fmt[16];
            if (size < 16 || f.read(fmt, 16) != 16) return -1;
            byteRate = le32(fmt + 8);
            if (!SkipBytes(f, qint64(size) - 16 + (size & 1))) return -1;
        } else if (id == "data") {
            if (byteRate == 0) return -1;
            // The header may claim more than the file holds.
            const std::uint64_t bytes = std::min<std::uint64_t>(size, f.size() - f.pos());
            return int(std::min<std::uint64_t>(bytes * 1000 / byteRate, 1u << 30));
        } else if (!SkipBytes(f, qint64(size) + (size & 1))) {
            return -1;
        }
    }
}

bool MediaSoundPlayer::play(const QString& fileName) {
    const QString dir = m_directory.isEmpty() ? programDataDir() : m_directory;
    const QString path = QDir(dir).filePath(fileName);
    if (!QFileInfo(path).isFile()) return false;
    const int length = wavDurationMs(path);
    const int bound = length < 0 ? MaxWaitMs : std::min(MaxWaitMs, length + MarginMs);

    // The player is made only once an output is known to exist: made without
    // one, it warns for every file and plays to a clock nobody hears; made
    // against a sound server that never answers, it never returns.
    if (!m_player) {
        const auto outputs = m_outputs(m_waitedForOutputs ? 0 : bound);
        m_waitedForOutputs = true;
        if (outputs != AudioOutputProbe::Answer::Present) return false;

        m_player = std::make_unique<QMediaPlayer>();
        m_output = std::make_unique<QAudioOutput>();
        m_player->setAudioOutput(m_output.get());
    }

    QEventLoop loop;
    bool finished = false;
    bool ended = false;
    auto stopWaiting = [&](bool reachedEnd) {
        ended = reachedEnd;
        finished = true;
        loop.quit();
    };
    const auto statusConnection =
        QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, &loop,
                         [&](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia)
                                 stopWaiting(true);
                             else if (status == QMediaPlayer::InvalidMedia)
                                 stopWaiting(false);
                         });
    const auto errorConnection =
        QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, &loop,
                         [&](QMediaPlayer::Error, const QString&) { stopWaiting(false); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] { stopWaiting(false); });
    deadline.start(bound);

    m_player->setSource(QUrl::fromLocalFile(path));
    m_player->play();
    // Paint and timers go on; clicks and keys wait until the sound has ended.
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);

    QObject::disconnect(statusConnection);
    QObject::disconnect(errorConnection);
    m_player->stop();
    // A fresh source for every file: playing the same file twice in a row
    // then starts it from the beginning again.
    m_player->setSource(QUrl());
    return ended;
}

} // namespace skaki
