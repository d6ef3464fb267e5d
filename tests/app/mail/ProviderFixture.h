#pragma once
// The e-mail window set up for a provider on 127.0.0.1: encrypted, with a
// login, its certificate signed by the test CA.
#include "tests/app/mail/MailWindowFixture.h"
#include "tests/app/mail/SmtpSink.h"
#include "tests/app/mail/TestCertificates.h"

#include <QComboBox>

namespace skaki {}
using namespace skaki;

inline const QString kLogin = QStringLiteral("paiktis");
inline const QString kPassword = QStringLiteral("Kryf0s-Kodikos!7");

inline SmtpSink::Options Provider(const char* security, const char* cert = "server") {
    SmtpSink::Options o;
    o.security = QString::fromLatin1(security);
    o.certFile = Cert(cert) + QStringLiteral(".pem");
    o.keyFile = Cert(cert) + QStringLiteral(".key");
    o.login = kLogin + u':' + kPassword;
    return o;
}

class ProviderTest : public MailWindowTest {
protected:
    void SetUp() override {
        MailWindowTest::SetUp();
        ASSERT_FALSE(CertificateDir().isEmpty()) << "the test certificates were not made";
        form->smtpClient->caFile = Cert("ca.pem");
    }

    // Every field for a provider on 127.0.0.1 with the given security.
    void FillForProvider(int port, int security) {
        FillAll(port, WriteFile(QStringLiteral("Παρτίδα.gam"), AllBytes()));
        form->securityBox->setCurrentIndex(security);
        form->portField->setText(QString::number(port));
        form->loginField->setText(kLogin);
        form->passwordField->setText(kPassword);
    }

    QStringList AllFields() const {
        return Fields() << form->portField->text() << form->securityBox->currentText()
                        << form->loginField->text() << form->passwordField->text();
    }
};
