#pragma once
// Folders of the user's own that no other user can write: where the
// program keeps its lock, its hand-off socket and the copies it makes of a
// game file before writing over it.
#include <QString>

namespace skaki {

// base/name, made (mode 0700) or found as a folder of the user's own that
// only he may enter; empty when base is not his alone or the folder cannot
// be had.
QString PrivateFolder(const QString& base, const QString& name);

// For the lock and the socket: "skaki" in $XDG_RUNTIME_DIR, or
// "skaki-runtime" in the user's cache folder; empty when neither is private.
QString PrivateRuntimeFolder();
// The folders that were tried, for the message when neither would do.
QString RuntimeFolderCandidates();

// For what must outlive a crash: "skaki" in $XDG_STATE_HOME (~/.local/state).
QString PrivateStateFolder();

} // namespace skaki
