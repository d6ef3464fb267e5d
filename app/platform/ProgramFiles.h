#pragma once
// Where the program finds the files it carries beside itself (sound files,
// the Help pages): next to the executable in a build tree, or in
// <prefix>/share/skaki when installed.

#include <QString>

namespace skaki {

// The folder that holds the program's files.
QString programDataDir();

// programDataDir() followed by "/" and the relative name.
QString programDataPath(const QString& relative);

} // namespace skaki
