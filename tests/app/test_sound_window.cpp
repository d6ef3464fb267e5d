// The sound settings window on a machine without a CD drive.

#include "Forms.h"
#include "TButton3D.h"
#include "TCdPlayer.h"
#include "TLabel3D.h"
#include "Unit4.h"
#include "Unit7.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>

#include <cdio/cdio.h>

#include <gtest/gtest.h>

namespace {

bool MachineHasCdDrive() {
    CdIo_t* cd = cdio_open(nullptr, DRIVER_DEVICE);
    if (cd) cdio_destroy(cd);
    return cd != nullptr;
}

} // namespace

TEST(SoundWindow, Layout) {
    TForm7 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ρυθμίσεις ήχου"));
    EXPECT_EQ(form.size(), QSize(247, 150));
    EXPECT_TRUE(form.Pron->isChecked());
    EXPECT_EQ(form.Pron->geometry(), QRect(12, 18, 13, 17));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Εκφώνηση κινήσεων"));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("Μουσική από CD"));
    EXPECT_EQ(form.Label2->pos(), QPoint(12, 54));
    EXPECT_EQ(form.MediaPlayer1->geometry(), QRect(12, 72, 225, 30));
    EXPECT_EQ(form.Button3D1->text(), QStringLiteral("Εντάξει"));
    EXPECT_EQ(form.Button3D1->geometry(), QRect(90, 120, 75, 25));
    EXPECT_TRUE(form.Button3D1->isDefault());
    for (int b = 0; b < TCdPlayer::ButtonCount; ++b)
        EXPECT_FALSE(
            form.MediaPlayer1->ButtonOf(static_cast<TCdPlayer::Button>(b))->toolTip().isEmpty());
}

TEST(SoundWindow, WithoutDriveTellsWhyAndStaysUsable) {
    if (MachineHasCdDrive()) GTEST_SKIP() << "this machine has a CD drive";
    TForm7 form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    // The message window says why, and the sound window stays shown.
    ASSERT_NE(Form4, nullptr);
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_EQ(Form4->Edit1->toPlainText(), QStringLiteral("Δεν βρέθηκε μονάδα CD."));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.MediaPlayer1->IsOpen());
    for (int b = 0; b < TCdPlayer::ButtonCount; ++b)
        EXPECT_FALSE(form.MediaPlayer1->ButtonOf(static_cast<TCdPlayer::Button>(b))->isEnabled());

    // The commands of a player without a disc do nothing, and do not crash.
    form.MediaPlayer1->Play();
    form.MediaPlayer1->Next();
    form.MediaPlayer1->Previous();
    form.MediaPlayer1->Step();
    form.MediaPlayer1->Eject();

    // The rest of the window works: the announcement box toggles, and the
    // window is tried again on every showing.
    QTest::mouseClick(form.Pron, Qt::LeftButton);
    EXPECT_FALSE(form.Pron->isChecked());
    Form4->hide();
    QTest::mouseClick(form.Button3D1, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    form.show();
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_FALSE(form.Pron->isChecked()); // kept while hidden
    form.close();
    Form4->hide();
}
