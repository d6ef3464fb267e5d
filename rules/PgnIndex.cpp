#include "rules/PgnIndex.h"

#include "rules/PgnChars.h"

#include <cctype>

namespace skaki {

namespace {

// Tag values longer than this are cut in the list; the game keeps them whole.
constexpr std::size_t ListedBytes = 200;

// Reads the tag line at text[i] ('['); on success moves i past the ']' and
// gives its name and value.
bool ReadTag(std::string_view text, std::size_t& i, std::string_view& name, std::string& value) {
    std::size_t k = i + 1;
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t'))
        ++k;
    const std::size_t nameStart = k;
    while (k < text.size() && (std::isalnum(static_cast<unsigned char>(text[k])) || text[k] == '_'))
        ++k;
    if (k == nameStart) return false;
    name = text.substr(nameStart, k - nameStart);
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t'))
        ++k;
    if (k >= text.size() || text[k] != '"') return false;
    ++k;
    value.clear();
    while (k < text.size() && text[k] != '"' && text[k] != '\n') {
        if (text[k] == '\\' && k + 1 < text.size() && text[k + 1] != '\n') ++k;
        if (value.size() < ListedBytes) value += text[k];
        ++k;
    }
    if (k >= text.size() || text[k] != '"') return false;
    ++k;
    while (k < text.size() && (text[k] == ' ' || text[k] == '\t'))
        ++k;
    if (k >= text.size() || text[k] != ']') return false;
    i = k + 1;
    return true;
}

} // namespace

PgnIndex::PgnIndex(std::string_view text) {
    bool open = false;     // a game has begun
    bool moveText = false; // and its moves have begun
    bool ended = false;    // and its result has been given
    Game game;
    auto finish = [&](std::size_t end) {
        if (!open) return;
        game.Length = end - game.Offset;
        m_games.push_back(std::move(game));
        game = Game();
        open = moveText = ended = false;
    };
    auto begin = [&](std::size_t at) {
        if (open) return;
        open = true;
        game.Offset = at;
    };

    bool lineStart = true;
    std::size_t i = 0;
    std::string value;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (IsPgnSpace(c)) {
            ++i;
            continue;
        }
        const bool atLineStart = lineStart;
        lineStart = false;
        if (c == '%' && atLineStart) {
            while (i < text.size() && text[i] != '\n')
                ++i;
            continue;
        }
        if (c == '[' && !moveText) {
            const std::size_t at = i;
            std::string_view name;
            if (ReadTag(text, i, name, value)) {
                begin(at);
                if (name == "Event") game.Event = value;
                if (name == "Date") game.Date = value;
                if (name == "White") game.White = value;
                if (name == "Black") game.Black = value;
                if (name == "Result") game.Result = value;
                continue;
            }
            // A broken tag line still belongs to this game's tags: taken for
            // moves, it would end the game at the next tag and split it in two.
            begin(at);
            std::size_t lineEnd = text.find('\n', at);
            if (lineEnd == std::string_view::npos) lineEnd = text.size();
            if (game.Fault.What == PgnError::None) {
                game.Fault.What = PgnError::BadTag;
                game.Fault.Game = int(m_games.size()) + 1;
                game.Fault.Text = PgnError::Printable(text.substr(at, lineEnd - at));
            }
            i = lineEnd;
            continue;
        } else if (c == '[' && atLineStart) {
            // The tags of the next game.
            finish(i);
            continue;
        }
        // Moves after a result belong to the next game, even without tags.
        if (ended && c != '{' && c != ';') finish(i);
        begin(i);
        moveText = true;
        if (c == '{') {
            const std::size_t close = text.find('}', i);
            i = close == std::string_view::npos ? text.size() : close + 1;
        } else if (c == ';') {
            while (i < text.size() && text[i] != '\n')
                ++i;
        } else if (IsPgnDelimiter(c)) {
            ++i;
        } else {
            const std::size_t start = i;
            while (i < text.size() && !IsPgnDelimiter(text[i]))
                ++i;
            const std::string_view word = text.substr(start, i - start);
            ended = word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*";
        }
    }
    finish(text.size());
}

} // namespace skaki
