#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace skaki {}
using namespace skaki;

// A desktop keyring of the test's own: a private session bus and a Secret
// Service on it (gnome-keyring), with home, data and configuration folders
// of a temporary directory, so that the user's own keyring and settings are
// never reached. start() sets the environment; call it before anything
// touches D-Bus or QSettings.
class PrivateKeyring {
public:
    PrivateKeyring() = default;
    ~PrivateKeyring();
    PrivateKeyring(const PrivateKeyring&) = delete;
    PrivateKeyring& operator=(const PrivateKeyring&) = delete;

    bool start();
    // Once a QCoreApplication runs: whether the Secret Service answers.
    bool waitUntilReady();
    QString error() const { return m_error; }

private:
    QTemporaryDir m_dir;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_error;
};
