/*
 * Turns the lines of a UCI engine into replies and builds the lines sent back to it. An incoming
 * line is cut into words, its first word picks the kind of reply, and the option and info readers
 * then walk the remaining words by keyword. Moves cross between the long notation and board
 * squares in both directions, using the board's numbering from A8 = 1 to H1 = 64. No function here
 * keeps state between calls, so tracking the conversation and its order is up to the caller.
 */
#include "game/UciProtocol.h"

#include "rules/BoardModel.h"
#include "rules/PgnGame.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace skaki {

namespace {

// The words are views into the line, not copies, so the text behind the line must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        const size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        // Trailing white space leaves i equal to start at the end of the line; the test keeps an
        // empty word out.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole text must be one number that fits T: "12x", an empty text, a leading plus sign and an
// overflowing value all give nothing.
template <class T> std::optional<T> Number(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Joins words from (included) to to (excluded) with single spaces, so longer gaps in the line
// shrink to one. An empty range gives an empty string.
std::string Join(const std::vector<std::string_view>& words, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (!out.empty()) out += ' ';
        out += words[i];
    }
    return out;
}

bool SameWithoutCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// "option name N type T default D min A max B var V var W"; a name and a
// default may have several words, and a string's default may be empty.
bool ReadOption(const std::vector<std::string_view>& w, UciOption& option) {
    static constexpr std::string_view Keys[] = {"name", "type", "default", "min", "max", "var"};
    const auto isKey = [](std::string_view word) {
        return std::find(std::begin(Keys), std::end(Keys), word) != std::end(Keys);
    };
    // Word 0 is "option" itself.
    size_t i = 1;
    while (i < w.size()) {
        const std::string_view key = w[i];
        if (!isKey(key)) return false;
        size_t end = i + 1;
        // A name ends only at "type", so that a name word such as "var"
        // stays in it.
        if (key == "name")
            while (end < w.size() && w[end] != "type")
                ++end;
        else
            while (end < w.size() && !isKey(w[end]))
                ++end;
        const std::string value = Join(w, i + 1, end);
        if (key == "name") {
            option.name = value;
        } else if (key == "type") {
            option.type = value;
        } else if (key == "default") {
            option.defaultValue = value == "<empty>" ? "" : value;
        } else if (key == "min" || key == "max") {
            // A missing number fails here too, since Join then returns an empty string.
            const auto n = Number<int>(value);
            if (!n) return false;
            (key == "min" ? option.min : option.max) = *n;
        } else {
            option.vars.push_back(value);
        }
        // end is at least i + 1, so each round moves on even when a keyword has no value.
        i = end;
    }
    static constexpr std::string_view Types[] = {"check", "spin", "combo", "button", "string"};
    if (option.name.empty() ||
        std::find(std::begin(Types), std::end(Types), option.type) == std::end(Types))
        return false;
    // A spin that gives neither min nor max passes with the range 0 to 0.
    return option.type != "spin" || option.min <= option.max;
}

bool LooksLikeMove(std::string_view word) {
    return ParseUciMove(word).has_value();
}

// Unknown words are passed over one at a time, and a field whose number can't be read stays unset
// without spoiling the rest of the line.
UciInfo ReadInfo(const std::vector<std::string_view>& w, std::string_view line) {
    UciInfo info;
    info.text = std::string(line);
    for (size_t i = 1; i < w.size(); ++i) {
        const std::string_view key = w[i];
        const bool hasValue = i + 1 < w.size();
        if (key == "string") break; // free text to the end
        if (key == "pv") {
            // The first word that is not a move ends the line of play and is then read as a
            // keyword by the outer loop.
            while (i + 1 < w.size() && LooksLikeMove(w[i + 1]))
                info.pv.emplace_back(w[++i]);
        } else if (key == "score") {
            // In "score cp 35 lowerbound depth 12" this takes "cp 35", the next loop skips
            // "lowerbound", and the for loop's own step lands on "depth". The bound itself
            // survives only in info.text.
            while (i + 2 < w.size() && (w[i + 1] == "cp" || w[i + 1] == "mate")) {
                auto& slot = w[i + 1] == "cp" ? info.scoreCp : info.scoreMate;
                slot = Number<int>(w[i + 2]);
                i += 2;
            }
            while (i + 1 < w.size() && (w[i + 1] == "lowerbound" || w[i + 1] == "upperbound"))
                ++i;
        } else if (hasValue && key == "depth") {
            info.depth = Number<int>(w[++i]);
        } else if (hasValue && key == "seldepth") {
            info.selDepth = Number<int>(w[++i]);
        } else if (hasValue && key == "multipv") {
            info.multiPv = Number<int>(w[++i]);
        } else if (hasValue && key == "nodes") {
            info.nodes = Number<long long>(w[++i]);
        } else if (hasValue && key == "time") {
            info.timeMs = Number<long long>(w[++i]);
        }
    }
    return info;
}

} // namespace

// The pointer leads into options, so it is good only until that vector changes. Of several
// matching names the first wins.
const UciOption* UciIdentity::option(std::string_view wanted) const {
    for (const UciOption& o : options)
        if (SameWithoutCase(o.name, wanted)) return &o;
    return nullptr;
}

// An empty line or an unknown first word gives Kind::Other with bad left false.
UciReply ParseUciLine(std::string_view line) {
    UciReply reply;
    const std::vector<std::string_view> w = Words(line);
    if (w.empty()) return reply;
    if (w[0] == "uciok") {
        reply.kind = UciReply::Kind::UciOk;
    } else if (w[0] == "readyok") {
        reply.kind = UciReply::Kind::ReadyOk;
    } else if (w[0] == "id" && w.size() >= 2 && (w[1] == "name" || w[1] == "author")) {
        reply.kind = w[1] == "name" ? UciReply::Kind::IdName : UciReply::Kind::IdAuthor;
        reply.text = Join(w, 2, w.size());
    } else if (w[0] == "option") {
        reply.kind = UciReply::Kind::Option;
        // A bad option may be partly filled in, so look at bad before using it.
        reply.bad = !ReadOption(w, reply.option);
    } else if (w[0] == "info") {
        reply.kind = UciReply::Kind::Info;
        reply.info = ReadInfo(w, line);
    } else if (w[0] == "bestmove") {
        reply.kind = UciReply::Kind::BestMove;
        reply.bad = w.size() < 2;
        // The word is passed on unchecked, so "(none)" arrives here as text and is refused only by
        // ParseUciMove. Any words after it, such as a ponder move, are dropped.
        if (!reply.bad) reply.text = std::string(w[1]);
    }
    return reply;
}

// Checks the notation only; whether the move is legal is a question for the board.
std::optional<PgnMove> ParseUciMove(std::string_view text) {
    if (text.size() != 4 && text.size() != 5) return std::nullopt;
    const auto square = [](char file, char rank) -> std::optional<Square> {
        if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return std::nullopt;
        // Rows count down from rank 8: "e2" gives (7 - 1) * 8 + 4 + 1 = 53.
        return static_cast<Square>((7 - (rank - '1')) * 8 + (file - 'a') + 1);
    };
    const auto from = square(text[0], text[1]);
    const auto to = square(text[2], text[3]);
    if (!from || !to || *from == *to) return std::nullopt;
    PgnMove move{*from, *to, 0};
    if (text.size() == 5) {
        // A capital is accepted but stored in lower case, so "e7e8Q" yields 'q'.
        const char p = static_cast<char>(std::tolower(static_cast<unsigned char>(text[4])));
        if (p != 'q' && p != 'r' && p != 'b' && p != 'n') return std::nullopt;
        move.Promotion = p;
    }
    return move;
}

std::string UciMoveText(const PgnMove& move) {
    std::string text;
    for (const Square sq : {move.From, move.To}) {
        // The reverse of ParseUciMove: 53 becomes 52, whose remainder 4 is file e and whose
        // quotient 6 is rank 2. The squares must be on the board, as nothing checks them here.
        const int index = static_cast<int>(sq) - 1;
        text += static_cast<char>('a' + index % 8);
        text += static_cast<char>('8' - index / 8);
    }
    if (move.Promotion) text += move.Promotion;
    return text;
}

bool NamesItsPromotion(const BoardModel& board, const PgnMove& move) {
    // This must come before PosBuf is indexed with move.From.
    if (move.From < A8 || move.From > H1 || move.To < A8 || move.To > H1) return false;
    // The piece is looked up on its starting square, so the board must show the position before
    // the move.
    const char piece = board.PosBuf()[move.From];
    const int rank = BoardModel::YPos(move.To);
    const bool promotes = (piece == 'P' && rank == 8) || (piece == 'p' && rank == 1);
    return promotes == (move.Promotion != 0);
}

std::string UciPositionLine(const PgnGame& game) {
    std::string line = "position ";
    const std::string start = game.Start.Text();
    if (start == FenPosition::Initial().Text())
        line += "startpos";
    else
        line += "fen " + start;
    if (!game.Moves.empty()) {
        line += " moves";
        // Every move since the start is sent, not just the latest, so the line describes the game
        // in full by itself.
        for (const PgnMove& move : game.Moves)
            line += ' ' + UciMoveText(move);
    }
    return line;
}

// A limited clock outranks the limit, and a depth outranks a move time: depth 12 with 5000 ms
// gives "go depth 12".
std::string UciGoLine(const TimeLeft& time, const UciLimit& limit) {
    if (time.limited) {
        // A clock already run out still sends a time an engine accepts.
        const auto ms = [](std::int64_t v) { return std::to_string(std::max<std::int64_t>(v, 1)); };
        // With -40 ms left for White the line says "wtime 1"; a negative increment is sent as 0.
        std::string line = "go wtime " + ms(time.whiteMs) + " btime " + ms(time.blackMs) +
                           " winc " + std::to_string(std::max<std::int64_t>(time.whiteIncMs, 0)) +
                           " binc " + std::to_string(std::max<std::int64_t>(time.blackIncMs, 0));
        if (time.movesToGo > 0) line += " movestogo " + std::to_string(time.movesToGo);
        return line;
    }
    if (limit.depth > 0) return "go depth " + std::to_string(limit.depth);
    if (limit.moveTimeMs > 0) return "go movetime " + std::to_string(limit.moveTimeMs);
    return "go infinite";
}

std::string UciSetOptionLine(std::string_view name, std::string_view value) {
    const auto oneLine = [](std::string_view text) {
        std::string out(text);
        // A line break inside a name or value would end the command early and make the engine read
        // the rest as another one.
        std::replace_if(
            out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        return out;
    };
    std::string line = "setoption name " + oneLine(name);
    if (!value.empty()) line += " value " + oneLine(value);
    return line;
}

} // namespace skaki
