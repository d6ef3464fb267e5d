#include "app/platform/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace skaki {

QString programDataDir() {
    const QString beside = QCoreApplication::applicationDirPath();
    const QString installed = QDir::cleanPath(beside + "/../share/skaki");
    // The Help folder marks the data folder; the build tree wins, so a build
    // next to an installed copy uses its own files.
    if (QFileInfo(beside + "/Help").isDir() || !QFileInfo(installed).isDir()) return beside;
    return installed;
}

QString programDataPath(const QString& relative) {
    return programDataDir() + "/" + relative;
}

} // namespace skaki
