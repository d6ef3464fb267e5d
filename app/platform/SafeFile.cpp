// Writing a file so that a failure leaves the old one as it was, and opening
// one for reading only if it is a regular file.
#include "app/platform/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace skaki {

namespace {

// Why a write failed, for the user; empty when the system gave no reason.
QString WriteFailureText(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Δεν υπάρχει αρκετός χώρος στον δίσκο.");
    case EFBIG:
        return QStringLiteral("Το αρχείο ξεπερνά το μέγεθος που επιτρέπεται.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Δεν έχετε δικαίωμα εγγραφής σε αυτό το αρχείο ή τον φάκελό του.");
    case EROFS:
        return QStringLiteral("Ο δίσκος δέχεται μόνο ανάγνωση.");
    case EIO:
        return QStringLiteral("Σφάλμα εισόδου/εξόδου στον δίσκο.");
    default:
        return {};
    }
}

// Files up to this size are kept in memory while they are written over in
// place, to be put back if the write fails.
constexpr qint64 KeptForRestore = 1 << 20;

bool Writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

} // namespace

// For a file the user may write in a folder he may not: there is no room for
// a temporary file beside it, so it is written over in place, without being
// emptied first, and put back as it was if the write fails.
bool WriteInPlace(const QString& path, const QByteArray& bytes, QString& reason) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        reason = WriteFailureText(errno);
        return false;
    }
    const QByteArray old = file.size() <= KeptForRestore ? file.readAll() : QByteArray();
    const auto fail = [&](int error) {
        reason = WriteFailureText(error);
        // Only the bytes written over need to go back; that takes no room.
        if (file.seek(0)) file.write(old);
        ::fsync(file.handle());
        return false;
    };
    errno = 0;
    if (!file.seek(0) || file.write(bytes) != bytes.size()) return fail(errno);
    if (::fsync(file.handle()) != 0 && errno != EINVAL) return fail(errno);
    errno = 0;
    if (!file.resize(bytes.size())) return fail(errno);
    return true;
}

// Writes the file whole, or leaves the old one as it was and gives the reason.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString& reason) {
    const QFileInfo target(path);
    if (target.isFile() && !Writable(target.absolutePath()) && Writable(path))
        return WriteInPlace(path, bytes, reason);
    QSaveFile file(path);
    // Unbuffered and synced before the commit: a full disk must fail here,
    // not in the flush inside commit(), which Qt reports as done anyway.
    const auto fail = [&](int error) {
        reason = WriteFailureText(error);
        file.cancelWriting();
        return false;
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return fail(errno);
    errno = 0;
    if (file.write(bytes) != bytes.size()) return fail(errno);
    // A file system that cannot sync (EINVAL) has nothing to report here.
    if (::fsync(file.handle()) != 0 && errno != EINVAL) return fail(errno);
    errno = 0;
    if (!file.commit()) return fail(errno);
    return true;
}

// Opens the file for reading, without waiting, only if it is still a regular
// file once open: it may have been swapped for a FIFO since it was checked.
bool OpenRegularFile(QFile& file, const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace skaki
