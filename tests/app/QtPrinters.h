#pragma once
// Readable test failures: GoogleTest prints Qt strings as text.

#include <QString>
#include <QStringList>

#include <ostream>

namespace skaki {}
using namespace skaki;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '{' << l.join(QStringLiteral(", ")).toStdString() << '}';
}
