#include "app/platform/SingleInstance.h"

#include "app/platform/Application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace skaki {

namespace {

QString RuntimeFilePath(const QString& fileName) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir(dir).filePath(fileName);
}

enum class Holder { None, RunningCopy, Unknown };

// A running copy keeps its lock file open under an exclusive flock (QLockFile
// does so on Unix); a file nobody holds that way is left over, whatever it
// holds. fd receives the file, kept open and locked when no one else holds it.
Holder LockHolder(const QString& path, int& fd) {
    fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == EACCES ? Holder::None : Holder::Unknown;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Holder::None;
    const int error = errno;
    ::close(fd);
    fd = -1;
    return error == EWOULDBLOCK ? Holder::RunningCopy : Holder::Unknown;
}

} // namespace

SingleInstance::SingleInstance(const QString& fileName)
    : m_path(RuntimeFilePath(fileName)), m_lock(m_path) {
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isOnlyCopy() {
    m_problem.clear();
    if (m_lock.isLocked() || m_lock.tryLock(0)) return true;
    bool permitted = m_lock.error() != QLockFile::PermissionError;
    if (m_lock.error() == QLockFile::LockFailedError) {
        // Qt takes over a lock whose process has gone, and holds any other
        // for live; only a copy that holds the file is.
        switch (takeOverUnheldLock()) {
        case TakeOver::Taken:
            return true;
        case TakeOver::HeldByRunningCopy:
            return false;
        case TakeOver::NotPermitted:
            permitted = false;
            break;
        case TakeOver::Failed:
            if (m_lock.error() == QLockFile::LockFailedError) return false;
            permitted = m_lock.error() != QLockFile::PermissionError;
            break;
        }
    }
    m_problem = permitted
                    ? QStringLiteral("Το αρχείο κλειδώματος \"%1\" δεν ήταν δυνατό να "
                                     "δημιουργηθεί.")
                          .arg(m_path)
                    : QStringLiteral("Το αρχείο κλειδώματος \"%1\" δεν ήταν δυνατό να γραφτεί: δεν "
                                     "έχετε δικαίωμα εγγραφής στον φάκελο \"%2\".")
                          .arg(m_path, QFileInfo(m_path).absolutePath());
    return true;
}

SingleInstance::TakeOver SingleInstance::takeOverUnheldLock() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = -1;
        const Holder holder = LockHolder(m_path, fd);
        if (holder == Holder::RunningCopy) return TakeOver::HeldByRunningCopy;
        if (holder == Holder::Unknown) {
            // Gone meanwhile, or a file system without flock: one more try.
            if (m_lock.tryLock(0)) return TakeOver::Taken;
            continue;
        }
        if (attempt == 0) {
            // A copy starting this very moment creates the file a moment
            // before it locks it: look again before taking it over.
            if (fd >= 0) ::close(fd);
            QThread::msleep(100);
            continue;
        }
        // Removed only while it is still the file just found unheld, and
        // under its flock, so that another start cannot take it meanwhile.
        const QByteArray path = QFile::encodeName(m_path);
        struct stat held {
        }, now{};
        const bool same =
            fd < 0 || (::fstat(fd, &held) == 0 && ::stat(path.constData(), &now) == 0 &&
                       held.st_dev == now.st_dev && held.st_ino == now.st_ino);
        const bool removed = !same || ::unlink(path.constData()) == 0 || errno == ENOENT;
        const bool denied = !removed && (errno == EACCES || errno == EPERM || errno == EROFS);
        const bool taken = m_lock.tryLock(0);
        if (fd >= 0) ::close(fd);
        if (taken) return TakeOver::Taken;
        return denied ? TakeOver::NotPermitted : TakeOver::Failed;
    }
    return TakeOver::Failed;
}

void SingleInstance::showAlreadyRunning() {
    Application::showBox(QMessageBox::Information, QStringLiteral("Το πρόγραμμα τρέχει ήδη"),
                         QStringLiteral("Το σκάκι βρίσκεται ήδη σε λειτουργία."));
}

void SingleInstance::showProblem() const {
    if (m_problem.isEmpty()) return;
    Application::showBox(QMessageBox::Warning, QStringLiteral("Σκάκι"),
                         m_problem + QStringLiteral("\nΤο πρόγραμμα ξεκινά χωρίς να ελέγξει αν "
                                                    "τρέχει ήδη."));
}

} // namespace skaki
