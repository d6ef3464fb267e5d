#pragma once

#include "game/Notation.h"
#include "game/TimeControl.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace skaki {

// What the user sets and the program keeps between runs: the players and
// the depth, the board's colours, piece set, size and marks, the notation of
// the move list, the move announcements, which of the move list, clock and captured pieces windows
// are open, and where every window stands. The defaults are the program's
// own. The e-mail window keeps its fields in a file of its own: they are
// kept as a message is sent, with the password in the keyring, not at the
// end of the run.
struct Settings {
    // The piece sets in the order of the board look dialog's list; Other is
    // a set the program does not name, which is not kept.
    enum class PieceSet { Standard, Shapes, Wooden, Other };
    // The search depths the players dialog offers.
    static constexpr int SmallestDepth = 0;
    static constexpr int LargestDepth = 5;

    bool computerPlaysWhite = false;
    bool computerPlaysBlack = true;
    int depth = 4; // 0: the beginner's level
    TimeControl timeControl; // none: the clocks count up
    // The outside engine that plays a computer side, by its program's path,
    // and its level (EngineLevel::key); no path: the built-in engine.
    std::string whiteEngine, blackEngine;
    std::string whiteLevel, blackLevel;
    // Engines the user added by path, beside those found on the system.
    std::vector<std::string> addedEngines;
    // The engine that gives hints, as above; no path: the built-in engine.
    std::string hintEngine, hintLevel;
    // The engine of the analysis window, a path; none: the built-in engine.
    std::string analysisEngine;
    QColor darkSquares{128, 128, 128};  // grey
    QColor lightSquares{192, 192, 192}; // silver
    QColor border{128, 128, 0};         // olive
    PieceSet pieceSet = PieceSet::Wooden;
    int squareSize = 38;
    bool markLastMove = true;
    bool markTargets = true;
    bool markCheck = true;
    Notation notation = Notation::Coordinates;
    bool announceMoves = true;
    bool moveListOpen = false;
    bool clockOpen = false;
    bool capturedPiecesOpen = false;
    bool analysisOpen = false;
    // Where the windows stand, by their key ("main", "moveList", ...); a
    // window without one is placed when first shown.
    std::map<std::string, QPoint> positions;
    std::optional<QSize> mainSize;
    bool mainMaximized = false;
};

// The store of the settings: an INI file under the user's configuration
// folder, of which only the known keys are read and written. A missing,
// damaged or absurdly large file, one that is no regular file, or any value
// that makes no sense, leaves the default.
class ProgramSettings {
public:
    // The largest squares the board may be given from the file; the screen
    // may allow fewer pixels still.
    static constexpr int LargestSquare = 120;

    // "skaki/skaki.conf" in the user's configuration folder
    // ($XDG_CONFIG_HOME, ~/.config by default).
    static QString standardPath();

    explicit ProgramSettings(QString path = standardPath());

    Settings load() const;
    // Writes every setting, and nothing else.
    void save(const Settings& settings) const;

private:
    QString m_path;
};

} // namespace skaki
