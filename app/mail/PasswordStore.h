#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace skaki {

// The mail password in the desktop's keyring, over the Secret Service; it is
// never written to a file, and nothing is stored where no keyring answers.
class PasswordStore : public QObject {
    Q_OBJECT
public:
    explicit PasswordStore(const QString& service, QObject* parent = nullptr);

    // Whether a Secret Service runs, or can be started, on the session bus.
    static bool available();

    // done receives the stored password, or an empty text when there is none.
    void read(const QString& key, std::function<void(const QString&)> done);
    void write(const QString& key, const QString& password);
    void remove(const QString& key);

private:
    QString m_service;
};

} // namespace skaki
