// The sound settings window on a machine without a CD drive.

#include "app/windows/SoundWindow.h"
#include "app/platform/CdDrive.h"
#include "app/widgets/Button3D.h"
#include "app/widgets/CdButtonRow.h"
#include "app/widgets/Label3D.h"
#include "app/windows/MessageWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cdio/cdio.h>

#include <gtest/gtest.h>

using namespace skaki;

namespace {

// Asks libcdio for a drive by passing no name, the same question a player without a disc image
// faces. The handle is given back before returning, so this check does not hold the drive while
// the test's own window looks for it.
bool MachineHasCdDrive() {
    CdIo_t* cd = cdio_open(nullptr, DRIVER_DEVICE);
    if (cd) cdio_destroy(cd);
    return cd != nullptr;
}

} // namespace

TEST(SoundWindow, Layout) {
    SoundWindow form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ρυθμίσεις ήχου"));
    EXPECT_EQ(form.size(), QSize(247, 150));
    EXPECT_TRUE(form.announceMoves->isChecked());
    EXPECT_EQ(form.announceMoves->geometry(), QRect(12, 18, 13, 17));
    EXPECT_EQ(form.announceLabel->text(), QStringLiteral("Εκφώνηση κινήσεων"));
    EXPECT_EQ(form.cdLabel->text(), QStringLiteral("Μουσική από CD"));
    EXPECT_EQ(form.cdLabel->pos(), QPoint(12, 54));
    EXPECT_EQ(form.cdButtons->geometry(), QRect(12, 72, 225, 30));
    EXPECT_EQ(form.okButton->text(), QStringLiteral("Εντάξει"));
    EXPECT_EQ(form.okButton->geometry(), QRect(90, 120, 75, 25));
    EXPECT_TRUE(form.okButton->isDefault());
    for (int b = 0; b < CdButtonRow::ButtonCount; ++b)
        EXPECT_FALSE(
            form.cdButtons->button(static_cast<CdButtonRow::Button>(b))->toolTip().isEmpty());
}

TEST(SoundWindow, WithoutDriveTellsWhyAndStaysUsable) {
    if (MachineHasCdDrive()) GTEST_SKIP() << "this machine has a CD drive";
    MessageWindow messageBox;
    MessageWindow* const messages = &messageBox;
    SoundWindow form;
    form.setMessageSink([messages](const QString& text) { messages->showText(text); });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The window itself says why, once, beside its player; no message box.
    EXPECT_FALSE(messages->isVisible());
    EXPECT_TRUE(form.cdProblemLabel->isVisible());
    EXPECT_EQ(form.cdProblemLabel->text(), QStringLiteral("Δεν βρέθηκε μονάδα CD."));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.cdDrive->isOpen());
    for (int b = 0; b < CdButtonRow::ButtonCount; ++b)
        EXPECT_FALSE(form.cdButtons->button(static_cast<CdButtonRow::Button>(b))->isEnabled());

    // The commands of a player without a disc do nothing, and do not crash.
    form.cdDrive->play();
    form.cdDrive->next();
    form.cdDrive->previous();
    form.cdDrive->step();
    form.cdDrive->eject();

    // The rest of the window works: the announcement box toggles, and the
    // window is tried again on every showing.
    QTest::mouseClick(form.announceMoves, Qt::LeftButton);
    EXPECT_FALSE(form.announceMoves->isChecked());
    QTest::mouseClick(form.okButton, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_FALSE(messages->isVisible());
    EXPECT_EQ(form.cdProblemLabel->text(), QStringLiteral("Δεν βρέθηκε μονάδα CD."));
    EXPECT_FALSE(form.announceMoves->isChecked()); // kept while hidden
    form.close();
    messages->hide();
}

namespace {

// A disc image: a cue sheet over a silent bin file, one track type a line.
QString MakeDisc(const QTemporaryDir& dir, const QStringList& trackTypes) {
    // A CD plays 75 sectors a second, so 150 sectors last 2 seconds. The cue sheet below places
    // track i at 2 * i seconds; change one and the other must follow.
    const int sectorsPerTrack = 150; // two seconds each
    QFile bin(dir.filePath(QStringLiteral("disc.bin")));
    if (!bin.open(QIODevice::WriteOnly)) return {};
    // 2352 bytes is a raw CD sector. Three tracks give 2352 * 150 * 3 = 1058400 bytes, and zero
    // samples are silence.
    bin.write(QByteArray(2352 * sectorsPerTrack * trackTypes.size(), '\0'));
    bin.close();
    QString cue = QStringLiteral("FILE \"disc.bin\" BINARY\n");
    // Tracks count from 1 and are padded to two digits. For i = 2 this writes TRACK 03 at
    // 00:04:00. The seconds field stays below 60 for up to 30 tracks.
    for (int i = 0; i < trackTypes.size(); ++i)
        cue += QStringLiteral("  TRACK %1 %2\n    INDEX 01 00:%3:00\n")
                   .arg(i + 1, 2, 10, QLatin1Char('0'))
                   .arg(trackTypes[i])
                   .arg(2 * i, 2, 10, QLatin1Char('0'));
    // The cue names the bin without a folder, so both must lie in the same directory. The file is
    // closed, and so written out, when the function returns; an empty result means a file could
    // not be created.
    QFile file(dir.filePath(QStringLiteral("disc.cue")));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(cue.toLatin1());
    return file.fileName();
}

// The drive with the button row the sound window shows for it, its problems
// kept out of the message window.
struct WindowCdPlayer {
    WindowCdPlayer() {
        window.setMessageSink([](const QString&) {});
    }

    SoundWindow window;
    CdDrive& drive = *window.cdDrive;
    CdButtonRow& buttons = *window.cdButtons;
};

bool AllButtonsEnabled(const WindowCdPlayer& player, bool enabled) {
    for (int b = 0; b < CdButtonRow::ButtonCount; ++b)
        if (player.buttons.button(static_cast<CdButtonRow::Button>(b))->isEnabled() != enabled)
            return false;
    return true;
}

} // namespace

TEST(CdPlayer, ReadsTheTracksOfADisc) {
    QTemporaryDir dir;
    const QString disc = MakeDisc(dir, {"AUDIO", "AUDIO", "AUDIO"});
    ASSERT_FALSE(disc.isEmpty());
    QStringList told;
    WindowCdPlayer player;
    QObject::connect(&player.drive, &CdDrive::failed, [&told](const QString& t) { told << t; });
    ASSERT_TRUE(player.drive.openDrive(disc)) << told.join(' ').toStdString();
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(player.drive.firstTrack(), 1);
    EXPECT_EQ(player.drive.lastTrack(), 3);
    EXPECT_EQ(player.drive.track(), 1);
    EXPECT_TRUE(AllButtonsEnabled(player, true));

    // Track choice while nothing plays: stays within the disc.
    player.drive.next();
    player.drive.next();
    player.drive.next();
    EXPECT_EQ(player.drive.track(), 3);
    player.drive.previous();
    EXPECT_EQ(player.drive.track(), 2);
    player.drive.previous();
    player.drive.previous();
    EXPECT_EQ(player.drive.track(), 1);

    // Opening again starts afresh; closing disables the buttons.
    player.drive.next();
    ASSERT_TRUE(player.drive.openDrive(disc));
    EXPECT_EQ(player.drive.track(), 1);
    player.drive.closeDrive();
    EXPECT_FALSE(player.drive.isOpen());
    EXPECT_TRUE(AllButtonsEnabled(player, false));
}

TEST(CdPlayer, DiscsItCannotPlay) {
    QTemporaryDir dir;
    const struct {
        QStringList tracks;
        const char* message;
        int firstMusic;
    } rows[] = {
        {{"MODE1/2352"}, "Ο δίσκος στη μονάδα CD δεν έχει μουσική.", 0},
        {{"MODE1/2352", "AUDIO"}, "", 2}, // music after a data track starts there
    };
    for (const auto& r : rows) {
        const QString disc = MakeDisc(dir, r.tracks);
        QStringList told;
        WindowCdPlayer player;
        QObject::connect(&player.drive, &CdDrive::failed, [&told](const QString& t) { told << t; });
        const bool opened = player.drive.openDrive(disc);
        EXPECT_EQ(opened, r.firstMusic != 0) << r.tracks.join(' ').toStdString();
        EXPECT_EQ(told.join('|'), QString::fromUtf8(r.message));
        EXPECT_EQ(player.drive.track(), r.firstMusic);
        EXPECT_TRUE(AllButtonsEnabled(player, opened));
    }

    QStringList told;
    WindowCdPlayer player;
    QObject::connect(&player.drive, &CdDrive::failed, [&told](const QString& t) { told << t; });
    EXPECT_FALSE(player.drive.openDrive(dir.filePath(QStringLiteral("missing.cue"))));
    EXPECT_EQ(told, QStringList{QStringLiteral("Δεν βρέθηκε μονάδα CD.")});
}

TEST(CdPlayer, EjectClosesTheDisc) {
    QTemporaryDir dir;
    const QString disc = MakeDisc(dir, {"AUDIO"});
    WindowCdPlayer player;
    QStringList told;
    QObject::connect(&player.drive, &CdDrive::failed, [&told](const QString& t) { told << t; });
    ASSERT_TRUE(player.drive.openDrive(disc));
    QTest::mouseClick(player.buttons.button(CdButtonRow::btEject), Qt::LeftButton);
    EXPECT_FALSE(player.drive.isOpen());
    EXPECT_TRUE(AllButtonsEnabled(player, false));
    // An image has no tray to open; that is said, not hidden.
    EXPECT_EQ(told, QStringList{QStringLiteral("Ο δίσκος δεν βγήκε από τη μονάδα CD.")});
}

TEST(CdPlayer, PlaybackErrorsAreReported) {
    // The media player cannot read a cue sheet as a CD: its complaint must
    // reach the user rather than vanish.
    QTemporaryDir dir;
    const QString disc = MakeDisc(dir, {"AUDIO"});
    WindowCdPlayer player;
    QStringList told;
    QObject::connect(&player.drive, &CdDrive::failed, [&told](const QString& t) { told << t; });
    ASSERT_TRUE(player.drive.openDrive(disc));
    QTest::mouseClick(player.buttons.button(CdButtonRow::btPlay), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&told] { return !told.isEmpty(); }, 10000));
    ASSERT_FALSE(told.isEmpty());
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("Το CD δεν μπορεί να παιχτεί: ")))
        << told.first().toStdString();
    player.drive.stop();
}
