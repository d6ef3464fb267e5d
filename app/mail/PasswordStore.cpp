/*
 * Reads, writes and deletes passwords through QtKeychain jobs that run asynchronously: a call
 * returns once its job is started, and only read() reports an outcome. The jobs have the insecure
 * fallback off, so where no keyring answers they fail instead of keeping the password in plain
 * form.
 */
#include "app/mail/PasswordStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <qt6keychain/keychain.h>

namespace skaki {

namespace {

const QString kSecretService = QStringLiteral("org.freedesktop.secrets");

} // namespace

PasswordStore::PasswordStore(const QString& service, QObject* parent)
    : QObject(parent), m_service(service) {}

bool PasswordStore::available() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    QDBusConnectionInterface* names = bus.interface();
    if (names->isServiceRegistered(kSecretService).value()) return true;
    // A keyring that is not running yet still counts when the bus can start it on demand, so the
    // activatable names are asked as well.
    const QDBusReply<QStringList> activatable = names->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(kSecretService);
}

void PasswordStore::read(const QString& key, std::function<void(const QString&)> done) {
    auto* job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    // A failed job and a missing entry both reach done as an empty text.
    connect(job, &QKeychain::Job::finished, this, [job, done = std::move(done)] {
        done(job->error() == QKeychain::NoError ? job->textData() : QString());
    });
    job->start();
}

void PasswordStore::write(const QString& key, const QString& password) {
    auto* job = new QKeychain::WritePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(password);
    job->start();
}

void PasswordStore::remove(const QString& key) {
    auto* job = new QKeychain::DeletePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
}

} // namespace skaki
