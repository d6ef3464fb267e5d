// Sending to a provider: encryption, login, certificate checks, remembered
// fields, the greeting name, international addresses and bounded waits.
#include "tests/app/mail/ProviderFixture.h"
#include "tests/app/mail/SmtpSink.h"
#include "tests/app/mail/StderrCapture.h"
#include "tests/app/mail/TestMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

using namespace skaki;

namespace {

// Adds nothing to ProviderTest but a suite name. The usual path through a test is to start an
// SmtpSink, fill the form with its port, send, read the message the user got from shown(), and
// then ask the sink what really reached it.
class MailSecurityTest : public ProviderTest {};

// Whether a line of the server's log is the client sending that command.
bool ClientSaid(const QString& line, const char* command) {
    // The command must follow the opening quote directly, in the same case. A line with >> b'AUTH
    // PLAIN matches "AUTH", while a server line that merely mentions AUTH does not.
    return line.contains(QStringLiteral(">> b'") + QLatin1String(command));
}

// The password and its base64 forms appear in the server's log only as the
// answer to a login challenge, never in a command or in the message.
void ExpectPasswordOnlyInLogin(const QStringList& log) {
    // The bare base64 form is what a login sends when the password is asked for by itself.
    const QString plain = kPassword;
    const QString base64 = QString::fromLatin1(kPassword.toUtf8().toBase64());
    // AUTH PLAIN's blob: NUL, login, NUL, password.
    const QByteArray nul(1, '\0');
    // Base64 encodes three bytes at a time, so the password inside this longer blob need not look
    // like its own base64 form. The whole blob has to be searched for as well.
    const QString plainBlob =
        QString::fromLatin1((nul + kLogin.toUtf8() + nul + kPassword.toUtf8()).toBase64());
    for (int i = 0; i < log.size(); ++i) {
        EXPECT_FALSE(log[i].contains(plain)) << log[i].toStdString();
        if (log[i].contains(base64) || log[i].contains(plainBlob)) {
            // The line just before must be the server's challenge. A hit in the very first line
            // has none before it and fails, hence the test for i > 0, which also keeps log[i - 1]
            // in range.
            EXPECT_TRUE(i > 0 && log[i - 1].contains(QStringLiteral("challenge")))
                << log[i].toStdString();
        }
    }
}

TEST_F(MailSecurityTest, SendsOverStartTlsAndTlsWithLogin) {
    struct Row {
        const char* security;
        int index;
    };
    // The text sets up the server and the index sets the form's security box: 1 is STARTTLS, 2 is
    // SSL/TLS. Each pass has a fresh sink, so its message list starts empty.
    for (const Row row : {Row{"starttls", 1}, Row{"tls", 2}}) {
        SmtpSink sink(Provider(row.security));
        ASSERT_TRUE(sink.started()) << sink.error().toStdString();
        FillForProvider(sink.port(), row.index);
        // Capturing starts before the send and is read right after it, so whatever is written to
        // stderr in between is searched for the password.
        StderrCapture stderrText;
        ASSERT_TRUE(send()) << row.security;
        const QByteArray written = stderrText.text();
        EXPECT_EQ(shown(), kSent) << row.security;
        EXPECT_FALSE(written.contains(kPassword.toUtf8())) << row.security;

        const QList<QJsonObject> got = sink.messages();
        // An ASSERT, because got[0] below must not be reached with an empty list.
        ASSERT_EQ(got.size(), 1) << row.security;
        EXPECT_TRUE(got[0]["authenticated"].toBool());
        EXPECT_EQ(got[0]["body"].toString().trimmed(),
                  QStringLiteral("Γεια σου!\nΣειρά σου να παίξεις."));
        const QJsonArray att = got[0]["attachments"].toArray();
        ASSERT_EQ(att.size(), 1);
        EXPECT_EQ(att[0]["filename"].toString(), QStringLiteral("Παρτίδα.gam"));
        // The sink reports the attachment as base64 inside JSON, which cannot hold arbitrary bytes
        // as text. It is decoded first and then compared byte for byte.
        EXPECT_EQ(QByteArray::fromBase64(att[0]["data"].toString().toLatin1()), AllBytes());
        ExpectPasswordOnlyInLogin(sink.serverLog());
        // The next pass uses the same form, so it is shown again.
        form->show();
    }
}

TEST_F(MailSecurityTest, WrongPasswordIsRefusedAndFieldsStay) {
    SmtpSink sink(Provider("tls"));
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    FillForProvider(sink.port(), 2);
    // Set after FillForProvider, so that this password is the one in the field, and before
    // AllFields(), so that the comparison below expects it to stay there.
    form->passwordField->setText(QStringLiteral("lathos-kodikos"));
    const QStringList fields = AllFields();
    StderrCapture stderrText;
    ASSERT_TRUE(send());
    EXPECT_FALSE(stderrText.text().contains("lathos-kodikos"));
    EXPECT_TRUE(shown().contains(
        QStringLiteral("δεν δέχτηκε το όνομα σύνδεσης \"paiktis\" με αυτόν τον κωδικό")))
        << shown().toStdString();
    EXPECT_FALSE(shown().contains(QStringLiteral("lathos-kodikos")));
    // Only the first seven entries are handed over here; the next line compares the complete list,
    // the remaining fields included.
    ExpectStillOpen(fields.mid(0, 7));
    EXPECT_EQ(AllFields(), fields);
    EXPECT_TRUE(sink.messages().isEmpty());
}

// A server whose certificate does not verify hears neither the login nor
// the message, whichever way the encryption starts.
TEST_F(MailSecurityTest, UnverifiedCertificateIsRefusedWithNothingSent) {
    // security and cert configure the server, index the form; name only labels a failure.
    struct Row {
        const char* name;
        const char* security;
        int index;
        const char* cert;
    };
    // Two reasons for refusal, a certificate from another CA and one made out to another name,
    // each tried with both ways of starting the encryption. All four must give the same message.
    const Row rows[] = {
        {"another CA, TLS", "tls", 2, "stranger"},
        {"another CA, STARTTLS", "starttls", 1, "stranger"},
        {"another name, TLS", "tls", 2, "othername"},
        {"another name, STARTTLS", "starttls", 1, "othername"},
    };
    for (const Row& row : rows) {
        SmtpSink sink(Provider(row.security, row.cert));
        ASSERT_TRUE(sink.started()) << sink.error().toStdString();
        FillForProvider(sink.port(), row.index);
        const QStringList fields = AllFields();
        ASSERT_TRUE(send()) << row.name;
        EXPECT_TRUE(shown().contains(QStringLiteral(
            "Η ταυτότητα του εξυπηρετητή αλληλογραφίας \"127.0.0.1\" δεν επαληθεύτηκε")))
            << row.name << ": " << shown().toStdString();
        EXPECT_EQ(AllFields(), fields) << row.name;
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(sink.messages().isEmpty()) << row.name;
        // An empty message list shows only that no message was completed. The log shows that no
        // AUTH or MAIL was even begun; other commands are allowed, since STARTTLS needs some talk
        // in the clear first.
        for (const QString& line : sink.serverLog())
            EXPECT_FALSE(ClientSaid(line, "AUTH") || ClientSaid(line, "MAIL"))
                << row.name << ": " << line.toStdString();
    }
}

// A server that cannot encrypt as asked is not fallen back on in the clear.
TEST_F(MailSecurityTest, ServerWithoutEncryptionHearsNoLogin) {
    struct Row {
        int security;
        QString shown;
    };
    // The two choices fail at different points, hence the different texts. With 1 the client can
    // talk to the plain server and finds no STARTTLS on offer; with 2 it expects TLS from the
    // first byte and the connection itself fails.
    const Row rows[] = {
        {1, QStringLiteral("δεν προσφέρει κρυπτογραφημένη σύνδεση (STARTTLS)")},
        {2, QStringLiteral("Δεν ήταν δυνατή η κρυπτογραφημένη σύνδεση")},
    };
    for (const Row& row : rows) {
        SmtpSink sink; // plain, no STARTTLS
        ASSERT_TRUE(sink.started()) << sink.error().toStdString();
        FillForProvider(sink.port(), row.security);
        const QStringList fields = AllFields();
        ASSERT_TRUE(send());
        EXPECT_TRUE(shown().contains(row.shown)) << shown().toStdString();
        EXPECT_EQ(AllFields(), fields);
        EXPECT_TRUE(sink.messages().isEmpty());
        for (const QString& line : sink.serverLog())
            EXPECT_FALSE(ClientSaid(line, "AUTH") || ClientSaid(line, "MAIL"))
                << line.toStdString();
    }
}

TEST_F(MailSecurityTest, LoginIsNeverSentUnencrypted) {
    SmtpSink sink;
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    // The second pass leaves the login name empty: a password alone is enough for the refusal.
    for (const QString& login : {kLogin, QString()}) {
        FillAll(sink.port(), WriteFile(QStringLiteral("g.gam"), kGame));
        form->loginField->setText(login);
        form->passwordField->setText(kPassword);
        const QStringList fields = AllFields();
        // The click is handled before mouseClick returns, so a client that is not busy on the next
        // line never started to send.
        QTest::mouseClick(form->sendButton, Qt::LeftButton);
        EXPECT_FALSE(form->smtpClient->isBusy());
        EXPECT_TRUE(shown().contains(QStringLiteral("μόνο με κρυπτογραφημένη σύνδεση")))
            << shown().toStdString();
        EXPECT_FALSE(shown().contains(kPassword));
        EXPECT_EQ(AllFields(), fields);
    }
    // Runs the event loop for a moment, so that a connection begun by mistake would have time to
    // show up in the sink's greetings.
    QTest::qWait(200);
    EXPECT_TRUE(sink.greetings().isEmpty()); // not even a connection
}

TEST_F(MailSecurityTest, SecuritySetsTheUsualPortUnlessOneWasTyped) {
    QComboBox* security = form->securityBox;
    EXPECT_EQ(security->currentText(), QStringLiteral("Καμία"));
    EXPECT_EQ(form->portField->text(), QStringLiteral("25"));
    // The order matters beyond this test, as the others choose the security by these indexes.
    const QStringList items{QStringLiteral("Καμία"), QStringLiteral("STARTTLS"),
                            QStringLiteral("SSL/TLS")};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(security->itemText(i), items[i]);
    EXPECT_EQ(form->passwordField->echoMode(), QLineEdit::Password);

    security->setCurrentIndex(1);
    EXPECT_EQ(form->portField->text(), QStringLiteral("587"));
    security->setCurrentIndex(2);
    EXPECT_EQ(form->portField->text(), QStringLiteral("465"));

    form->portField->selectAll();
    // Typed with key presses and not with setText(), because a QLineEdit reports textEdited only
    // for the user's own changes. The selection makes the digits replace 465.
    QTest::keyClicks(form->portField, QStringLiteral("2525"));
    // STARTTLS gave 587 above; with a typed port the same choice must leave 2525 alone.
    security->setCurrentIndex(1);
    EXPECT_EQ(form->portField->text(), QStringLiteral("2525"));

    // Emptied by the user, the field follows the security again.
    form->portField->selectAll();
    QTest::keyClick(form->portField, Qt::Key_Backspace);
    security->setCurrentIndex(0);
    EXPECT_EQ(form->portField->text(), QStringLiteral("25"));
}

TEST_F(MailSecurityTest, FieldsAreRememberedButThePasswordIsNot) {
    // No Secret Service in the tests: the tick cannot be set, and says why.
    EXPECT_FALSE(form->rememberPasswordBox->isEnabled());
    // With the box disabled, the tool tip is where the user learns the reason.
    EXPECT_TRUE(form->rememberPasswordBox->toolTip().contains(QStringLiteral("Secret Service")));

    SmtpSink sink(Provider("starttls"));
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    FillForProvider(sink.port(), 1);
    ASSERT_TRUE(send());
    EXPECT_EQ(shown(), kSent);

    // The old window must be gone before the new one is built, so that what the fields hold can
    // only come from what was stored. The fixture's pointer is set to the new window, which the
    // checks below then read.
    delete form;
    form = new MailWindow(&openDialog, ShowTestMessage);
    EXPECT_EQ(form->fromField->text(), QStringLiteral("paiktis@example.gr"));
    EXPECT_EQ(form->serverField->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(form->userNameField->text(), QStringLiteral("skaki-pc"));
    // This is the sink's own port and not STARTTLS's usual 587, so restoring the security must not
    // overwrite the stored port.
    EXPECT_EQ(form->portField->text(), QString::number(sink.port()));
    EXPECT_EQ(form->securityBox->currentText(), QStringLiteral("STARTTLS"));
    EXPECT_EQ(form->loginField->text(), kLogin);
    EXPECT_TRUE(form->passwordField->text().isEmpty());
    EXPECT_FALSE(form->rememberPasswordBox->isChecked());

    // Nowhere in the configuration, in any form.
    const QByteArray base64 = kPassword.toUtf8().toBase64();
    // Goes through all files below the configuration directory, at any depth, looking for the
    // plain password and its base64 form.
    QDirIterator it(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        EXPECT_FALSE(data.contains(kPassword.toUtf8()) || data.contains(base64))
            << it.filePath().toStdString();
        ++files;
    }
    // Without any file the loop would check nothing and still pass; the count proves that
    // something was stored and searched.
    EXPECT_GT(files, 0);
}

TEST_F(MailSecurityTest, GreetingNameMustBeAHostName) {
    SmtpSink sink;
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    const QString game = WriteFile(QStringLiteral("g.gam"), kGame);
    const QString refused = QStringLiteral("δεν μπορεί να δοθεί στον εξυπηρετητή");
    // Each name breaks a rule for host names: a blank, far too great a length, an underscore, a
    // leading hyphen, an empty label between two dots, and a label of 64 characters where 63 is
    // the most.
    const QString bad[] = {QStringLiteral("pc evil"), QString(5005, u'a'),
                           QStringLiteral("pc_1"),    QStringLiteral("-pc"),
                           QStringLiteral("a..b"),    QString(64, u'b') + QStringLiteral(".gr")};
    for (const QString& name : bad) {
        FillAll(sink.port(), game);
        form->userNameField->setText(name);
        // Every pass expects the same refusal, so the message of the pass before is cleared away
        // first and cannot stand in for a new one.
        TestMessages()->dismiss();
        QTest::mouseClick(form->sendButton, Qt::LeftButton);
        EXPECT_FALSE(form->smtpClient->isBusy()) << name.left(20).toStdString();
        EXPECT_TRUE(shown().contains(refused)) << shown().toStdString();
        EXPECT_LT(shown().size(), 400); // the 5,005 characters are not repeated
        // The refused name stays in the field for the user to correct.
        EXPECT_EQ(form->userNameField->text(), name);
    }
    QTest::qWait(200);
    // Checked before any good name is sent, because the sink keeps its greetings for the whole
    // test.
    EXPECT_TRUE(sink.greetings().isEmpty());

    // A Greek name goes out in its ASCII form; a full name with a final dot
    // as it stands.
    const QString good[][2] = {
        {QStringLiteral("υπολογιστής"),
         QString::fromLatin1(QUrl::toAce(QStringLiteral("υπολογιστής")))},
        {QStringLiteral("skaki-pc.example.gr."), QStringLiteral("skaki-pc.example.gr.")},
    };
    for (const auto& [name, sent] : good) {
        FillAll(sink.port(), game);
        form->userNameField->setText(name);
        ASSERT_TRUE(send());
        EXPECT_EQ(shown(), kSent) << name.toStdString();
        // Greetings add up over the passes on this one sink, so the newest is the one to compare.
        EXPECT_EQ(sink.greetings().last(), sent);
        form->show();
    }
}

TEST_F(MailSecurityTest, InternationalAddresses) {
    const QString greekDomain = QStringLiteral("σκάκι.gr");
    // The xn-- form of the domain, the one expected wherever the address goes out.
    const QString aceDomain = QString::fromLatin1(QUrl::toAce(greekDomain));
    const QString game = WriteFile(QStringLiteral("g.gam"), kGame);

    // A Greek domain goes out in ASCII, envelope and headers alike, to any
    // server.
    {
        // Each block has a sink of its own, so the counts and got[0] refer to that block's message
        // alone.
        SmtpSink sink;
        ASSERT_TRUE(sink.started()) << sink.error().toStdString();
        FillAll(sink.port(), game);
        form->toField->setText(QStringLiteral("antipalos@") + greekDomain);
        form->fromField->setText(QStringLiteral("paiktis@") + greekDomain);
        ASSERT_TRUE(send());
        EXPECT_EQ(shown(), kSent);
        const QList<QJsonObject> got = sink.messages();
        ASSERT_EQ(got.size(), 1);
        // The envelope and the To header are written separately, so each is checked for the ASCII
        // domain.
        EXPECT_EQ(got[0]["rcpt_tos"].toArray(),
                  QJsonArray{QStringLiteral("antipalos@") + aceDomain});
        EXPECT_EQ(got[0]["mail_from"].toString(), QStringLiteral("paiktis@") + aceDomain);
        EXPECT_EQ(got[0]["to"].toString(), QStringLiteral("antipalos@") + aceDomain);
        EXPECT_TRUE(got[0]["headers_ascii"].toBool());
        form->show();
    }

    // A Greek local part only to a server that offers SMTPUTF8.
    const QString greekLocal = QStringLiteral("αντίπαλος@example.gr");
    {
        SmtpSink sink;
        ASSERT_TRUE(sink.started()) << sink.error().toStdString();
        FillAll(sink.port(), game);
        form->toField->setText(greekLocal);
        const QStringList fields = Fields();
        // This refusal needs a connection, unlike those made before one: only the server's answer
        // to the greeting tells whether it offers SMTPUTF8. The log below must then show neither
        // MAIL nor RCPT.
        ASSERT_TRUE(send());
        EXPECT_TRUE(shown().contains(QStringLiteral("(SMTPUTF8)"))) << shown().toStdString();
        ExpectStillOpen(fields);
        EXPECT_TRUE(sink.messages().isEmpty());
        for (const QString& line : sink.serverLog())
            EXPECT_FALSE(ClientSaid(line, "RCPT") || ClientSaid(line, "MAIL"))
                << line.toStdString();
    }
    {
        SmtpSink::Options o;
        o.smtpUtf8 = true;
        SmtpSink sink(o);
        ASSERT_TRUE(sink.started()) << sink.error().toStdString();
        FillAll(sink.port(), game);
        form->toField->setText(greekLocal);
        ASSERT_TRUE(send());
        EXPECT_EQ(shown(), kSent);
        const QList<QJsonObject> got = sink.messages();
        ASSERT_EQ(got.size(), 1);
        // The local part has no ASCII form and goes out unchanged. The client must also name
        // SMTPUTF8 among the options of its MAIL command, which the next line checks.
        EXPECT_EQ(got[0]["rcpt_tos"].toArray(), QJsonArray{greekLocal});
        EXPECT_TRUE(got[0]["mail_options"].toArray().contains(QStringLiteral("SMTPUTF8")));
        form->show();
    }
}

TEST_F(MailSecurityTest, HeaderLinesStayWithinTheLimit) {
    SmtpSink sink;
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    const QString game = WriteFile(QStringLiteral("g.gam"), kGame);

    // A long subject without a blank, ASCII and Greek, is folded.
    for (const QString& subject : {QString(3000, u'x'), QString(1500, QChar(0x3b1))}) {
        // 0x3b1 is the small alpha, two bytes in UTF-8, so both subjects come to 3,000 bytes
        // before any encoding, about three times what one line may hold.
        FillAll(sink.port(), game);
        form->subjectField->setText(subject);
        ASSERT_TRUE(send());
        EXPECT_EQ(shown(), kSent);
        const QJsonObject m = sink.messages().last();
        EXPECT_EQ(m["subject"].toString(), subject);
        // Mail allows 998 characters in a line, not counting its line end. Together with the line
        // above this shows that the subject was folded and still reads back unchanged.
        EXPECT_LE(m["longest_header_line"].toInt(), 998);
        form->show();
    }

    // An address longer than SMTP allows is refused before connecting.
    const int sent = int(sink.messages().size());
    // The first address has a local part of 65 characters, one over the limit of 64. In the second
    // every label is within 63, but the domain as a whole is 5 × 60 letters, 4 dots and ".gr", 307
    // characters, over the 255 allowed.
    for (const QString& to : {QString(65, u'a') + QStringLiteral("@example.gr"),
                              QStringLiteral("a@") + QString(60, u'b') + u'.' + QString(60, u'c') +
                                  u'.' + QString(60, u'd') + u'.' + QString(60, u'e') + u'.' +
                                  QString(60, u'f') + QStringLiteral(".gr")}) {
        FillAll(sink.port(), game);
        form->toField->setText(to);
        QTest::mouseClick(form->sendButton, Qt::LeftButton);
        EXPECT_FALSE(form->smtpClient->isBusy());
        EXPECT_TRUE(shown().contains(QStringLiteral("είναι πολύ μεγάλη"))) << shown().toStdString();
    }
    QTest::qWait(200);
    // The two subjects above did arrive on this sink, so the count must stay where it was rather
    // than be zero.
    EXPECT_EQ(sink.messages().size(), sent);
}

// Success is told when the server takes the message, not when it answers
// QUIT; a window going away then waits about a second at most.
TEST_F(MailSecurityTest, UnansweredQuitDelaysNeitherSuccessNorQuitting) {
    SmtpSink::Options o;
    o.hangAt = QStringLiteral("QUIT");
    SmtpSink sink(o);
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    FillAll(sink.port(), WriteFile(QStringLiteral("g.gam"), kGame));
    // Far longer than the 20 s and 5 s allowed below, so the test cannot pass merely because the
    // wait for the answer to QUIT ran out.
    form->smtpClient->responseTimeoutS = 60;
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown() == kSent; }, 20000))
        << shown().toStdString();
    EXPECT_EQ(sink.messages().size(), 1);
    QElapsedTimer quitting;
    quitting.start();
    delete form;
    // The window is already deleted, so the fixture's pointer must not go on naming it.
    form = nullptr;
    // Puts the measured time in the test report, where it can be read even when the limit below
    // holds.
    RecordProperty("quit_wait_ms", int(quitting.elapsed()));
    EXPECT_LT(quitting.elapsed(), 5000); // a hang would take the full 60 s
}

TEST_F(MailSecurityTest, UnansweredFinalDotIsGivenUp) {
    SmtpSink::Options o;
    // Here the server falls silent over the message itself, so the client cannot know whether it
    // was taken and must not report success.
    o.hangAt = QStringLiteral("DATA");
    SmtpSink sink(o);
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    FillAll(sink.port(), WriteFile(QStringLiteral("g.gam"), kGame));
    // Much shorter than the 20 s given to send(), so the client gives up first and its message is
    // there to be checked.
    form->smtpClient->responseTimeoutS = 2;
    const QStringList fields = Fields();
    ASSERT_TRUE(send(20000));
    EXPECT_TRUE(shown().contains(QStringLiteral("δεν επιβεβαίωσε έγκαιρα")))
        << shown().toStdString();
    // The window stays open with its fields as they were, so the user can try again.
    ExpectStillOpen(fields);
}

} // namespace
