#include "app/windows/ProgramSettings.h"

#include "app/windows/MainWindow.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>

namespace skaki {

namespace {

// The piece sets by Settings::PieceSet.
const char* const PieceSets[] = {"standard", "shapes", "wooden"};

// The notations by their order in Notation.
const char* const Notations[] = {"coordinates", "san", "greekSan"};

// The keys of the windows whose place is kept. The pause and message windows
// are placed on the window they are about each time they show.
const char* const PlacedWindows[] = {"main",  "moveList", "clock",   "capturedPieces", "hint",
                                     "sound", "mail",     "players", "boardLook",      "about"};

QString Key(const char* group, const char* name) {
    return QLatin1String(group) + QLatin1Char('/') + QLatin1String(name);
}

// A value of the expected type, or nothing when it is missing or is not one.
std::optional<bool> ReadBool(const QSettings& s, const QString& key) {
    const QString text = s.value(key).toString();
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<int> ReadInt(const QSettings& s, const QString& key, int low, int high) {
    bool ok = false;
    const int value = s.value(key).toString().toInt(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<QColor> ReadColour(const QSettings& s, const QString& key) {
    const QString text = s.value(key).toString();
    // Only "#rrggbb", as written: no colour names, no transparency.
    if (text.size() != 7 || !text.startsWith(QLatin1Char('#'))) return std::nullopt;
    const QColor colour = QColor::fromString(text);
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

std::optional<QPoint> ReadPoint(const QSettings& s, const QString& key) {
    const QVariant v = s.value(key);
    if (v.typeId() != QMetaType::QPoint) return std::nullopt;
    const QPoint at = v.toPoint();
    // Far enough for any desktop, near enough that no sum overflows.
    constexpr int Far = 1000000;
    if (std::abs(at.x()) > Far || std::abs(at.y()) > Far) return std::nullopt;
    return at;
}

std::optional<QSize> ReadSize(const QSettings& s, const QString& key) {
    const QVariant v = s.value(key);
    if (v.typeId() != QMetaType::QSize) return std::nullopt;
    const QSize size = v.toSize();
    if (size.width() <= 0 || size.height() <= 0 || size.width() > 20000 || size.height() > 20000)
        return std::nullopt;
    return size;
}

} // namespace

QString ProgramSettings::standardPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/skaki/skaki.conf");
}

ProgramSettings::ProgramSettings(QString path) : m_path(std::move(path)) {}

Settings ProgramSettings::load() const {
    Settings kept;
    const QSettings s(m_path, QSettings::IniFormat);
    // A file that cannot be read as a whole is not trusted in part.
    if (s.status() != QSettings::NoError) return kept;
    if (auto white = ReadBool(s, Key("players", "computerPlaysWhite")))
        kept.computerPlaysWhite = *white;
    if (auto black = ReadBool(s, Key("players", "computerPlaysBlack")))
        kept.computerPlaysBlack = *black;
    if (auto depth =
            ReadInt(s, Key("players", "depth"), Settings::SmallestDepth, Settings::LargestDepth))
        kept.depth = *depth;
    if (auto c = ReadColour(s, Key("board", "darkSquares"))) kept.darkSquares = *c;
    if (auto c = ReadColour(s, Key("board", "lightSquares"))) kept.lightSquares = *c;
    if (auto c = ReadColour(s, Key("board", "border"))) kept.border = *c;
    const QString set = s.value(Key("board", "pieceSet")).toString();
    for (int i = 0; i < int(std::size(PieceSets)); ++i)
        if (set == QLatin1String(PieceSets[i])) kept.pieceSet = Settings::PieceSet(i);
    if (auto square =
            ReadInt(s, Key("board", "squareSize"), MainWindow::SmallestSquare, LargestSquare))
        kept.squareSize = *square;
    if (auto on = ReadBool(s, Key("board", "markLastMove"))) kept.markLastMove = *on;
    if (auto on = ReadBool(s, Key("board", "markTargets"))) kept.markTargets = *on;
    if (auto on = ReadBool(s, Key("board", "markCheck"))) kept.markCheck = *on;
    const QString notation = s.value(Key("moveList", "notation")).toString();
    for (int i = 0; i < int(std::size(Notations)); ++i)
        if (notation == QLatin1String(Notations[i])) kept.notation = Notation(i);
    if (auto on = ReadBool(s, Key("sound", "announceMoves"))) kept.announceMoves = *on;
    kept.moveListOpen = ReadBool(s, Key("moveList", "open")).value_or(false);
    kept.clockOpen = ReadBool(s, Key("clock", "open")).value_or(false);
    kept.capturedPiecesOpen = ReadBool(s, Key("capturedPieces", "open")).value_or(false);
    for (const char* window : PlacedWindows)
        if (auto at = ReadPoint(s, Key(window, "position"))) kept.positions[window] = *at;
    kept.mainSize = ReadSize(s, Key("main", "size"));
    kept.mainMaximized = ReadBool(s, Key("main", "maximized")).value_or(false);
    return kept;
}

void ProgramSettings::save(const Settings& kept) const {
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSettings s(m_path, QSettings::IniFormat);
    // What could not be read is written anew.
    if (s.status() != QSettings::NoError) s.clear();
    s.setValue(Key("players", "computerPlaysWhite"), kept.computerPlaysWhite);
    s.setValue(Key("players", "computerPlaysBlack"), kept.computerPlaysBlack);
    s.setValue(Key("players", "depth"), kept.depth);
    s.setValue(Key("board", "darkSquares"), kept.darkSquares.name());
    s.setValue(Key("board", "lightSquares"), kept.lightSquares.name());
    s.setValue(Key("board", "border"), kept.border.name());
    if (kept.pieceSet != Settings::PieceSet::Other)
        s.setValue(Key("board", "pieceSet"), QLatin1String(PieceSets[int(kept.pieceSet)]));
    s.setValue(Key("board", "squareSize"), kept.squareSize);
    s.setValue(Key("board", "markLastMove"), kept.markLastMove);
    s.setValue(Key("board", "markTargets"), kept.markTargets);
    s.setValue(Key("board", "markCheck"), kept.markCheck);
    s.setValue(Key("moveList", "notation"), QLatin1String(Notations[int(kept.notation)]));
    s.setValue(Key("sound", "announceMoves"), kept.announceMoves);
    s.setValue(Key("moveList", "open"), kept.moveListOpen);
    s.setValue(Key("clock", "open"), kept.clockOpen);
    s.setValue(Key("capturedPieces", "open"), kept.capturedPiecesOpen);
    s.setValue(Key("main", "maximized"), kept.mainMaximized);
    for (const auto& [window, at] : kept.positions)
        s.setValue(Key(window.c_str(), "position"), at);
    if (kept.mainSize) s.setValue(Key("main", "size"), *kept.mainSize);
    s.sync();
}

} // namespace skaki
