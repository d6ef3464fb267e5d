/*
 * Guards against a second start with a non-blocking exclusive flock on a file in the user's
 * runtime folder. The constructor works out the path, isOnlyCopy() lets take() open and lock the
 * file, and the locked descriptor stays in m_fd until the destructor closes it. A lock that cannot
 * be taken does not stop the program: isOnlyCopy() then returns true and leaves a sentence in
 * m_problem, so showProblem() has something to show only after that call.
 */
#include "app/platform/SingleInstance.h"

#include "app/platform/Application.h"
#include "app/platform/PrivateFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace skaki {

SingleInstance::SingleInstance(const QString& fileName) {
    const QString folder = PrivateRuntimeFolder();
    if (!folder.isEmpty()) m_path = QDir(folder).filePath(fileName);
}

SingleInstance::~SingleInstance() {
    // Closing the descriptor drops the flock. The file itself stays on disk for the next start to
    // lock.
    if (m_fd >= 0) ::close(m_fd);
}

// Opened without following a link and without waiting (a FIFO would wait
// for a writer); what is there and is no regular file is damage in a folder
// only the user writes, and is removed before one more try.
SingleInstance::Taken SingleInstance::take(int& error) {
    const QByteArray path = QFile::encodeName(m_path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // O_CLOEXEC matters for the lock too: a descriptor inherited by a started program would
        // keep the flock held after this process had ended.
        const int fd =
            ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                // Saved before close(), which may change errno.
                error = errno;
                ::close(fd);
                return error == EWOULDBLOCK ? Taken::HeldByRunningCopy : Taken::Failed;
            }
            // The holder's process id, for people and tests; the lock is the flock.
            const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
            // Emptied only once the lock is held, so a second start cannot wipe the holder's id. A
            // failed write is ignored.
            [[maybe_unused]] const bool noted =
                ::ftruncate(fd, 0) == 0 &&
                ::write(fd, pid.constData(), std::size_t(pid.size())) > 0;
            m_fd = fd;
            return Taken::Yes;
        }
        // When the open succeeded but the thing is no regular file, errno says nothing useful, so
        // EINVAL stands in.
        error = fd >= 0 ? EINVAL : errno;
        if (fd >= 0) ::close(fd);
        // A read-only or full file system would fail again, so nothing is removed.
        if (error == EROFS || error == ENOSPC || error == EDQUOT) return Taken::Failed;
        // unlink() does not remove a folder, hence rmdir(), which takes only an empty one. A
        // folder with contents stays, and the second try fails as well.
        if (::unlink(path.constData()) != 0 && errno != ENOENT) ::rmdir(path.constData());
    }
    return Taken::Failed;
}

bool SingleInstance::isOnlyCopy() {
    m_problem.clear();
    // A second open in the same process would conflict with our own flock and look like another
    // running copy.
    if (m_fd >= 0) return true;
    if (m_path.isEmpty()) {
        m_problem = QStringLiteral("Δεν βρέθηκε φάκελος που να ανήκει μόνο σε εσάς για το "
                                   "αρχείο κλειδώματος (\"%1\").")
                        .arg(RuntimeFolderCandidates());
        return true;
    }
    int error = 0;
    switch (take(error)) {
    case Taken::Yes:
        return true;
    case Taken::HeldByRunningCopy:
        return false;
    case Taken::Failed:
        break;
    }
    const bool denied = error == EACCES || error == EPERM || error == EROFS;
    m_problem = denied
                    ? QStringLiteral("Το αρχείο κλειδώματος \"%1\" δεν ήταν δυνατό να γραφτεί: δεν "
                                     "έχετε δικαίωμα εγγραφής στον φάκελο \"%2\".")
                          .arg(m_path, QFileInfo(m_path).absolutePath())
                    : QStringLiteral("Το αρχείο κλειδώματος \"%1\" δεν ήταν δυνατό να "
                                     "δημιουργηθεί.")
                          .arg(m_path);
    return true;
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
