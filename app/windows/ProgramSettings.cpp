#include "app/windows/ProgramSettings.h"

#include "app/platform/SafeFile.h"
#include "app/windows/MainWindow.h"
#include "game/EngineLevel.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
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
const char* const PlacedWindows[] = {"main",    "moveList", "clock",   "capturedPieces",
                                     "hint",    "sound",    "mail",    "players",
                                     "boardLook", "about", "analysis"};

// A settings file is a few hundred bytes; a larger one is no settings file
// and is not read at all, so it costs neither time nor memory.
constexpr qint64 LargestFile = 64 * 1024;

QString Key(const char* group, const char* name) {
    return QLatin1String(group) + QLatin1Char('/') + QLatin1String(name);
}

// The values of the file, by "group/name", as the INI text has them.
using Values = std::map<QString, QString>;

QString Value(const Values& values, const QString& key) {
    const auto found = values.find(key);
    return found == values.end() ? QString() : found->second;
}

// Reads the INI text of the file; only a regular file of a sensible size is
// read, without waiting on a FIFO or a device.
Values ReadValues(const QString& path) {
    Values values;
    QFile file;
    if (!OpenRegularFile(file, path) || file.size() > LargestFile) return values;
    const QByteArray bytes = file.read(LargestFile + 1);
    if (bytes.size() > LargestFile) return values;
    QString group;
    for (const QByteArray& raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0 || group.isEmpty()) continue;
        values[group + QLatin1Char('/') + line.left(equals).trimmed()] =
            line.mid(equals + 1).trimmed();
    }
    return values;
}

// A value of the expected type, or nothing when it is missing or is not one.
std::optional<bool> ReadBool(const Values& s, const QString& key) {
    const QString text = Value(s, key);
    if (text == QLatin1String("true")) return true;
    if (text == QLatin1String("false")) return false;
    return std::nullopt;
}

std::optional<int> ReadInt(const Values& s, const QString& key, int low, int high) {
    bool ok = false;
    const int value = Value(s, key).toInt(&ok);
    if (!ok || value < low || value > high) return std::nullopt;
    return value;
}

std::optional<QColor> ReadColour(const Values& s, const QString& key) {
    const QString text = Value(s, key);
    // Only "#rrggbb", as written: no colour names, no transparency.
    if (text.size() != 7 || !text.startsWith(QLatin1Char('#'))) return std::nullopt;
    const QColor colour = QColor::fromString(text);
    if (!colour.isValid()) return std::nullopt;
    return colour;
}

// "@Point(x y)" and "@Size(w h)", as Qt's INI files write them.
std::optional<std::pair<int, int>> ReadPair(const Values& s, const QString& key,
                                            const QString& kind) {
    const QString text = Value(s, key);
    const QString start = QLatin1Char('@') + kind + QLatin1Char('(');
    if (!text.startsWith(start) || !text.endsWith(QLatin1Char(')'))) return std::nullopt;
    const QStringList numbers =
        text.mid(start.size(), text.size() - start.size() - 1).split(QLatin1Char(' '));
    if (numbers.size() != 2) return std::nullopt;
    bool ok1 = false, ok2 = false;
    const int first = numbers[0].toInt(&ok1);
    const int second = numbers[1].toInt(&ok2);
    if (!ok1 || !ok2) return std::nullopt;
    return std::pair{first, second};
}

std::optional<QPoint> ReadPoint(const Values& s, const QString& key) {
    const auto at = ReadPair(s, key, QStringLiteral("Point"));
    // Far enough for any desktop, near enough that no sum overflows.
    constexpr int Far = 1000000;
    if (!at || std::abs(at->first) > Far || std::abs(at->second) > Far) return std::nullopt;
    return QPoint(at->first, at->second);
}

std::optional<QSize> ReadSize(const Values& s, const QString& key) {
    const auto size = ReadPair(s, key, QStringLiteral("Size"));
    if (!size || size->first <= 0 || size->second <= 0 || size->first > 20000 ||
        size->second > 20000)
        return std::nullopt;
    return QSize(size->first, size->second);
}

QString Text(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString Text(const QPoint& at) {
    return QStringLiteral("@Point(%1 %2)").arg(at.x()).arg(at.y());
}

QString Text(const QSize& size) {
    return QStringLiteral("@Size(%1 %2)").arg(size.width()).arg(size.height());
}

// An absolute path that a program could lie at; the program itself is
// looked at only when it is to run.
std::optional<std::string> ReadPath(const Values& s, const QString& key) {
    const QString text = Value(s, key);
    if (!text.startsWith(QLatin1Char('/')) || text.size() > 4096 || text.contains(QChar(0)))
        return std::nullopt;
    return text.toStdString();
}

std::optional<std::string> ReadLevel(const Values& s, const QString& key) {
    const std::string text = Value(s, key).toStdString();
    if (!EngineLevel::fromKey(text)) return std::nullopt;
    return text;
}

// The engines added by path, kept as "added0", "added1", …
constexpr int KeptEngines = 50;

QString AddedKey(int i) {
    return QStringLiteral("engines/added%1").arg(i);
}

} // namespace

QString ProgramSettings::standardPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/skaki/skaki.conf");
}

ProgramSettings::ProgramSettings(QString path) : m_path(std::move(path)) {}

Settings ProgramSettings::load() const {
    Settings kept;
    const Values s = ReadValues(m_path);
    if (auto white = ReadBool(s, Key("players", "computerPlaysWhite")))
        kept.computerPlaysWhite = *white;
    if (auto black = ReadBool(s, Key("players", "computerPlaysBlack")))
        kept.computerPlaysBlack = *black;
    if (auto depth =
            ReadInt(s, Key("players", "depth"), Settings::SmallestDepth, Settings::LargestDepth))
        kept.depth = *depth;
    if (auto control = TimeControl::fromTag(Value(s, Key("players", "timeControl")).toStdString()))
        kept.timeControl = *control;
    if (auto path = ReadPath(s, Key("players", "whiteEngine"))) kept.whiteEngine = *path;
    if (auto path = ReadPath(s, Key("players", "blackEngine"))) kept.blackEngine = *path;
    if (auto level = ReadLevel(s, Key("players", "whiteLevel"))) kept.whiteLevel = *level;
    if (auto level = ReadLevel(s, Key("players", "blackLevel"))) kept.blackLevel = *level;
    if (auto path = ReadPath(s, Key("hint", "engine"))) kept.hintEngine = *path;
    if (auto level = ReadLevel(s, Key("hint", "level"))) kept.hintLevel = *level;
    if (auto path = ReadPath(s, Key("analysis", "engine"))) kept.analysisEngine = *path;
    for (int i = 0; i < KeptEngines; ++i)
        if (auto path = ReadPath(s, AddedKey(i))) kept.addedEngines.push_back(*path);
    if (auto c = ReadColour(s, Key("board", "darkSquares"))) kept.darkSquares = *c;
    if (auto c = ReadColour(s, Key("board", "lightSquares"))) kept.lightSquares = *c;
    if (auto c = ReadColour(s, Key("board", "border"))) kept.border = *c;
    const QString set = Value(s, Key("board", "pieceSet"));
    for (int i = 0; i < int(std::size(PieceSets)); ++i)
        if (set == QLatin1String(PieceSets[i])) kept.pieceSet = Settings::PieceSet(i);
    if (auto square =
            ReadInt(s, Key("board", "squareSize"), MainWindow::SmallestSquare, LargestSquare))
        kept.squareSize = *square;
    if (auto on = ReadBool(s, Key("board", "markLastMove"))) kept.markLastMove = *on;
    if (auto on = ReadBool(s, Key("board", "markTargets"))) kept.markTargets = *on;
    if (auto on = ReadBool(s, Key("board", "markCheck"))) kept.markCheck = *on;
    const QString notation = Value(s, Key("moveList", "notation"));
    for (int i = 0; i < int(std::size(Notations)); ++i)
        if (notation == QLatin1String(Notations[i])) kept.notation = Notation(i);
    if (auto on = ReadBool(s, Key("sound", "announceMoves"))) kept.announceMoves = *on;
    kept.moveListOpen = ReadBool(s, Key("moveList", "open")).value_or(false);
    kept.clockOpen = ReadBool(s, Key("clock", "open")).value_or(false);
    kept.capturedPiecesOpen = ReadBool(s, Key("capturedPieces", "open")).value_or(false);
    kept.analysisOpen = ReadBool(s, Key("analysis", "open")).value_or(false);
    for (const char* window : PlacedWindows)
        if (auto at = ReadPoint(s, Key(window, "position"))) kept.positions[window] = *at;
    kept.mainSize = ReadSize(s, Key("main", "size"));
    kept.mainMaximized = ReadBool(s, Key("main", "maximized")).value_or(false);
    return kept;
}

void ProgramSettings::save(const Settings& kept) const {
    // Only the known settings are written, in a new file that replaces the
    // old one whole: whatever else the old one held goes.
    Values s;
    s[Key("players", "computerPlaysWhite")] = Text(kept.computerPlaysWhite);
    s[Key("players", "computerPlaysBlack")] = Text(kept.computerPlaysBlack);
    s[Key("players", "depth")] = QString::number(kept.depth);
    s[Key("players", "timeControl")] = QString::fromStdString(kept.timeControl.tag());
    const auto keep = [&s](const QString& key, const std::string& value) {
        if (!value.empty()) s[key] = QString::fromStdString(value);
    };
    keep(Key("players", "whiteEngine"), kept.whiteEngine);
    keep(Key("players", "blackEngine"), kept.blackEngine);
    keep(Key("players", "whiteLevel"), kept.whiteLevel);
    keep(Key("players", "blackLevel"), kept.blackLevel);
    keep(Key("hint", "engine"), kept.hintEngine);
    keep(Key("hint", "level"), kept.hintLevel);
    keep(Key("analysis", "engine"), kept.analysisEngine);
    for (int i = 0; i < int(kept.addedEngines.size()) && i < KeptEngines; ++i)
        // A line break in a path would end its line in the file.
        if (kept.addedEngines[i].find('\n') == std::string::npos)
            keep(AddedKey(i), kept.addedEngines[i]);
    s[Key("board", "darkSquares")] = kept.darkSquares.name();
    s[Key("board", "lightSquares")] = kept.lightSquares.name();
    s[Key("board", "border")] = kept.border.name();
    if (kept.pieceSet != Settings::PieceSet::Other)
        s[Key("board", "pieceSet")] = QLatin1String(PieceSets[int(kept.pieceSet)]);
    s[Key("board", "squareSize")] = QString::number(kept.squareSize);
    s[Key("board", "markLastMove")] = Text(kept.markLastMove);
    s[Key("board", "markTargets")] = Text(kept.markTargets);
    s[Key("board", "markCheck")] = Text(kept.markCheck);
    s[Key("moveList", "notation")] = QLatin1String(Notations[int(kept.notation)]);
    s[Key("sound", "announceMoves")] = Text(kept.announceMoves);
    s[Key("moveList", "open")] = Text(kept.moveListOpen);
    s[Key("clock", "open")] = Text(kept.clockOpen);
    s[Key("capturedPieces", "open")] = Text(kept.capturedPiecesOpen);
    s[Key("analysis", "open")] = Text(kept.analysisOpen);
    s[Key("main", "maximized")] = Text(kept.mainMaximized);
    for (const auto& [window, at] : kept.positions)
        if (std::find_if(std::begin(PlacedWindows), std::end(PlacedWindows),
                         [&](const char* w) { return window == w; }) != std::end(PlacedWindows))
            s[Key(window.c_str(), "position")] = Text(at);
    if (kept.mainSize) s[Key("main", "size")] = Text(*kept.mainSize);
    // The INI form Qt writes, grouped, so that either reads the other's.
    QByteArray text;
    QString group;
    for (const auto& [key, value] : s) {
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        if (key.left(slash) != group) {
            if (!group.isEmpty()) text += '\n';
            group = key.left(slash);
            text += '[' + group.toUtf8() + "]\n";
        }
        text += key.mid(slash + 1).toUtf8() + '=' + value.toUtf8() + '\n';
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString reason;
    WriteWhole(m_path, text, reason);
}

} // namespace skaki
