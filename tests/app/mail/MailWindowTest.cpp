/*
 * Drives the mail window through its real widgets and checks both what the user reads in the
 * message window and what a server on the loopback address receives. The sending tests fill the
 * fields with FillAll, change what they need, click the send button and let the event loop run
 * until the client is idle. SmtpSink plays a server that accepts or refuses, and bare QTcpServer
 * objects play one that stays silent or hangs up. A failed sending must leave the fields as they
 * were, so the snapshot from Fields is taken after the last change and before the click.
 */
#include "app/windows/MailWindow.h"
#include "app/mail/SmtpClient.h"
#include "app/widgets/Button3D.h"
#include "app/windows/GameFileDialog.h"
#include "app/windows/MessageWindow.h"
#include "tests/app/mail/MailWindowFixture.h"
#include "tests/app/ModalScript.h"
#include "tests/app/QtPrinters.h"
#include "tests/app/mail/SmtpSink.h"
#include "tests/app/mail/TestMessages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace skaki;

namespace {

TEST_F(MailWindowTest, HasItsLayout) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Αποστολή κινήσεων με Ε-mail..."));
    // The server frame holds the connection's fields below the drawn ones,
    // so the window is as wide as drawn and taller.
    EXPECT_EQ(form->size(), QSize(252, 513));
    // The fields stand in frames; their places are the window's.
    auto inWindow = [this](QWidget* w) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); };
    EXPECT_EQ(inWindow(form->toField), QRect(64, 14, 169, 21));
    EXPECT_EQ(inWindow(form->messageField), QRect(16, 114, 189, 67));
    EXPECT_EQ(inWindow(form->attachmentField), QRect(16, 204, 189, 21));
    EXPECT_EQ(inWindow(form->browseButton), QRect(210, 204, 25, 19));
    EXPECT_EQ(inWindow(form->userNameField), QRect(16, 300, 217, 21));
    // The port field is checked by its top edge alone and the password field by its width alone.
    EXPECT_EQ(inWindow(form->portField).top(), 340);
    EXPECT_EQ(inWindow(form->passwordField).width(), 217);
    EXPECT_EQ(form->sendButton->geometry(), QRect(88, 481, 75, 25));
    EXPECT_TRUE(form->sendButton->isDefault());

    // Tab walks recipient, sender, subject, message, file, server, user
    // name, the connection's fields, "Αποστολή", "...".
    const QList<QWidget*> order{
        form->toField,         form->fromField,   form->subjectField,  form->messageField,
        form->attachmentField, form->serverField, form->userNameField, form->portField,
        form->securityBox,     form->loginField,  form->passwordField, form->rememberPasswordBox,
        form->sendButton,      form->browseButton};
    // The focus chain is a ring that also holds widgets Tab passes over, such as frames. The step
    // comes before the test, so a stop never returns itself. Only the focus policy is looked at,
    // not whether the widget is enabled or visible.
    auto nextTabStop = [](QWidget* w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // The 14 widgets give 13 neighbouring pairs. The way back from the last one to the first is
    // not checked.
    for (int i = 0; i + 1 < order.size(); ++i)
        EXPECT_EQ(nextTabStop(order[i]), order[i + 1]) << i;
}

// The checks run in the order server, recipient, file, and the first one that fails decides the
// message.
TEST_F(MailWindowTest, MissingFieldsAreReportedInOrder) {
    const QString server = QStringLiteral(
        "Πρέπει να ορίσετε ένα εξυπηρετητή αλληλογραφίας (mail server ή SMTP) για να μπορέσετε "
        "να στείλετε ένα μήνυμα.");
    const QString recipient =
        QStringLiteral("Πρέπει να ορίσετε την διεύθυνση E-mail του παραλήπτη.");
    const QString file = QStringLiteral(
        "Για να στείλετε ένα συγκεκριμένο αρχείο \"Σκακιού\" (.gam) πρέπει πρώτα να το ορίσετε.");
    struct Row {
        const char* server;
        const char* to;
        const char* file;
        QString shown;
    };
    // The second row has a recipient and a file, so only the server can be reported. The fourth
    // has a server of one blank, which passes the check for emptiness and lets the missing
    // recipient come up instead.
    const Row rows[] = {
        {"", "", "", server},
        {"", "a@example.gr", "x.gam", server},
        {"127.0.0.1", "", "", recipient},
        {" ", "", "x.gam", recipient}, // blanks are not empty
        {"127.0.0.1", "a@example.gr", "", file},
    };
    for (const Row& row : rows) {
        form->serverField->setText(QString::fromUtf8(row.server));
        form->toField->setText(QString::fromUtf8(row.to));
        form->attachmentField->setPlainText(QString::fromUtf8(row.file));
        QTest::mouseClick(form->sendButton, Qt::LeftButton);
        // There is no wait after the click: a refusal is complete when the click returns, and no
        // sending may have begun.
        EXPECT_FALSE(form->smtpClient->isBusy()) << row.server << "|" << row.to;
        EXPECT_EQ(shown(), row.shown) << row.server << "|" << row.to;
        EXPECT_TRUE(form->isVisible());
    }
}

// Follows one message from the fields to the server and back to the window, then sends a second
// from the same window to show that nothing of the first is carried over.
TEST_F(MailWindowTest, SendsGreekMessageWithGameAndNextSendingStartsClean) {
    SmtpSink sink;
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    const QString game = WriteFile(QStringLiteral("Παρτίδα μου.gam"), kGame);
    FillAll(sink.port(), game);
    const QStringList fields = Fields();

    // True means only that the client became idle in time, not that the server took the message.
    // The text shown tells success from failure.
    ASSERT_TRUE(send());
    EXPECT_EQ(shown(), kSent);
    EXPECT_FALSE(form->isVisible());
    // A reference to the client's own message, so it shows what is left after the sending: the
    // client empties it while the window's fields stay filled.
    const SmtpClient::Message& left = form->smtpClient->message;
    EXPECT_TRUE(left.to.isEmpty() && left.Attachments.isEmpty() && left.Body.isEmpty() &&
                left.Subject.isEmpty() && left.from.isEmpty());

    QList<QJsonObject> got = sink.messages();
    ASSERT_EQ(got.size(), 1);
    const QJsonObject m = got[0];
    EXPECT_EQ(m["mail_from"].toString(), QStringLiteral("paiktis@example.gr"));
    // Comparing the whole array also proves that the envelope names no further recipient.
    EXPECT_EQ(m["rcpt_tos"].toArray(), QJsonArray{QStringLiteral("antipalos@example.gr")});
    EXPECT_EQ(m["helo"].toString(), QStringLiteral("skaki-pc"));
    // A list of one entry means that the whole sending used a single greeting.
    EXPECT_EQ(sink.greetings(), QStringList{QStringLiteral("skaki-pc")});
    EXPECT_EQ(m["subject"].toString(), QStringLiteral("Η κίνησή μου: E2-E4"));
    EXPECT_EQ(m["from"].toString(), QStringLiteral("paiktis@example.gr"));
    EXPECT_EQ(m["to"].toString(), QStringLiteral("antipalos@example.gr"));
    // Trimming keeps a line end at the edge of the body out of the comparison. The break between
    // the two lines still counts.
    EXPECT_EQ(m["body"].toString().trimmed(), QStringLiteral("Γεια σου!\nΣειρά σου να παίξεις."));
    EXPECT_EQ(m["body_charset"].toString(), QStringLiteral("utf-8"));
    EXPECT_TRUE(m["date"].toBool());
    EXPECT_FALSE(m["message_id"].toString().isEmpty());
    // The subject and the file name are Greek, so they must have been encoded to leave the headers
    // in plain ASCII.
    EXPECT_TRUE(m["headers_ascii"].toBool());
    EXPECT_TRUE(m["defects"].toArray().isEmpty())
        << QJsonDocument(m["defects"].toArray()).toJson().toStdString();
    const QJsonArray attachments = m["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 1);
    // Only the file's own name is sent, without the temporary folder that the field's path
    // contains.
    EXPECT_EQ(attachments[0]["filename"].toString(), QStringLiteral("Παρτίδα μου.gam"));
    // The sink hands the attachment over as base64, because a JSON string cannot carry arbitrary
    // bytes. Decoding it first makes this a comparison byte by byte.
    EXPECT_EQ(QByteArray::fromBase64(attachments[0]["data"].toString().toLatin1()), kGame);

    // Shown again, the window keeps what the user wrote.
    form->show();
    EXPECT_EQ(Fields(), fields);

    // The 256 bytes include zero, carriage return, line feed and those above 127, so a transfer
    // that treated the file as text would change it.
    const QString other = WriteFile(QStringLiteral("other.gam"), AllBytes());
    form->toField->setText(QStringLiteral("allos@example.gr"));
    form->subjectField->setText(QStringLiteral("Δεύτερο"));
    form->attachmentField->setPlainText(other);
    ASSERT_TRUE(send());
    EXPECT_EQ(shown(), kSent);
    got = sink.messages();
    // The sink keeps what it has received, so the second message is at index 1 and the first is
    // still there to compare with.
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[1]["rcpt_tos"].toArray(), QJsonArray{QStringLiteral("allos@example.gr")});
    EXPECT_EQ(got[1]["subject"].toString(), QStringLiteral("Δεύτερο"));
    const QJsonArray second = got[1]["attachments"].toArray();
    // Exactly one attachment shows that the first game was not sent along again.
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0]["filename"].toString(), QStringLiteral("other.gam"));
    EXPECT_EQ(QByteArray::fromBase64(second[0]["data"].toString().toLatin1()), AllBytes());
    // Each sending needs an identifier of its own, even from the same client object.
    EXPECT_NE(got[1]["message_id"].toString(), got[0]["message_id"].toString());
}

TEST_F(MailWindowTest, TwoLinesAttachTwoFiles) {
    SmtpSink sink;
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    const QString a = WriteFile(QStringLiteral("πρώτη.gam"), kGame);
    const QString b = WriteFile(QStringLiteral("δεύτερη.gam"), AllBytes());
    FillAll(sink.port(), a + u'\n' + b + u'\n'); // a line end after the last path too
    // A line of a lone dot must not end the message early.
    form->messageField->setPlainText(QStringLiteral("Πρώτη\n.\nΤέλος"));
    // A long Greek subject is folded over several encoded words.
    form->subjectField->setText(QString(40, QChar(0x3b1)) + QStringLiteral(" και ") +
                                QString(40, QChar(0x3c9)));
    ASSERT_TRUE(send());
    EXPECT_EQ(shown(), kSent);
    const QList<QJsonObject> got = sink.messages();
    ASSERT_EQ(got.size(), 1);
    // The subject has 40 + 5 + 40 = 85 characters, which take 80 + 8 + 80 = 168 bytes in UTF-8. An
    // encoded word may be at most 75 characters long, so several are needed, and joining them must
    // lose or add no blank and split no letter.
    EXPECT_EQ(got[0]["subject"].toString(),
              QString(40, QChar(0x3b1)) + QStringLiteral(" και ") + QString(40, QChar(0x3c9)));
    // In SMTP a line holding a lone dot ends the message. The sender therefore doubles a leading
    // dot and the receiver takes one away, so the text must come back with a single dot and with
    // the line after it.
    EXPECT_EQ(got[0]["body"].toString().trimmed(), QStringLiteral("Πρώτη\n.\nΤέλος"));
    const QJsonArray att = got[0]["attachments"].toArray();
    // Split at its line ends, the field gives two paths and an empty piece. Two attachments show
    // that the empty piece is not taken for a path, and the checks below that the order of the
    // lines is kept.
    ASSERT_EQ(att.size(), 2);
    EXPECT_EQ(att[0]["filename"].toString(), QStringLiteral("πρώτη.gam"));
    EXPECT_EQ(QByteArray::fromBase64(att[0]["data"].toString().toLatin1()), kGame);
    EXPECT_EQ(att[1]["filename"].toString(), QStringLiteral("δεύτερη.gam"));
    EXPECT_EQ(QByteArray::fromBase64(att[1]["data"].toString().toLatin1()), AllBytes());
}

TEST_F(MailWindowTest, RefusedRecipientIsReportedAndNothingIsLost) {
    SmtpSink sink({.refusedRecipients = {QStringLiteral("nobody@example.gr")}});
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    FillAll(sink.port(), WriteFile(QStringLiteral("g.gam"), kGame));
    // Replaces the good recipient from FillAll, and must come before the snapshot on the next
    // line.
    form->toField->setText(QStringLiteral("nobody@example.gr"));
    const QStringList fields = Fields();
    ASSERT_TRUE(send());
    EXPECT_TRUE(shown().contains(QStringLiteral("δεν δέχτηκε τον παραλήπτη \"nobody@example.gr\"")))
        << shown().toStdString();
    // The server's own reply code is passed on to the user along with the translated sentence.
    EXPECT_TRUE(shown().contains(QStringLiteral("550"))) << shown().toStdString();
    ExpectStillOpen(fields);
    EXPECT_TRUE(sink.messages().isEmpty());

    // The same window then sends to an address the server takes, to that
    // address alone.
    form->toField->setText(QStringLiteral("antipalos@example.gr"));
    ASSERT_TRUE(send());
    EXPECT_EQ(shown(), kSent);
    // The sink is the same one that refused the first attempt, so a count of one also shows that
    // the attempt left no message behind.
    ASSERT_EQ(sink.messages().size(), 1);
    EXPECT_EQ(sink.messages()[0]["rcpt_tos"].toArray(),
              QJsonArray{QStringLiteral("antipalos@example.gr")});
}

TEST_F(MailWindowTest, RefusedGreetingAndSenderAreReported) {
    SmtpSink sink({.refusedSenders = {QStringLiteral("kakos@example.gr")},
                   .refusedGreetings = {QStringLiteral("apagorevmeno")}});
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    struct Row {
        const char* sender;
        const char* greeting;
        QString shown;
    };
    // Each row spoils one stage and keeps the other value acceptable. The first is refused at the
    // greeting; the second gets past it and is refused at the sender.
    const Row rows[] = {
        {"paiktis@example.gr", "apagorevmeno",
         QStringLiteral("δεν δέχτηκε τον χαιρετισμό \"HELO apagorevmeno\"")},
        {"kakos@example.gr", "skaki-pc",
         QStringLiteral("δεν δέχτηκε τον αποστολέα \"kakos@example.gr\"")},
    };
    for (const Row& row : rows) {
        // Filling everything again undoes the previous row's change, since a failed sending leaves
        // its bad value in the field.
        FillAll(sink.port(), WriteFile(QStringLiteral("g.gam"), kGame));
        form->fromField->setText(QString::fromUtf8(row.sender));
        form->userNameField->setText(QString::fromUtf8(row.greeting));
        const QStringList fields = Fields();
        ASSERT_TRUE(send());
        EXPECT_TRUE(shown().contains(row.shown)) << shown().toStdString();
        // Only the first two digits are compared, so a reply such as 550 or 553 fits.
        EXPECT_TRUE(shown().contains(QStringLiteral("Απάντηση του εξυπηρετητή: 55")))
            << shown().toStdString();
        ExpectStillOpen(fields);
    }
    EXPECT_TRUE(sink.messages().isEmpty());
}

TEST_F(MailWindowTest, ClosedPortIsReported) {
    // Listening without naming a port lets the system pick a free one. Once the probe is closed
    // nobody listens there, so the connection is refused without any fixed port number in the
    // test.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    probe.close();
    FillAll(port, WriteFile(QStringLiteral("g.gam"), kGame));
    const QStringList fields = Fields();
    ASSERT_TRUE(send());
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Δεν ήταν δυνατή η σύνδεση")))
        << shown().toStdString();
    ExpectStillOpen(fields);
}

TEST_F(MailWindowTest, SilentServerIsGivenUpInTime) {
    QTcpServer silent; // the kernel accepts the connection; nobody ever answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    FillAll(silent.serverPort(), WriteFile(QStringLiteral("g.gam"), kGame));
    // Short limits keep the test quick: 1000 milliseconds to connect, then 2 seconds for an
    // answer. The connection succeeds, so it is the second limit that ends the sending, well
    // within the 15 seconds waited below.
    form->smtpClient->connectTimeoutMs = 1000;
    form->smtpClient->responseTimeoutS = 2;
    const QStringList fields = Fields();
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    // The click returns while the sending is still running, so the window stays responsive during
    // it. The test does not use send() here because it has to look at this state in between.
    EXPECT_TRUE(form->smtpClient->isBusy());
    EXPECT_FALSE(form->sendButton->isEnabled()); // no second sending meanwhile
    try {
        // Calling the client directly goes past the disabled button and shows that the client
        // itself also refuses a second sending. The running one must survive this, as the wait
        // below expects it to end by its own time limit.
        form->smtpClient->sendMail();
        ADD_FAILURE() << "a second sending started";
    } catch (const std::runtime_error& e) {
        // The wording matters: errorText translates this message only when it matches exactly.
        EXPECT_STREQ(e.what(), "Already connected");
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return !form->smtpClient->isBusy(); }, 15000));
    EXPECT_TRUE(shown().contains(QStringLiteral("δεν απάντησε έγκαιρα"))) << shown().toStdString();
    ExpectStillOpen(fields);
}

TEST_F(MailWindowTest, FileFieldOffersTheGameFileSavedLast) {
    const QString opened = WriteFile(QStringLiteral("ανοιχτό.gam"), kGame);
    // This file is never written. The window is only told the path, and the field must show it
    // whether or not the file exists.
    const QString saved = QDir(files.path()).filePath(QStringLiteral("σωσμένο.gam"));

    // A file chosen in the open dialog (which the program may have refused)
    // is not offered.
    {
        ModalScript script;
        // exec() blocks until the dialog closes, so the answer has to be registered before it is
        // called.
        script.On<QFileDialog>([&](QFileDialog* d) { ModalScript::ChooseFile(d, opened); });
        ASSERT_TRUE(openDialog.exec());
    }
    form->show();
    EXPECT_EQ(form->attachmentField->toPlainText(), QString());
    form->close();

    // A game saved is offered, the next time the window shows or at once.
    form->gameSaved(saved);
    form->show();
    EXPECT_EQ(form->attachmentField->toPlainText(), saved);
    const QString later = QDir(files.path()).filePath(QStringLiteral("μετά.gam"));
    form->gameSaved(later);
    EXPECT_EQ(form->attachmentField->toPlainText(), later);

    // "..." chooses through the main window's open dialog, and what the user
    // chose stays through a later save.
    {
        ModalScript script;
        script.On<QFileDialog>([&](QFileDialog* d) {
            EXPECT_EQ(d->labelText(QFileDialog::Accept), QStringLiteral("'Ανοιγμα"));
            ModalScript::ChooseFile(d, opened);
        });
        QTest::mouseClick(form->browseButton, Qt::LeftButton);
        // Without this check a click that opened no dialog would go unnoticed until the text is
        // compared.
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(form->attachmentField->toPlainText(), opened);
    form->gameSaved(saved);
    EXPECT_EQ(form->attachmentField->toPlainText(), opened);
    form->close();

    // A path the user wrote is kept.
    form->attachmentField->setPlainText(QStringLiteral("/home/paiktis/δική μου.gam"));
    form->gameSaved(saved);
    form->show();
    EXPECT_EQ(form->attachmentField->toPlainText(), QStringLiteral("/home/paiktis/δική μου.gam"));
}

TEST_F(MailWindowTest, WindowGoingAwayStopsARunningSending) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    FillAll(silent.serverPort(), WriteFile(QStringLiteral("g.gam"), kGame));
    QTest::mouseClick(form->sendButton, Qt::LeftButton);
    ASSERT_TRUE(form->smtpClient->isBusy());
    // Lets the event loop run for a moment so that the sending is well under way when the window
    // is deleted.
    QTest::qWait(100);
    delete form; // waits for the worker, which gives up at once
    // TearDown deletes the pointer too. Deleting null does nothing, so it must be cleared here to
    // avoid freeing the window twice.
    form = nullptr;
    QTest::qWait(50); // no late delivery to the deleted window
    EXPECT_NE(shown(), kSent);
}

TEST_F(MailWindowTest, DroppedConnectionIsReported) {
    // Greets, then hangs up as soon as the client speaks.
    QTcpServer rude;
    ASSERT_TRUE(rude.listen(QHostAddress::LocalHost));
    // This server lives in the test's own thread, so it answers only while send() runs the event
    // loop. The sockets it hands out are its children.
    QObject::connect(&rude, &QTcpServer::newConnection, [&rude] {
        QTcpSocket* s = rude.nextPendingConnection();
        s->write("220 rude.example.gr ESMTP\r\n");
        // Giving the socket as context ties the handler to its lifetime, so it cannot run after
        // the socket is gone.
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            s->readAll();
            s->disconnectFromHost();
        });
        // The socket is emitting this signal itself, so it may only be deleted later, from the
        // event loop.
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    });
    FillAll(rude.serverPort(), WriteFile(QStringLiteral("g.gam"), kGame));
    const QStringList fields = Fields();
    ASSERT_TRUE(send());
    EXPECT_TRUE(shown().contains(QStringLiteral("διακόπηκε"))) << shown().toStdString();
    ExpectStillOpen(fields);
}

// Input that would change what is said to the server, or that cannot be
// sent, is refused before any connection.
TEST_F(MailWindowTest, BadInputIsRefusedBeforeConnecting) {
    SmtpSink sink;
    ASSERT_TRUE(sink.started()) << sink.error().toStdString();
    const QString game = WriteFile(QStringLiteral("g.gam"), kGame);
    const QString missing = QDir(files.path()).filePath(QStringLiteral("δεν υπάρχει.gam"));
    struct Row {
        const char* name;
        // Run after FillAll, so that exactly one thing is wrong in each row. The functions capture
        // by reference and must not outlive this test.
        std::function<void()> spoil;
        QString shown; // a part of the message
    };
    const QString lineBreak = QStringLiteral("αλλαγή γραμμής");
    // A line break in the subject would start a new header line, here a Bcc, and one in an address
    // or name would start a new command. The bell character gets the same message as a line break.
    // In the attachment row the first path is good, and the missing second one alone stops the
    // whole sending.
    const std::vector<Row> rows = {
        {"subject",
         [&] { form->subjectField->setText(QStringLiteral("Θέμα\r\nBcc: x@example.gr")); },
         QStringLiteral("Το θέμα δεν επιτρέπεται")},
        {"recipient",
         [&] { form->toField->setText(QStringLiteral("a@example.gr>\r\nRCPT TO:<x@example.gr")); },
         lineBreak},
        {"sender", [&] { form->fromField->setText(QStringLiteral("a@example.gr\n")); }, lineBreak},
        {"server", [&] { form->serverField->setText(QStringLiteral("127.0.0.1\nX")); }, lineBreak},
        {"user name",
         [&] { form->userNameField->setText(QStringLiteral("pc\r\nMAIL FROM:<x@y.gr>")); },
         lineBreak},
        {"control character", [&] { form->subjectField->setText(QStringLiteral("a\x07")); },
         lineBreak},
        {"recipient not an address", [&] { form->toField->setText(QStringLiteral("antipalos")); },
         QStringLiteral("\"antipalos\" δεν είναι έγκυρη")},
        {"sender not an address",
         [&] { form->fromField->setText(QStringLiteral("a b@example.gr")); },
         QStringLiteral("δεν είναι έγκυρη")},
        {"server not a host name",
         [&] { form->serverField->setText(QStringLiteral("user@127.0.0.1/x")); },
         QStringLiteral("δεν είναι όνομα εξυπηρετητή")},
        {"missing attachment", [&] { form->attachmentField->setPlainText(game + u'\n' + missing); },
         QStringLiteral("Το αρχείο \"") + missing + QStringLiteral("\" δεν βρέθηκε.")},
        {"folder as attachment", [&] { form->attachmentField->setPlainText(files.path()); },
         QStringLiteral("δεν είναι αρχείο")},
        {"no greeting name", [&] { form->userNameField->clear(); },
         QStringLiteral("Χρειάζεται και το όνομα \"domain\" σας")},
    };
    for (const Row& row : rows) {
        FillAll(sink.port(), game);
        row.spoil();
        const QStringList fields = Fields();
        // Several rows expect the same text, so the previous message is emptied first; otherwise
        // it could make the next row pass.
        TestMessages()->dismiss();
        QTest::mouseClick(form->sendButton, Qt::LeftButton);
        EXPECT_FALSE(form->smtpClient->isBusy()) << row.name;
        EXPECT_TRUE(shown().contains(row.shown)) << row.name << ": " << shown().toStdString();
        EXPECT_TRUE(form->isVisible()) << row.name;
        // The bad value stays in its field as well, so that the user can correct it.
        EXPECT_EQ(Fields(), fields) << row.name;
    }
    // A connection made in spite of the refusal could reach the sink late, so it gets time to show
    // up before the lists are checked.
    QTest::qWait(200);
    EXPECT_TRUE(sink.greetings().isEmpty());
    EXPECT_TRUE(sink.messages().isEmpty());
}

} // namespace
