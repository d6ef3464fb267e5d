// Saves over a file in a folder the user may not write: there is no room for
// a temporary file beside it, so the old file is first kept whole in the
// user's state folder. A save that fails puts it back at once; one that was
// cut off (the program killed) is put back at the next start.
#include "app/platform/PrivateFolder.h"
#include "app/platform/SafeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace skaki {

namespace {

// Larger files are not written over in place: their copy would cost as much
// room again in the user's home.
constexpr qint64 LargestKept = 64 << 20;

const QByteArray RecordHeader = "skaki in-place save 1\n";

QByteArray Digest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The copy kept while PATH is written over, one per file.
QString RecordPath(const QString& folder, const QString& path) {
    return QDir(folder).filePath(QStringLiteral("save-") +
                                 QString::fromLatin1(Digest(path.toUtf8()).left(16)) +
                                 QStringLiteral(".kept"));
}

// The old file and what was to replace it: the file's path, its old bytes,
// and the length and digest of the new ones.
struct Record {
    QString path;
    QByteArray old;
    qint64 newSize = 0;
    QByteArray newDigest;
};

QByteArray Encode(const Record& r) {
    const QByteArray path = r.path.toUtf8();
    return RecordHeader + QByteArray::number(path.size()) + ' ' + QByteArray::number(r.old.size()) +
           ' ' + QByteArray::number(r.newSize) + ' ' + r.newDigest + '\n' + path + r.old;
}

bool Decode(const QByteArray& bytes, Record& r) {
    if (!bytes.startsWith(RecordHeader)) return false;
    const qsizetype end = bytes.indexOf('\n', RecordHeader.size());
    if (end < 0) return false;
    const QList<QByteArray> fields =
        bytes.mid(RecordHeader.size(), end - RecordHeader.size()).split(' ');
    if (fields.size() != 4) return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    const qint64 pathSize = fields[0].toLongLong(&ok1);
    const qint64 oldSize = fields[1].toLongLong(&ok2);
    r.newSize = fields[2].toLongLong(&ok3);
    if (!ok1 || !ok2 || !ok3 || pathSize <= 0 || oldSize < 0 || r.newSize < 0) return false;
    if (bytes.size() - end - 1 != pathSize + oldSize) return false;
    r.newDigest = fields[3];
    r.path = QString::fromUtf8(bytes.mid(end + 1, pathSize));
    r.old = bytes.mid(end + 1 + pathSize);
    return QDir::isAbsolutePath(r.path);
}

bool ReadAll(int fd, qint64 size, QByteArray& bytes) {
    bytes.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, bytes.data() + done, std::size_t(size - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    bytes.truncate(done);
    return done == size;
}

// Writes the bytes over the file from its start and cuts it to their length.
bool WriteOver(int fd, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd, bytes.constData() + done, std::size_t(bytes.size() - done), done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += n;
    }
    if (::ftruncate(fd, bytes.size()) != 0) return false;
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// A folder where a save surely goes: the user's documents, or his home.
QString FolderThatTakesSaves() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && ::access(QFile::encodeName(documents).constData(), W_OK) == 0)
        return documents;
    return QDir::homePath();
}

QString NoCopyText() {
    return QStringLiteral("Ο φάκελος του αρχείου δεν δέχεται νέα αρχεία, και δεν ήταν δυνατό "
                          "να φυλαχτεί αντίγραφο του παλιού αρχείου πριν γραφτεί από πάνω. "
                          "Σώστε το παιχνίδι στον φάκελο \"%1\".")
        .arg(FolderThatTakesSaves());
}

// Whether the file is what a save in place leaves when cut off: the new
// bytes written over the start of the old ones. The new bytes themselves are
// not kept, so their length tells: anything else was changed since, by
// someone else, and is left as it is.
bool CutOff(const QByteArray& now, const Record& r) {
    const qint64 oldSize = r.old.size();
    if (now.size() < oldSize || now.size() > std::max(oldSize, r.newSize)) return false;
    if (r.newSize < oldSize) return now.mid(r.newSize) == r.old.mid(r.newSize);
    return true;
}

int OpenForWriting(const QString& path, struct stat& st) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

} // namespace

bool WriteInPlace(const QString& path, const QByteArray& bytes, QString& reason) {
    struct stat st {};
    const int fd = OpenForWriting(path, st);
    if (fd < 0) {
        reason = WriteFailureText(errno);
        return false;
    }
    Record record{QFileInfo(path).absoluteFilePath(), {}, bytes.size(), Digest(bytes)};
    const QString folder = PrivateStateFolder();
    QString ignored;
    const QString kept = folder.isEmpty() ? QString() : RecordPath(folder, record.path);
    if (kept.isEmpty() || st.st_size > LargestKept || !ReadAll(fd, st.st_size, record.old) ||
        !WriteWhole(kept, Encode(record), ignored)) {
        ::close(fd);
        reason = NoCopyText();
        return false;
    }
    if (!WriteOver(fd, bytes)) {
        reason = WriteFailureText(errno);
        // The old bytes take no more room than the file had; the kept copy
        // stays if even they cannot go back, for the next start.
        if (WriteOver(fd, record.old)) QFile::remove(kept);
        ::close(fd);
        return false;
    }
    ::close(fd);
    QFile::remove(kept);
    return true;
}

QStringList RecoverInterruptedSaves() {
    QStringList said;
    const QString folder = PrivateStateFolder();
    if (folder.isEmpty()) return said;
    const QDir dir(folder);
    // What a killed save of a kept copy left.
    for (const QString& name : dir.entryList({QStringLiteral("save-*.kept.*")}, QDir::Files))
        RemoveStaleTemporaries(folder, name.left(name.indexOf(QLatin1String(".kept.")) + 5));
    for (const QString& name : dir.entryList({QStringLiteral("save-*.kept")}, QDir::Files)) {
        const QString kept = dir.filePath(name);
        QFile file;
        Record r;
        if (!OpenRegularFile(file, kept) || file.size() > 2 * LargestKept ||
            !Decode(file.readAll(), r)) {
            QFile::remove(kept);
            continue;
        }
        file.close();
        struct stat st {};
        const int fd = OpenForWriting(r.path, st);
        QByteArray now;
        if (fd < 0 || st.st_size > LargestKept || !ReadAll(fd, st.st_size, now)) {
            // Gone, or no longer a file to write: nothing to put back.
            if (fd >= 0) ::close(fd);
            QFile::remove(kept);
            continue;
        }
        const bool whole = now == r.old || (now.size() == r.newSize && Digest(now) == r.newDigest);
        if (!whole && CutOff(now, r)) {
            if (!WriteOver(fd, r.old)) {
                said << QStringLiteral("Η αποθήκευση στο αρχείο \"%1\" διακόπηκε πριν "
                                       "τελειώσει, και το αρχείο δεν ήταν δυνατό να πάρει πίσω "
                                       "το παιχνίδι που είχε πριν. Θα ξαναδοκιμαστεί στην "
                                       "επόμενη εκκίνηση.")
                            .arg(r.path);
                ::close(fd);
                continue;
            }
            said << QStringLiteral("Η αποθήκευση στο αρχείο \"%1\" διακόπηκε πριν τελειώσει. "
                                   "Το αρχείο πήρε πίσω το παιχνίδι που είχε πριν.")
                        .arg(r.path);
        }
        ::close(fd);
        QFile::remove(kept);
    }
    return said;
}

} // namespace skaki
