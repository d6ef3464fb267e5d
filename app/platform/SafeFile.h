#pragma once
// Writing a file so that a failure leaves the old one as it was, and opening
// one for reading only if it is a regular file.
#include <QString>

class QByteArray;
class QFile;

namespace skaki {

// Writes the file whole, or leaves the old one as it was and gives the reason
// (a Greek sentence, empty when the system gave none).
bool WriteWhole(const QString& path, const QByteArray& bytes, QString& reason);

// For a file the user may write in a folder he may not: written over in
// place, and put back as it was if the write fails.
bool WriteInPlace(const QString& path, const QByteArray& bytes, QString& reason);

// Opens the file for reading, without waiting, only if it is still a regular
// file once open.
bool OpenRegularFile(QFile& file, const QString& path);

} // namespace skaki
