#pragma once
// What the e-mail window's tests share: a window with the main window's file
// dialogs, a message window to read, and files to attach.
#include "app/mail/SmtpClient.h"
#include "app/widgets/Button3D.h"
#include "app/windows/GameFileDialog.h"
#include "app/windows/MailWindow.h"
#include "app/windows/MessageWindow.h"
#include "tests/app/mail/TestMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace skaki {}
using namespace skaki;

inline const QString kSent = QStringLiteral("Το μήνυμα στάλθηκε !");

// A game file as the program writes it, and one with every byte value.
inline const QByteArray kGame = "rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR";
inline QByteArray AllBytes() {
    QByteArray b;
    for (int i = 0; i < 256; ++i)
        b.append(char(i));
    return b;
}

class MailWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestMessages()->dismiss();
        // Each test starts with nothing remembered (in the test's own
        // configuration folder).
        QSettings(QCoreApplication::applicationName(), QStringLiteral("mail")).clear();
        form = new MailWindow(&openDialog, ShowTestMessage);
        form->show();
    }
    void TearDown() override {
        delete form;
        TestMessages()->dismiss();
    }

    QString WriteFile(const QString& name, const QByteArray& data) {
        const QString path = QDir(files.path()).filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }

    // Every field filled with a sending that a server accepts.
    void FillAll(int port, const QString& attachments) {
        form->toField->setText(QStringLiteral("antipalos@example.gr"));
        form->fromField->setText(QStringLiteral("paiktis@example.gr"));
        form->subjectField->setText(QStringLiteral("Η κίνησή μου: E2-E4"));
        form->messageField->setPlainText(QStringLiteral("Γεια σου!\nΣειρά σου να παίξεις."));
        form->attachmentField->setPlainText(attachments);
        form->serverField->setText(QStringLiteral("127.0.0.1"));
        form->userNameField->setText(QStringLiteral("skaki-pc"));
        form->portField->setText(QString::number(port));
    }

    // Clicks "Αποστολή" and waits until the sending, if one started, ends.
    bool send(int timeoutMs = 20000) {
        QTest::mouseClick(form->sendButton, Qt::LeftButton);
        return QTest::qWaitFor([this] { return !form->smtpClient->isBusy(); }, timeoutMs);
    }

    QString shown() const { return TestMessages()->messageText->toPlainText(); }

    QStringList Fields() const {
        return {form->toField->text(),
                form->fromField->text(),
                form->subjectField->text(),
                form->messageField->toPlainText(),
                form->attachmentField->toPlainText(),
                form->serverField->text(),
                form->userNameField->text()};
    }

    // A failed sending leaves the window open, usable, with every field.
    void ExpectStillOpen(const QStringList& fieldsBefore) {
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->sendButton->isEnabled());
        EXPECT_TRUE(form->toField->isEnabled());
        EXPECT_EQ(Fields(), fieldsBefore);
        EXPECT_NE(shown(), kSent);
    }

    QTemporaryDir files;
    GameFileDialog openDialog{GameFileDialog::Open};
    MailWindow* form = nullptr;
};
