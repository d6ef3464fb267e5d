#pragma once
// Writing a file so that a failure leaves the old one as it was, and opening
// one for reading only if it is a regular file.
#include <QString>
#include <QStringList>

class QByteArray;
class QFile;

namespace skaki {

// Writes the file whole, or leaves the old one as it was and gives the reason
// (a Greek sentence, empty when the system gave none). A name that is a link
// is written where it leads, except for another user's link in a shared
// folder such as /tmp, which is refused.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString& reason);

// For a file the user may write in a folder he may not: a copy of the old
// file is kept in the user's state folder first, then the file is written
// over in place, and put back as it was if the write fails. Without room for
// the copy the save is refused, naming a folder that takes it.
bool WriteInPlace(const QString& path, const QByteArray& bytes, QString& reason);

// Puts back the old file of every save in place that was cut off (the
// program killed while writing), from the copy kept for it; one Greek
// sentence for each file put back or that could not be.
QStringList RecoverInterruptedSaves();

// Where a name that is a link leads, or empty when it is not a link.
QString LinkTarget(const QString& path);

// Removes the temporary files that killed saves of NAME in FOLDER left
// behind; one that a save still writes stays.
void RemoveStaleTemporaries(const QString& folder, const QString& name);

// Why a write failed, for the user; empty when the system gave no reason.
QString WriteFailureText(int error);

// Opens the file for reading, without waiting, only if it is still a regular
// file once open.
bool OpenRegularFile(QFile& file, const QString& path);

} // namespace skaki
