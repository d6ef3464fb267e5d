#include "SingleInstance.h"

#include "Application.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString RuntimeFilePath(const QString& fileName) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir(dir).filePath(fileName);
}

} // namespace

SingleInstance::SingleInstance(const QString& fileName)
    : m_path(RuntimeFilePath(fileName)), m_lock(m_path) {
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::isOnlyCopy() {
    return m_lock.isLocked() || m_lock.tryLock(0);
}

void SingleInstance::showAlreadyRunning() {
    Application::showBox(QMessageBox::Information, QStringLiteral("Το πρόγραμμα τρέχει ήδη"),
                         QStringLiteral("Το σκάκι βρίσκεται ήδη σε λειτουργία."));
}
