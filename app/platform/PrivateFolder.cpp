// Folders of the user's own that no other user can write.
#include "app/platform/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace skaki {

namespace {

// A folder the user owns and nobody else may write: what is made inside it
// cannot be swapped or planted by another user.
bool OwnAndClosed(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

QString EnvironmentFolder(const char* variable, const char* underHome) {
    const QString set = qEnvironmentVariable(variable);
    // XDG folders must be absolute; a relative one counts as unset.
    if (!set.isEmpty() && QDir::isAbsolutePath(set)) return QDir::cleanPath(set);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) return {};
    return QDir::cleanPath(home + QLatin1Char('/') + QLatin1String(underHome));
}

// Makes the missing folders of a path under the user's home (~/.cache,
// ~/.local/state) as his alone.
void MakeParents(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) == 0 || errno != ENOENT) return;
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent == folder) return;
    MakeParents(parent);
    ::mkdir(path.constData(), 0700);
}

QString CacheFolder() {
    return EnvironmentFolder("XDG_CACHE_HOME", ".cache");
}

} // namespace

QString PrivateFolder(const QString& base, const QString& name) {
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) return {};
    struct stat st {};
    // The base may be a link (a home on another disk); where it leads counts.
    if (::stat(QFile::encodeName(base).constData(), &st) != 0 || !OwnAndClosed(st)) return {};
    const QString folder = QDir(base).filePath(name);
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return {};
    // Checked after it was made or found, without following a link: a folder
    // that is a link or another's is not the user's own.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    bool own = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    // His own folder with a looser mode is closed again.
    if (own && (st.st_mode & 077) != 0) own = ::fchmod(fd, 0700) == 0;
    ::close(fd);
    return own ? folder : QString();
}

QString PrivateRuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime)) {
        const QString folder = PrivateFolder(QDir::cleanPath(runtime), QStringLiteral("skaki"));
        if (!folder.isEmpty()) return folder;
    }
    const QString cache = CacheFolder();
    if (cache.isEmpty()) return {};
    MakeParents(cache);
    return PrivateFolder(cache, QStringLiteral("skaki-runtime"));
}

QString RuntimeFolderCandidates() {
    QStringList tried;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime)) tried << QDir(QDir::cleanPath(runtime)).filePath("skaki");
    const QString cache = CacheFolder();
    if (!cache.isEmpty()) tried << QDir(cache).filePath("skaki-runtime");
    return tried.join(QStringLiteral("\", \""));
}

QString PrivateStateFolder() {
    const QString state = EnvironmentFolder("XDG_STATE_HOME", ".local/state");
    if (state.isEmpty()) return {};
    MakeParents(state);
    return PrivateFolder(state, QStringLiteral("skaki"));
}

} // namespace skaki
