#pragma once
// Certificates made once for each run of a mail test program by
// tools/make-test-certs.sh: a CA the tests trust ("ca.pem"), servers signed
// by it ("server", "othername") or by another CA ("stranger").
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace skaki {}
using namespace skaki;

inline const QString& CertificateDir() {
    static QTemporaryDir dir;
    static const bool made =
        QProcess::execute(QStringLiteral(SKAKI_MAKE_TEST_CERTS), {dir.path()}) == 0;
    static const QString path = made ? dir.path() : QString();
    return path;
}

// The path of one of them, "ca.pem" or a base name such as "server".
inline QString Cert(const char* name) {
    return QDir(CertificateDir()).filePath(QString::fromLatin1(name));
}
