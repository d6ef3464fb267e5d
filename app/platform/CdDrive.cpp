/*
 * Reads a disc's track layout through libcdio and plays single tracks of it through a
 * QMediaPlayer, which is given the device and track as a cdda address. openDrive() must succeed
 * before play(), next(), previous() or eject() do anything; it sets the track range and the track
 * to start with. m_cd marks the drive as open, while m_device outlives it, since player and eject
 * work by device name. Problems leave through failed().
 */
#include "app/platform/CdDrive.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include <algorithm>

#include <cdio/cdio.h>
#include <cdio/logging.h>

namespace skaki {

namespace {

// libcdio writes its warnings to stderr; the window reports problems itself.
void QuietCdioLog(cdio_log_level_t, const char*) {}

} // namespace

CdDrive::CdDrive(QObject* parent) : QObject(parent) {
    cdio_log_set_handler(QuietCdioLog);
}

// Frees the handle directly instead of through closeDrive(), so no openChanged goes out while the
// object is being destroyed.
CdDrive::~CdDrive() {
    if (m_player) m_player->stop();
    if (m_cd) cdio_destroy(m_cd);
}

bool CdDrive::openDrive(const QString& source) {
    closeDrive();
    const QByteArray path = source.toLocal8Bit();
    m_cd = source.isEmpty() ? cdio_open(nullptr, DRIVER_DEVICE)
                            : cdio_open(path.constData(), DRIVER_UNKNOWN);
    if (!m_cd) {
        fail(QStringLiteral("Δεν βρέθηκε μονάδα CD."));
        return false;
    }
    const char* opened = cdio_get_arg(m_cd, "source");
    m_device = opened ? QString::fromLocal8Bit(opened) : source;
    const track_t first = cdio_get_first_track_num(m_cd);
    const track_t count = cdio_get_num_tracks(m_cd);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
        // Closed before the failure is told, so a slot called directly by failed() already finds
        // isOpen() false.
        closeDrive();
        fail(QStringLiteral("Δεν υπάρχει δίσκος στη μονάδα CD."));
        return false;
    }
    m_first = first;
    // With first track 1 and 12 tracks the last is 12; with first track 3 and 4 tracks it is 6.
    m_last = first + count - 1;
    m_track = 0;
    for (int t = m_first; t <= m_last && !m_track; ++t)
        if (cdio_get_track_format(m_cd, static_cast<track_t>(t)) == TRACK_FORMAT_AUDIO) m_track = t;
    if (!m_track) {
        closeDrive();
        fail(QStringLiteral("Ο δίσκος στη μονάδα CD δεν έχει μουσική."));
        return false;
    }
    emit openChanged(true);
    return true;
}

void CdDrive::closeDrive() {
    if (m_cd) cdio_destroy(m_cd);
    m_cd = nullptr;
    m_first = m_last = m_track = 0;
    emit openChanged(false);
}

void CdDrive::fail(const QString& text) {
    emit failed(text);
}

void CdDrive::ensurePlayer() {
    if (m_player) return;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& why) {
                fail(QStringLiteral("Το CD δεν μπορεί να παιχτεί: ") + why);
            });
}

bool CdDrive::isPlaying() const {
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void CdDrive::playTrack(int track) {
    ensurePlayer();
    m_track = track;
    m_player->setSource(QUrl(QStringLiteral("cdda://%1#%2").arg(m_device).arg(track)));
    m_player->play();
}

void CdDrive::play() {
    if (!m_cd) return;
    if (m_player && m_player->playbackState() == QMediaPlayer::PausedState)
        m_player->play();
    else if (!isPlaying())
        playTrack(m_track);
}

void CdDrive::pause() {
    if (isPlaying()) m_player->pause();
}

void CdDrive::stop() {
    if (m_player) m_player->stop();
}

void CdDrive::next() {
    if (!m_cd || m_track >= m_last) return;
    const bool playing = isPlaying();
    ++m_track;
    // Only a track that is playing leads straight into the new one. A paused player is stopped, or
    // the following play() would resume the old track instead of starting m_track.
    if (playing)
        playTrack(m_track);
    else if (m_player)
        m_player->stop();
}

void CdDrive::previous() {
    if (!m_cd) return;
    // Like a hi-fi: back to the start of this track first, then to the one before.
    if (m_player && m_player->position() > 3000) {
        m_player->setPosition(0);
        return;
    }
    if (m_track <= m_first) return;
    const bool playing = isPlaying();
    --m_track;
    if (playing)
        playTrack(m_track);
    else if (m_player)
        m_player->stop();
}

void CdDrive::step() {
    if (m_player && m_player->playbackState() != QMediaPlayer::StoppedState)
        m_player->setPosition(m_player->position() + StepMs);
}

// At 4 seconds into a track, 4000 - 10000 gives -6000, which is raised to 0.
void CdDrive::back() {
    if (m_player && m_player->playbackState() != QMediaPlayer::StoppedState)
        m_player->setPosition(std::max<qint64>(0, m_player->position() - StepMs));
}

void CdDrive::eject() {
    if (!m_cd) return;
    if (m_player) {
        m_player->stop();
        // The empty source makes the player drop the disc, so that it does not hold the device
        // while the drive is asked to eject.
        m_player->setSource(QUrl());
    }
    // Ejected by device name after letting our handle go: cdio_eject_media
    // on a handle whose driver cannot eject leaves it half freed.
    const QByteArray device = m_device.toLocal8Bit();
    // From here the drive counts as closed even when the eject fails; openDrive() has to run again
    // before play() works.
    closeDrive();
    const driver_return_code_t rc =
        cdio_eject_media_drive(device.isEmpty() ? nullptr : device.constData());
    if (rc != DRIVER_OP_SUCCESS) fail(QStringLiteral("Ο δίσκος δεν βγήκε από τη μονάδα CD."));
}

} // namespace skaki
