// Writing a file so that a failure leaves the old one as it was, and opening
// one for reading only if it is a regular file.
#include "app/platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace skaki {

namespace {

// What every temporary file of a save of NAME is called: NAME, this, and six
// letters. A save that was killed leaves one behind; the next save of the
// same name removes it.
const QString TemporaryMark = QStringLiteral(".skaki-");
constexpr int TemporaryLetters = 6;

bool Writable(const QString& path) {
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, std::size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        at += n;
        left -= n;
    }
    return true;
}

// A file system that cannot sync (EINVAL) has nothing to report.
bool Synced(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL;
}

void SyncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A link another user put into a folder that everybody may write and only
// owners may clean (/tmp): following it would write wherever he chose. The
// kernel's own rule for such links, which may be switched off.
bool ForeignLinkInSharedFolder(const QString& path, const struct stat& link) {
    struct stat folder {};
    if (::stat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &folder) != 0)
        return true;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return shared && link.st_uid != ::geteuid() && link.st_uid != folder.st_uid;
}

QString TemporaryName(const QString& target) {
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = target + TemporaryMark;
    for (int i = 0; i < TemporaryLetters; ++i)
        name += QLatin1Char(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    return name;
}

// A new file beside the target, written, synced and renamed over it: the
// target is the old file or the new one, whatever happens meanwhile.
bool WriteReplacing(const QString& target, const QByteArray& bytes, QString& reason) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    const QByteArray targetPath = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(targetPath.constData(), &old) == 0;
    // A file the user may not write is not replaced behind his back.
    if (exists && !Writable(target)) {
        reason = WriteFailureText(EACCES);
        return false;
    }
    RemoveStaleTemporaries(folder, info.fileName());
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(TemporaryName(target));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        reason = WriteFailureText(errno);
        return false;
    }
    ::flock(fd, LOCK_EX);
    const auto fail = [&] {
        reason = WriteFailureText(errno);
        ::unlink(temporary.constData());
        ::close(fd);
        return false;
    };
    // The new file keeps the old one's permissions.
    if (exists && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 0777) != 0) return fail();
    if (!WriteAll(fd, bytes) || !Synced(fd)) return fail();
    if (::rename(temporary.constData(), targetPath.constData()) != 0) return fail();
    ::close(fd);
    SyncFolder(folder);
    return true;
}

} // namespace

// Temporary files of earlier saves of this name that nobody writes any more:
// a save holds its temporary file under a lock until it is renamed.
void RemoveStaleTemporaries(const QString& folder, const QString& name) {
    const QString start = name + TemporaryMark;
    const QDir dir(folder);
    const QStringList entries =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!entry.startsWith(start) || entry.size() != start.size() + TemporaryLetters) continue;
        const QByteArray path = QFile::encodeName(dir.filePath(entry));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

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

QString LinkTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) return {};
    const QString resolved = info.canonicalFilePath();
    // A link that leads nowhere yet: the file it would make.
    return resolved.isEmpty() ? info.symLinkTarget() : resolved;
}

bool WriteWhole(const QString& path, const QByteArray& bytes, QString& reason) {
    QString target = path;
    struct stat link {};
    if (::lstat(QFile::encodeName(path).constData(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (ForeignLinkInSharedFolder(path, link)) {
            reason = QStringLiteral("Το \"%1\" είναι σύνδεσμος άλλου χρήστη σε κοινόχρηστο "
                                    "φάκελο και δεν ακολουθείται.")
                         .arg(QFileInfo(path).fileName());
            return false;
        }
        target = LinkTarget(path);
    }
    const QFileInfo info(target);
    if (info.isFile() && !Writable(info.absolutePath()) && Writable(target))
        return WriteInPlace(target, bytes, reason);
    return WriteReplacing(target, bytes, reason);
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
