/*
 * Joins two libraries behind one row of buttons: libcdio opens the drive and tells which tracks
 * there are, and Qt's media player plays them by device name and track number. Open has to succeed
 * before Play does anything, since FCd marks an open disc and enables the buttons. FTrack is the
 * track that Play starts from a stop. The libcdio handle and the media player are independent, so
 * closing the one does not silence the other. Problems leave through Failed.
 */
#include "TCdPlayer.h"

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

namespace {

// libcdio writes its warnings to stderr; the window reports problems itself.
void QuietCdioLog(cdio_log_level_t, const char*) {}

// The tip points right or left and lies halfway down the box; the flat side is opposite.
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

// Draws on a transparent 16 by 16 pixmap, so the one shape serves for both the normal and the
// disabled icon, in different colours.
QPixmap Glyph(TCdPlayer::Button b, const QColor& colour) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    switch (b) {
    case TCdPlayer::btPlay:
        p.drawPath(Triangle(4, 3, 9, 10, true));
        break;
    case TCdPlayer::btPause:
        p.drawRect(QRectF(4, 3, 3, 10));
        p.drawRect(QRectF(9, 3, 3, 10));
        break;
    case TCdPlayer::btStop:
        p.drawRect(QRectF(4, 4, 8, 8));
        break;
    case TCdPlayer::btNext:
        p.drawPath(Triangle(3, 3, 8, 10, true));
        p.drawRect(QRectF(11, 3, 2, 10));
        break;
    case TCdPlayer::btPrev:
        p.drawRect(QRectF(3, 3, 2, 10));
        p.drawPath(Triangle(5, 3, 8, 10, false));
        break;
    case TCdPlayer::btStep:
        p.drawPath(Triangle(2, 4, 6, 8, true));
        p.drawPath(Triangle(8, 4, 6, 8, true));
        break;
    case TCdPlayer::btBack:
        p.drawPath(Triangle(2, 4, 6, 8, false));
        p.drawPath(Triangle(8, 4, 6, 8, false));
        break;
    case TCdPlayer::btEject: {
        QPainterPath up;
        up.moveTo(8, 3);
        up.lineTo(13, 9);
        up.lineTo(3, 9);
        up.closeSubpath();
        p.drawPath(up);
        p.drawRect(QRectF(3, 11, 10, 2));
        break;
    }
    // The count is no button; its case only completes the switch over the enum.
    case TCdPlayer::ButtonCount:
        break;
    }
    return pm;
}

} // namespace

TCdPlayer::TCdPlayer(QWidget* parent) : QWidget(parent) {
    // The handler is set for the whole process, not for this player alone.
    cdio_log_set_handler(QuietCdioLog);

    // The texts are indexed by Button, so their order must follow the enum.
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
        icon.addPixmap(Glyph(b, QColor(160, 160, 160)), QIcon::Disabled);
        button->setIcon(icon);
        button->setIconSize({16, 16});
        button->setToolTip(QString::fromUtf8(hints[i]));
        button->setFixedSize(28, 30);
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
        FButtons[i] = button;
    }
    connect(FButtons[btPlay], &QAbstractButton::clicked, this, &TCdPlayer::Play);
    connect(FButtons[btPause], &QAbstractButton::clicked, this, &TCdPlayer::Pause);
    connect(FButtons[btStop], &QAbstractButton::clicked, this, &TCdPlayer::Stop);
    connect(FButtons[btNext], &QAbstractButton::clicked, this, &TCdPlayer::Next);
    connect(FButtons[btPrev], &QAbstractButton::clicked, this, &TCdPlayer::Previous);
    connect(FButtons[btStep], &QAbstractButton::clicked, this, &TCdPlayer::Step);
    connect(FButtons[btBack], &QAbstractButton::clicked, this, &TCdPlayer::Back);
    connect(FButtons[btEject], &QAbstractButton::clicked, this, &TCdPlayer::Eject);
    // Eight buttons of 28 pixels take 224 of the 225.
    setFixedSize(225, 30);
    EnableButtons();
}

TCdPlayer::~TCdPlayer() {
    // The media player is a child object and is deleted later, by the base class; the libcdio
    // handle has no owner but this class.
    if (FPlayer) FPlayer->stop();
    if (FCd) cdio_destroy(FCd);
}

bool TCdPlayer::Open(const QString& source) {
    Close();
    const QByteArray path = source.toLocal8Bit();
    FCd = source.isEmpty() ? cdio_open(nullptr, DRIVER_DEVICE)
                           : cdio_open(path.constData(), DRIVER_UNKNOWN);
    if (!FCd) {
        Fail(QStringLiteral("Δεν βρέθηκε μονάδα CD."));
        return false;
    }
    // With an empty source libcdio picks the drive, so its real name is asked for: PlayTrack and
    // Eject both need it.
    const char* opened = cdio_get_arg(FCd, "source");
    FDevice = opened ? QString::fromLocal8Bit(opened) : source;
    const track_t first = cdio_get_first_track_num(FCd);
    const track_t count = cdio_get_num_tracks(FCd);
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0) {
        // Closed before the failure is told, so a listener finds the player already shut and its
        // buttons disabled.
        Close();
        Fail(QStringLiteral("Δεν υπάρχει δίσκος στη μονάδα CD."));
        return false;
    }
    FFirst = first;
    // Track numbers need not start at 1: a first track of 3 and a count of 10 give 12 as the last.
    FLast = first + count - 1;
    // 0 means none found yet and ends the loop once replaced. On a disc with data in track 1 and
    // music from track 2, FTrack becomes 2.
    FTrack = 0;
    for (int t = FFirst; t <= FLast && !FTrack; ++t)
        if (cdio_get_track_format(FCd, static_cast<track_t>(t)) == TRACK_FORMAT_AUDIO) FTrack = t;
    if (!FTrack) {
        Close();
        Fail(QStringLiteral("Ο δίσκος στη μονάδα CD δεν έχει μουσική."));
        return false;
    }
    EnableButtons();
    return true;
}

void TCdPlayer::Close() {
    if (FCd) cdio_destroy(FCd);
    FCd = nullptr;
    // FDevice is left alone, and so is FPlayer, which is why the music can go on.
    FFirst = FLast = FTrack = 0;
    EnableButtons();
}

void TCdPlayer::EnableButtons() {
    for (auto* b : FButtons)
        b->setEnabled(FCd != nullptr);
}

void TCdPlayer::Fail(const QString& text) {
    emit Failed(text);
}

void TCdPlayer::EnsurePlayer() {
    // Called before every track, but the player, its output and the error connection are made only
    // once; a second connection would report each error twice.
    if (FPlayer) return;
    FPlayer = new QMediaPlayer(this);
    FOutput = new QAudioOutput(this);
    FPlayer->setAudioOutput(FOutput);
    connect(FPlayer, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& why) {
                Fail(QStringLiteral("Το CD δεν μπορεί να παιχτεί: ") + why);
            });
}

bool TCdPlayer::IsPlaying() const {
    // False while paused too, and before the first play, when no player exists.
    return FPlayer && FPlayer->playbackState() == QMediaPlayer::PlayingState;
}

void TCdPlayer::PlayTrack(int track) {
    EnsurePlayer();
    FTrack = track;
    // The address names the device and, after the #, the track; the media player reads the disc by
    // itself, not through FCd.
    FPlayer->setSource(QUrl(QStringLiteral("cdda://%1#%2").arg(FDevice).arg(track)));
    FPlayer->play();
}

void TCdPlayer::Play() {
    if (!FCd) return;
    // A paused track resumes where it was, one already playing is left alone, and otherwise FTrack
    // starts from its beginning.
    if (FPlayer && FPlayer->playbackState() == QMediaPlayer::PausedState)
        FPlayer->play();
    else if (!IsPlaying())
        PlayTrack(FTrack);
}

void TCdPlayer::Pause() {
    if (IsPlaying()) FPlayer->pause();
}

void TCdPlayer::Stop() {
    if (FPlayer) FPlayer->stop();
}

void TCdPlayer::Next() {
    if (!FCd || FTrack >= FLast) return;
    // Only a playing disc goes straight on with the new track. A paused one is stopped, because
    // Play would otherwise resume the old track instead of starting FTrack.
    const bool playing = IsPlaying();
    ++FTrack;
    if (playing)
        PlayTrack(FTrack);
    else if (FPlayer)
        FPlayer->stop();
}

void TCdPlayer::Previous() {
    if (!FCd) return;
    // Like a hi-fi: back to the start of this track first, then to the one before.
    if (FPlayer && FPlayer->position() > 3000) {
        FPlayer->setPosition(0);
        return;
    }
    if (FTrack <= FFirst) return;
    // As in Next, a paused player is stopped so that Play starts the newly chosen track.
    const bool playing = IsPlaying();
    --FTrack;
    if (playing)
        PlayTrack(FTrack);
    else if (FPlayer)
        FPlayer->stop();
}

void TCdPlayer::Step() {
    if (FPlayer && FPlayer->playbackState() != QMediaPlayer::StoppedState)
        FPlayer->setPosition(FPlayer->position() + StepMs);
}

void TCdPlayer::Back() {
    // Clamped at the start: from 4000 ms, ten seconds back would be -6000, so the position becomes
    // 0.
    if (FPlayer && FPlayer->playbackState() != QMediaPlayer::StoppedState)
        FPlayer->setPosition(std::max<qint64>(0, FPlayer->position() - StepMs));
}

void TCdPlayer::Eject() {
    if (!FCd) return;
    if (FPlayer) {
        FPlayer->stop();
        // An empty source makes the media player drop the disc before the drive is told to eject
        // it.
        FPlayer->setSource(QUrl());
    }
    // Ejected by device name after letting our handle go: cdio_eject_media
    // on a handle whose driver cannot eject leaves it half freed.
    const QByteArray device = FDevice.toLocal8Bit();
    Close();
    // A null name lets libcdio choose the default drive. Whatever the result, the player is closed
    // by now and needs Open before it can play again.
    const driver_return_code_t rc =
        cdio_eject_media_drive(device.isEmpty() ? nullptr : device.constData());
    if (rc != DRIVER_OP_SUCCESS) Fail(QStringLiteral("Ο δίσκος δεν βγήκε από τη μονάδα CD."));
}
