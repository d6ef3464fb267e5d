#pragma once
// The words of a UCI conversation, without a process: what an engine's lines
// say (its name and options, uciok, readyok, info, bestmove) and the lines
// the program sends it (position, go, setoption). An engine is outside
// input: every reader here takes any text and says so when it makes no sense.

#include "game/TimeLeft.h"
#include "rules/PgnMove.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skaki {

class BoardModel;
struct PgnGame;

// One option an engine offers ("option name … type …").
struct UciOption {
    std::string name;
    std::string type; // check, spin, combo, button, string
    std::string defaultValue;
    int min = 0, max = 0;          // spin only
    std::vector<std::string> vars; // combo only
};

// What an engine said of itself between "uci" and "uciok".
struct UciIdentity {
    std::string name;
    std::string author;
    std::vector<UciOption> options;
    // The option of that name, compared without case, or nullptr.
    const UciOption* option(std::string_view name) const;
};

// One "info" line, the parts the analysis needs; missing parts stay unset.
struct UciInfo {
    std::optional<int> depth, selDepth, multiPv;
    std::optional<int> scoreCp, scoreMate; // from the engine's side
    std::optional<long long> nodes, timeMs;
    std::vector<std::string> pv;
    std::string text; // the line as it came
};

// A line from an engine, by kind.
struct UciReply {
    enum class Kind { Other, IdName, IdAuthor, Option, UciOk, ReadyOk, Info, BestMove };
    Kind kind = Kind::Other;
    std::string text; // IdName, IdAuthor: the name; BestMove: the move as sent
    UciOption option; // Option
    UciInfo info;     // Info
    bool bad = false; // an option or bestmove line that could not be read
};

UciReply ParseUciLine(std::string_view line);

// A move in UCI's long notation ("e2e4", "e7e8q"); nothing for anything else,
// "0000" and "(none)" included.
std::optional<PgnMove> ParseUciMove(std::string_view text);
std::string UciMoveText(const PgnMove& move);
// UCI names the piece of every promotion and of nothing else: true when the
// move does so on this board (squares on the board, a pawn to the last rank
// with its piece, any other move without).
bool NamesItsPromotion(const BoardModel& board, const PgnMove& move);

// "position startpos moves …" or "position fen … moves …" for a game's start
// and moves.
std::string UciPositionLine(const PgnGame& game);

// How long an engine may think when no clock limits it.
struct UciLimit {
    int depth = 0;      // > 0: go depth
    int moveTimeMs = 0; // > 0: go movetime
};
// "go wtime … btime … winc … binc … [movestogo …]" when the clocks are
// limited, else the limit's depth or movetime (or "go infinite" for neither).
std::string UciGoLine(const TimeLeft& time, const UciLimit& limit);

// "setoption name N value V" (a button takes no value). Names and values
// are kept to one line.
std::string UciSetOptionLine(std::string_view name, std::string_view value);

} // namespace skaki
