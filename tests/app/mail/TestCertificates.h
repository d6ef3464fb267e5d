#pragma once
// Certificates made by tools/make-test-certs.sh: a CA the tests trust
// ("ca.pem"), servers signed by it ("server", "othername") or by another CA
// ("stranger"). Under ctest the mail_certificates_setup test makes them once
// for the whole run into SKAKI_TEST_CERT_DIR; a test program started by hand
// without fresh ones there makes its own for its run.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace skaki {}
using namespace skaki;

inline const QString& CertificateDir() {
    static const QString path = [] {
        const QString shared = QStringLiteral(SKAKI_TEST_CERT_DIR);
        // They are valid for two days; anything older than one is made anew.
        const QFileInfo ca(QDir(shared).filePath(QStringLiteral("ca.pem")));
        if (ca.exists() && ca.lastModified().secsTo(QDateTime::currentDateTime()) < 24 * 3600)
            return shared;
        static QTemporaryDir own;
        const bool made =
            QProcess::execute(QStringLiteral(SKAKI_MAKE_TEST_CERTS), {own.path()}) == 0;
        return made ? own.path() : QString();
    }();
    return path;
}

// The path of one of them, "ca.pem" or a base name such as "server".
inline QString Cert(const char* name) {
    return QDir(CertificateDir()).filePath(QString::fromLatin1(name));
}
