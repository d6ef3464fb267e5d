// With a keyring on the desktop the tick keeps the password there, and only
// there; untick it and the keyring forgets it.
#include "app/mail/PasswordStore.h"
#include "tests/app/mail/ProviderFixture.h"
#include "tests/app/mail/TestMessages.h"

#include <QCheckBox>
#include <QDirIterator>

#include <gtest/gtest.h>

using namespace skaki;

extern QString keyringTrouble;

namespace {

class KeyringTest : public ProviderTest {
protected:
    void SetUp() override {
        if (!keyringTrouble.isEmpty()) GTEST_SKIP() << keyringTrouble.toStdString();
        ProviderTest::SetUp();
    }

    // What the keyring holds for the login at 127.0.0.1, read as the
    // window reads it.
    QString Stored() {
        PasswordStore store(QCoreApplication::applicationName());
        QString value;
        bool done = false;
        store.read(kLogin + QStringLiteral("@127.0.0.1"), [&](const QString& password) {
            value = password;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        return value;
    }
};

TEST_F(KeyringTest, TickedPasswordIsKeptInTheKeyringOnly) {
    ASSERT_TRUE(PasswordStore::available());
    EXPECT_TRUE(form->rememberPasswordBox->isEnabled());
    EXPECT_TRUE(form->rememberPasswordBox->toolTip().isEmpty());

    SmtpSink sink(Provider("tls"));
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    FillForProvider(sink.port(), 2);
    form->rememberPasswordBox->setChecked(true);
    ASSERT_TRUE(send());
    ASSERT_EQ(shown(), kSent);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Stored() == kPassword; }, 10000));

    QDirIterator it(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().contains(kPassword.toUtf8())) << it.filePath().toStdString();
    }

    // The next run fills the password in from the keyring.
    delete form;
    form = new MailWindow(&openDialog, ShowTestMessage);
    EXPECT_TRUE(form->rememberPasswordBox->isChecked());
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return form->passwordField->text() == kPassword; }, 10000));

    form->rememberPasswordBox->setChecked(false);
    EXPECT_TRUE(QTest::qWaitFor([this] { return Stored().isEmpty(); }, 10000));
}

} // namespace
