/*
 * Shows a row of small buttons that steer a CD drive, and does the drive's work itself: libcdio
 * reads the track range, a QMediaPlayer made on the first play produces the sound. Each click goes
 * straight to the method of the same purpose. openDrive() and closeDrive() change m_cd, and the
 * whole row is enabled or greyed to match it. m_track holds the track that play() starts, kept
 * between m_first and m_last while a disc is open. Failures of both libraries reach the outside
 * through failed().
 */
#include "app/platform/CdPlayer.h"

#include <QAudioOutput>
#include <QHBoxLayout>
#include <QIcon>
#include <QMediaPlayer>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>
#include <QUrl>

#include <cdio/cdio.h>
#include <cdio/logging.h>

namespace skaki {

namespace {

// libcdio writes its warnings to stderr; the window reports problems itself.
void QuietCdioLog(cdio_log_level_t, const char*) {}

// Fills the box w by h at (x, y), with the tip halfway up the right or left edge. Triangle(4, 3,
// 9, 10, true) runs through (4, 3), (13, 8) and (4, 13).
QPainterPath Triangle(double x, double y, double w, double h, bool right) {
    QPainterPath p;
    if (right) {
        p.moveTo(x, y);
        p.lineTo(x + w, y + h / 2);
        p.lineTo(x, y + h);
    } else {
        p.moveTo(x + w, y);
        p.lineTo(x, y + h / 2);
        p.lineTo(x + w, y + h);
    }
    p.closeSubpath();
    return p;
}

// Draws the symbol on a transparent 16 by 16 pixmap, so one drawing serves every button
// background. There is no pen, because an outline would widen the shapes beyond the coordinates
// given here.
QPixmap Glyph(CdPlayer::Button b, const QColor& colour) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    switch (b) {
    case CdPlayer::btPlay:
        p.drawPath(Triangle(4, 3, 9, 10, true));
        break;
    case CdPlayer::btPause:
        p.drawRect(QRectF(4, 3, 3, 10));
        p.drawRect(QRectF(9, 3, 3, 10));
        break;
    case CdPlayer::btStop:
        p.drawRect(QRectF(4, 4, 8, 8));
        break;
    case CdPlayer::btNext:
        // The triangle spans 3 to 11 and the bar 11 to 13, so they touch; the previous-track
        // symbol mirrors this with its bar at 3 to 5.
        p.drawPath(Triangle(3, 3, 8, 10, true));
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case CdPlayer::btPrev:
        p.drawRect(QRectF(3, 3, 2, 10));
        p.drawPath(Triangle(5, 3, 8, 10, false));
        break;
    case CdPlayer::btStep:
        p.drawPath(Triangle(2, 4, 6, 8, true));
        p.drawPath(Triangle(8, 4, 6, 8, true));
        break;
    case CdPlayer::btBack:
        p.drawPath(Triangle(2, 4, 6, 8, false));
        p.drawPath(Triangle(8, 4, 6, 8, false));
        break;
    case CdPlayer::btEject: {
        QPainterPath up;
        up.moveTo(8, 3);
        up.lineTo(13, 9);
        up.lineTo(3, 9);
        up.closeSubpath();
        p.drawPath(up);
        p.drawRect(QRectF(3, 11, 10, 2));
        break;
    }
    // Not a button but the size of the arrays; it would give an empty pixmap.
    case CdPlayer::ButtonCount:
        break;
    }
    return pm;
}

} // namespace

CdPlayer::CdPlayer(QWidget* parent) : QWidget(parent) {
    cdio_log_set_handler(QuietCdioLog);

    // Indexed by Button, so the texts must stay in the order of the enum.
    static const char* const hints[ButtonCount] = {
        "Αναπαραγωγή",         "Παύση",       "Διακοπή",   "Επόμενο κομμάτι",
        "Προηγούμενο κομμάτι", "Βήμα εμπρός", "Βήμα πίσω", "Εξαγωγή δίσκου"};
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* button = new QToolButton(this);
        const auto b = static_cast<Button>(i);
        QIcon icon;
        icon.addPixmap(Glyph(b, b == btPlay ? QColor(0, 128, 0) : QColor(Qt::black)),
                       QIcon::Normal);
        // A grey drawing of its own, so the disabled look does not depend on how the style would
        // fade the normal icon.
        icon.addPixmap(Glyph(b, QColor(160, 160, 160)), QIcon::Disabled);
        button->setIcon(icon);
        button->setIconSize({16, 16});
        button->setToolTip(QString::fromUtf8(hints[i]));
        button->setFixedSize(28, 30);
        // A click on the row leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        m_buttons[i] = button;
    }
    connect(m_buttons[btPlay], &QAbstractButton::clicked, this, &CdPlayer::play);
    connect(m_buttons[btPause], &QAbstractButton::clicked, this, &CdPlayer::pause);
    connect(m_buttons[btStop], &QAbstractButton::clicked, this, &CdPlayer::stop);
    connect(m_buttons[btNext], &QAbstractButton::clicked, this, &CdPlayer::next);
    connect(m_buttons[btPrev], &QAbstractButton::clicked, this, &CdPlayer::previous);
    connect(m_buttons[btStep], &QAbstractButton::clicked, this, &CdPlayer::step);
    connect(m_buttons[btBack], &QAbstractButton::clicked, this, &CdPlayer::back);
    connect(m_buttons[btEject], &QAbstractButton::clicked, this, &CdPlayer::eject);
    // Eight buttons of 28 pixels need 224, so the row fits with one pixel to spare.
    setFixedSize(225, 30);
    // Needs m_buttons filled, so it comes after the loop.
    enableButtons();
}

CdPlayer::~CdPlayer() {
    if (m_player) m_player->stop();
    if (m_cd) cdio_destroy(m_cd);
}

bool CdPlayer::openDrive(const QString& source) {
    closeDrive();
    const QByteArray path = source.toLocal8Bit();
    // Without a source libcdio looks for a real drive. With one, the driver is left open, so that
    // libcdio can recognise a disc image as well as a device.
    m_cd = source.isEmpty() ? cdio_open(nullptr, DRIVER_DEVICE)
                            : cdio_open(path.constData(), DRIVER_UNKNOWN);
    if (!m_cd) {
        fail(QStringLiteral("Δεν βρέθηκε μονάδα CD."));
        return false;
    }
    // Asks libcdio what it really opened, since with an empty source the caller does not know the
    // device name either. playTrack() and eject() depend on it.
    const char* opened = cdio_get_arg(m_cd, "source");
    m_device = opened ? QString::fromLocal8Bit(opened) : source;
    const track_t first = cdio_get_first_track_num(m_cd);
    const track_t count = cdio_get_num_tracks(m_cd);
    // A drive can open with no disc in it, which shows only here, as an invalid or zero track
    // count.
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
        closeDrive();
        fail(QStringLiteral("Δεν υπάρχει δίσκος στη μονάδα CD."));
        return false;
    }
    m_first = first;
    m_last = first + count - 1;
    m_track = 0;
    // Stops at the first audio track, as 0 stands for none found. On a disc with data in track 1
    // and music from track 2, m_track becomes 2.
    for (int t = m_first; t <= m_last && !m_track; ++t)
        if (cdio_get_track_format(m_cd, static_cast<track_t>(t)) == TRACK_FORMAT_AUDIO) m_track = t;
    if (!m_track) {
        closeDrive();
        fail(QStringLiteral("Ο δίσκος στη μονάδα CD δεν έχει μουσική."));
        return false;
    }
    enableButtons();
    return true;
}

// Leaves m_player and m_device alone: what is playing is not stopped here. Does no harm when
// nothing is open, which openDrive() relies on.
void CdPlayer::closeDrive() {
    if (m_cd) cdio_destroy(m_cd);
    m_cd = nullptr;
    m_first = m_last = m_track = 0;
    enableButtons();
}

// Must run after each change of m_cd, or the row shows the wrong state. Playing and pausing do not
// alter it.
void CdPlayer::enableButtons() {
    for (auto* b : m_buttons)
        b->setEnabled(m_cd != nullptr);
}

void CdPlayer::fail(const QString& text) {
    emit failed(text);
}

void CdPlayer::ensurePlayer() {
    if (m_player) return;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    // The player reports a bad track or device later, not from play(), so its errors are passed on
    // by signal.
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& why) {
                fail(QStringLiteral("Το CD δεν μπορεί να παιχτεί: ") + why);
            });
}

bool CdPlayer::isPlaying() const {
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void CdPlayer::playTrack(int track) {
    ensurePlayer();
    m_track = track;
    m_player->setSource(QUrl(QStringLiteral("cdda://%1#%2").arg(m_device).arg(track)));
    m_player->play();
}

void CdPlayer::play() {
    if (!m_cd) return;
    // A paused track goes on from its position, a playing one is left alone, and otherwise m_track
    // starts from its beginning.
    if (m_player && m_player->playbackState() == QMediaPlayer::PausedState)
        m_player->play();
    else if (!isPlaying())
        playTrack(m_track);
}

void CdPlayer::pause() {
    if (isPlaying()) m_player->pause();
}

void CdPlayer::stop() {
    if (m_player) m_player->stop();
}

void CdPlayer::next() {
    if (!m_cd || m_track >= m_last) return;
    const bool playing = isPlaying();
    ++m_track;
    // When paused, the player is stopped so that play() starts the new track rather than resuming
    // the old one.
    if (playing)
        playTrack(m_track);
    else if (m_player)
        m_player->stop();
}

void CdPlayer::previous() {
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

void CdPlayer::step() {
    if (m_player && m_player->playbackState() != QMediaPlayer::StoppedState)
        m_player->setPosition(m_player->position() + StepMs);
}

void CdPlayer::back() {
    // qint64 is named because 0 is an int and the position is not; std::max could not deduce one
    // type from both.
    if (m_player && m_player->playbackState() != QMediaPlayer::StoppedState)
        m_player->setPosition(std::max<qint64>(0, m_player->position() - StepMs));
}

void CdPlayer::eject() {
    if (!m_cd) return;
    if (m_player) {
        m_player->stop();
        // Takes the disc away from the player before the drive is asked to open.
        m_player->setSource(QUrl());
    }
    // Ejected by device name after letting our handle go: cdio_eject_media
    // on a handle whose driver cannot eject leaves it half freed.
    const QByteArray device = m_device.toLocal8Bit();
    closeDrive();
    const driver_return_code_t rc =
        cdio_eject_media_drive(device.isEmpty() ? nullptr : device.constData());
    // The row stays grey after a failed eject too, as the handle is already gone.
    if (rc != DRIVER_OP_SUCCESS) fail(QStringLiteral("Ο δίσκος δεν βγήκε από τη μονάδα CD."));
}

} // namespace skaki
