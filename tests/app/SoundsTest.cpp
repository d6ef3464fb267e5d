// The spoken announcements: the set of sound files and the player that plays
// them one after another.

#include "app/platform/MediaSoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace skaki;

namespace {

const QString SoundDir = QStringLiteral(SKAKI_SOUND_DIR);

const char* const SoundNames[] = {"A", "B",  "C",   "D",     "E",    "F",    "G", "H",
                                  "1", "2",  "3",   "4",     "5",    "6",    "7", "8",
                                  "-", "Oo", "Ooo", "check", "Mate", "Stale"};

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// The whole file read by the book: RIFF, "fmt " and "data" chunks.
bool ReadWav(const QString& path, Wav& wav) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray all = f.readAll();
    if (all.size() < 12 || !all.startsWith("RIFF") || all.mid(8, 4) != "WAVE") return false;
    auto u16 = [&](qsizetype at) {
        return int(std::uint8_t(all[at])) | int(std::uint8_t(all[at + 1])) << 8;
    };
    auto u32 = [&](qsizetype at) {
        return std::uint32_t(u16(at)) | std::uint32_t(u16(at + 2)) << 16;
    };
    for (qsizetype at = 12; at + 8 <= all.size();) {
        const QByteArray id = all.mid(at, 4);
        const std::uint32_t size = u32(at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16) {
            wav.format = u16(body);
            wav.channels = u16(body + 2);
            wav.rate = int(u32(body + 4));
            wav.bits = u16(body + 14);
        } else if (id == "data") {
            const qsizetype n = std::min<qsizetype>(size, all.size() - body) / 2;
            wav.samples.resize(std::size_t(n));
            std::memcpy(wav.samples.data(), all.constData() + body, std::size_t(n) * 2);
            return wav.format != 0;
        }
        at = body + qsizetype(size) + (size & 1);
    }
    return false;
}

} // namespace

TEST(SoundFiles, EveryAnnouncementIsAShortAudibleMonoWav) {
    double quietest = 1e9, loudest = 0;
    for (const char* name : SoundNames) {
        SCOPED_TRACE(name);
        Wav wav;
        ASSERT_TRUE(ReadWav(QDir(SoundDir).filePath(QString::fromLatin1(name) + ".wav"), wav));
        EXPECT_EQ(wav.format, 1) << "PCM";
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.rate, 22050);
        EXPECT_EQ(wav.bits, 16);
        const double seconds = double(wav.samples.size()) / 22050;
        EXPECT_GT(seconds, 0.1);
        EXPECT_LT(seconds, 1.2) << "a move of five characters must stay quick";
        double sum = 0;
        int peak = 0;
        for (std::int16_t s : wav.samples) {
            sum += double(s) * s;
            peak = std::max(peak, std::abs(int(s)));
        }
        const double rms = std::sqrt(sum / double(std::max<std::size_t>(1, wav.samples.size())));
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(rms, 1000.0) << "too quiet";
        quietest = std::min(quietest, rms);
        loudest = std::max(loudest, rms);
        // Trimmed: neither end starts with more than 60 ms of silence.
        const std::size_t edge = 22050 * 60 / 1000;
        auto loud = [](std::int16_t s) { return std::abs(int(s)) > 300; };
        EXPECT_TRUE(std::any_of(wav.samples.begin(), wav.samples.begin() + edge, loud));
        EXPECT_TRUE(std::any_of(wav.samples.end() - edge, wav.samples.end(), loud));
    }
    EXPECT_LT(20 * std::log10(loudest / quietest), 3.0) << "the same loudness within 3 dB";
}

TEST(SoundFiles, DurationFromTheHeaderMatchesTheSamples) {
    for (const char* name : {"E", "Ooo", "-"}) {
        const QString path = QDir(SoundDir).filePath(QString::fromLatin1(name) + ".wav");
        Wav wav;
        ASSERT_TRUE(ReadWav(path, wav));
        EXPECT_EQ(MediaSoundPlayer::wavDurationMs(path), int(wav.samples.size() * 1000 / 22050))
            << name;
    }
}

TEST(SoundFiles, BrokenHeadersGiveNoOrABoundedDuration) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    auto le32 = [](std::uint32_t v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i)
            b[i] = char(v >> (8 * i));
        return b;
    };
    // fmt: PCM, mono, 22050 Hz, 44100 bytes a second, block 2, 16 bits.
    const QByteArray fmt =
        QByteArray("fmt ") + le32(16) + QByteArray::fromHex("010001002256000044ac000002001000");
    const QByteArray head = QByteArray("RIFF") + le32(0) + "WAVE";

    EXPECT_EQ(MediaSoundPlayer::wavDurationMs(write("empty.wav", {})), -1);
    EXPECT_EQ(MediaSoundPlayer::wavDurationMs(write("text.wav", "hello, not a sound")), -1);
    EXPECT_EQ(MediaSoundPlayer::wavDurationMs(write("nodata.wav", head + fmt)), -1);
    EXPECT_EQ(MediaSoundPlayer::wavDurationMs(
                  write("nofmt.wav", head + "data" + le32(100) + QByteArray(100, 0))),
              -1);
    EXPECT_EQ(MediaSoundPlayer::wavDurationMs(
                  write("zero.wav", head + QByteArray("fmt ") + le32(16) +
                                        QByteArray::fromHex("01000100225600000000000002001000") +
                                        "data" + le32(100) + QByteArray(100, 0))),
              -1);
    // A header that claims 4 GB of sound over 441 bytes: 10 ms, not a day.
    EXPECT_EQ(MediaSoundPlayer::wavDurationMs(write(
                  "claims.wav", head + fmt + "data" + le32(0xFFFFFFFFu) + QByteArray(441, 0))),
              10);
    // A chunk whose size runs past the end.
    EXPECT_EQ(MediaSoundPlayer::wavDurationMs(
                  write("runaway.wav", head + "LIST" + le32(0x7FFFFFF0u) + "junk")),
              -1);
}

// Played as on a machine with an audio output; Qt Multimedia plays to its
// own clock where no server listens.
TEST(SoundPlayer, PlaysFilesOneAfterAnotherAndSkipsWhatIsMissing) {
    const auto present = [](int) { return AudioOutputProbe::Answer::Present; };
    MediaSoundPlayer player(SoundDir, present);
    EXPECT_FALSE(player.play(QStringLiteral("Z.wav"))) << "a missing file is skipped";
    // The same file twice in a row plays twice, each time to its end.
    EXPECT_TRUE(player.play(QStringLiteral("E.wav")));
    EXPECT_TRUE(player.play(QStringLiteral("E.wav")));
    EXPECT_TRUE(player.play(QStringLiteral("-.wav")));

    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("X.wav")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(3000, 'x'));
    junk.close();
    MediaSoundPlayer broken(dir.path(), present);
    EXPECT_FALSE(broken.play(QStringLiteral("X.wav"))) << "a file that is no sound ends the wait";
}

// How long each sound may wait for the answer whether there is an output:
// the first one up to its own deadline, the later ones not at all while no
// answer has come; with no output nothing is played.
TEST(SoundPlayer, WaitsForTheOutputAnswerOnceAndPlaysNothingWithoutAnOutput) {
    using Answer = AudioOutputProbe::Answer;
    const int eBound = MediaSoundPlayer::wavDurationMs(QDir(SoundDir).filePath("E.wav")) +
                       MediaSoundPlayer::MarginMs;
    for (Answer answer : {Answer::Absent, Answer::Pending}) {
        SCOPED_TRACE(int(answer));
        std::vector<int> waits;
        MediaSoundPlayer player(SoundDir, [&](int ms) {
            waits.push_back(ms);
            return answer;
        });
        EXPECT_FALSE(player.play(QStringLiteral("E.wav")));
        EXPECT_FALSE(player.play(QStringLiteral("-.wav")));
        EXPECT_FALSE(player.play(QStringLiteral("Z.wav"))) << "missing: not even asked";
        EXPECT_EQ(waits, (std::vector<int>{eBound, 0}));
    }
}
