/*
 * Builds the PGN text in two parts: tag lines appended straight to the result, and the moves
 * passed word by word through a LineFiller that breaks the lines. The moves are replayed on a
 * board of the writer's own, since each one's notation depends on the position before it. Replay
 * ends at the first move the board refuses, and the result mark still closes the text.
 */
#include "rules/PgnWriter.h"

#include "rules/BoardModel.h"
#include "rules/SanNotation.h"

#include <cstdio>
#include <memory>

namespace skaki {

namespace {

struct Roster {
    const char* name;
    const char* unknown;
};
constexpr Roster SevenTags[] = {
    {"Event", "?"}, {"Site", "?"},  {"Date", "????.??.??"}, {"Round", "?"},
    {"White", "?"}, {"Black", "?"}, {"Result", "*"},
};

std::string TagLine(std::string_view name, std::string_view value) {
    std::string line(1, '[');
    line.append(name).append(" \"");
    // Control bytes (a NUL, a line break) have no place in a tag line and
    // would end it or the text early for many readers: each becomes a blank.
    for (const char c : value) {
        if (c == '\\' || c == '"') line += '\\';
        // Read as a signed char, the bytes of UTF-8 letters would be negative, pass the test below
        // 0x20 and be blanked.
        const auto byte = static_cast<unsigned char>(c);
        line += byte < 0x20 || byte == 0x7F ? ' ' : c;
    }
    return line + "\"]\n";
}

// A comment ends at its first closing brace: none may stand inside.
std::string Uncurled(std::string text) {
    for (char& c : text)
        if (c == '}' || c == '\n' || c == '\r') c = ' ';
    return text;
}

// Write puts these tags out itself, so its loop over the remaining tags must skip them or they
// would appear twice.
bool IsRosterOrSetUp(std::string_view name) {
    for (const Roster& tag : SevenTags)
        if (name == tag.name) return true;
    return name == "SetUp" || name == "FEN";
}

// Joins words with blanks into lines no longer than the export width.
class LineFiller {
public:
    void Add(const std::string& word) {
        // The 1 is the joining blank: a line of 76 characters still takes a word of 3 (80), but
        // not one of 4.
        if (!m_line.empty() && m_line.size() + 1 + word.size() > PgnWriter::LineWidth) {
            m_text += m_line + '\n';
            m_line.clear();
        }
        if (!m_line.empty()) m_line += ' ';
        m_line += word;
    }
    std::string Text() { return m_text + m_line + '\n'; }

private:
    std::string m_text, m_line;
};

} // namespace

std::string PgnWriter::Write(const PgnGame& game) {
    std::string text;
    for (const Roster& tag : SevenTags) {
        std::string value =
            std::string_view(tag.name) == "Result" ? game.Result : game.Tag(tag.name);
        // An empty value gives way to the tag's unknown mark. The chosen string is a temporary
        // that lives until TagLine has returned.
        text += TagLine(tag.name, value.empty() ? tag.unknown : value);
    }
    if (!game.Start.IsInitial()) {
        text += TagLine("SetUp", "1");
        text += TagLine("FEN", game.Start.Text());
    }
    for (const auto& [name, value] : game.Tags)
        if (!IsRosterOrSetUp(name)) text += TagLine(name, value);
    text += '\n';

    LineFiller moves;
    auto board = std::make_unique<BoardModel>();
    if (game.Start.SetUp(*board)) {
        bool first = true, commented = false;
        for (std::size_t i = 0; i < game.Moves.size(); ++i) {
            const PgnMove& move = game.Moves[i];
            // Number and side are read before Play, which advances the board to the next position.
            const int number = board->CurrentMove();
            const bool white = board->WhiteToMove();
            const std::string san = SanNotation::Play(*board, move);
            if (san.empty()) break;
            if (white)
                moves.Add(std::to_string(number) + ". " + san);
            else if (first || commented) // the export form numbers Black's move after a comment
                moves.Add(std::to_string(number) + "... " + san);
            else
                moves.Add(san);
            first = false;
            std::string comment;
            // Evals may be shorter than Moves or hold no value for a move, so the index is tested
            // before the entry.
            if (i < game.Evals.size() && game.Evals[i])
                comment.append("[%eval ").append(game.Evals[i]->Text()).append("]");
            if (i < game.MoveComments.size() && !game.MoveComments[i].empty()) {
                if (!comment.empty()) comment += ' ';
                comment += Uncurled(game.MoveComments[i]);
            }
            commented = !comment.empty();
            if (commented) moves.Add("{" + comment + "}");
        }
    }
    moves.Add(game.Result.empty() ? "*" : game.Result);
    return text + moves.Text() + '\n';
}

std::string PgnWriter::DateTag(int year, int month, int day) {
    char text[32];
    // snprintf cuts the text to the buffer, whatever the numbers; 2026, 3, 5 gives "2026.03.05".
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", year, month, day);
    return text;
}

} // namespace skaki
