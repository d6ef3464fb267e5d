#include "rules/PgnReader.h"

#include "rules/BoardModel.h"
#include "rules/GreekPieceLetters.h"
#include "rules/PgnChars.h"
#include "rules/SanNotation.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace skaki {

namespace {

// The word with Greek piece letters made English, and a castling typed with
// the Greek capital or small omicron ("Ο-Ο", as a Greek keyboard gives it)
// made Latin.
std::string EnglishMove(std::string_view word) {
    const std::string english = WithEnglishPieceLetters(word);
    std::string out;
    out.reserve(english.size());
    for (std::size_t i = 0; i < english.size(); ++i) {
        // U+039F and U+03BF: 0xCE 0x9F and 0xCE 0xBF.
        if (english[i] == '\xCE' && i + 1 < english.size() &&
            (english[i + 1] == '\x9F' || english[i + 1] == '\xBF')) {
            out += 'O';
            ++i;
        } else {
            out += english[i];
        }
    }
    return out;
}

bool IsResult(std::string_view word) {
    return word == "1-0" || word == "0-1" || word == "1/2-1/2" || word == "*";
}

class Reading {
public:
    Reading(std::string_view text, int gameNumber) : m_text(text) { m_error.Game = gameNumber; }

    bool Run(PgnGame& game);
    const PgnError& Error() const { return m_error; }

private:
    bool Fail(PgnError::Kind what, std::string_view text) {
        m_error.What = what;
        m_error.Text = PgnError::Printable(text);
        if (m_board) {
            m_error.MoveNumber = m_movesBegun ? m_board->CurrentMove() : 0;
            m_error.White = m_board->WhiteToMove();
        }
        return false;
    }
    bool Unterminated(PgnError::Part where, std::string_view text) {
        m_error.Open = where;
        return Fail(PgnError::Unterminated, text);
    }
    bool ReadTag(PgnGame& game);
    bool SkipComment(PgnGame& game, bool inVariation);
    bool StartBoard(PgnGame& game);
    bool PlayWord(std::string_view word, PgnGame& game);
    bool WhyRefused(std::string_view move, std::string_view word);

    std::string_view m_text;
    std::size_t m_pos = 0;
    PgnError m_error;
    BoardModel* m_board = nullptr; // once the tags are read and the start set up
    bool m_movesBegun = false;
    std::unordered_map<std::string, std::size_t> m_tagAt; // where each name is in Tags
};

bool Reading::ReadTag(PgnGame& game) {
    const std::size_t start = m_pos;
    const std::size_t lineEnd = std::min(m_text.find('\n', m_pos), m_text.size());
    std::size_t k = m_pos + 1;
    auto blanks = [&] {
        while (k < lineEnd && (m_text[k] == ' ' || m_text[k] == '\t'))
            ++k;
    };
    auto bad = [&] {
        const std::string_view line = m_text.substr(start, lineEnd - start);
        if (lineEnd == m_text.size() && line.find(']') == std::string_view::npos)
            return Unterminated(PgnError::InTag, line);
        return Fail(PgnError::BadTag, line);
    };
    blanks();
    const std::size_t nameStart = k;
    while (k < lineEnd && (std::isalnum(static_cast<unsigned char>(m_text[k])) || m_text[k] == '_'))
        ++k;
    if (k == nameStart) return bad();
    std::string name(m_text.substr(nameStart, k - nameStart));
    blanks();
    if (k >= lineEnd || m_text[k] != '"') return bad();
    ++k;
    std::string value;
    while (k < lineEnd && m_text[k] != '"') {
        if (m_text[k] == '\\' && k + 1 < lineEnd) ++k;
        value += m_text[k++];
    }
    if (k >= lineEnd) return bad();
    ++k;
    blanks();
    if (k >= lineEnd || m_text[k] != ']') return bad();
    m_pos = k + 1;
    if (!value.empty() && value.back() == '\r') value.pop_back();
    // A later tag of the same name replaces the earlier one, found through a
    // table: a game of many thousands of tags is read in linear time.
    const auto [at, added] = m_tagAt.try_emplace(name, game.Tags.size());
    if (added)
        game.Tags.emplace_back(std::move(name), std::move(value));
    else
        game.Tags[at->second].second = std::move(value);
    return true;
}

// An evaluation in the comment after a move of the main line is kept with
// that move; the rest of a comment is passed over.
bool Reading::SkipComment(PgnGame& game, bool inVariation) {
    const std::size_t close = m_text.find('}', m_pos);
    if (close == std::string_view::npos)
        return Unterminated(PgnError::InComment, m_text.substr(m_pos));
    if (!inVariation && !game.Moves.empty()) {
        if (auto eval = PgnEval::FromComment(m_text.substr(m_pos + 1, close - m_pos - 1))) {
            game.Evals.resize(game.Moves.size());
            game.Evals.back() = eval;
        }
    }
    m_pos = close + 1;
    return true;
}

// The board a thread plays its games on, one after the other: each game sets
// up its start, which clears all that matters of the one before, and saves
// making a board with its whole record for every game of a file.
BoardModel& SharedBoard() {
    thread_local BoardModel board;
    return board;
}

bool Reading::StartBoard(PgnGame& game) {
    game.Start = FenPosition::Initial();
    const std::string fen = game.Tag("FEN");
    const std::string setUp = game.Tag("SetUp");
    if (!fen.empty() && setUp != "0") {
        if (!FenPosition::Read(fen, game.Start, &m_error.Fen)) return Fail(PgnError::BadFen, fen);
    }
    BoardModel& board = SharedBoard();
    if (!game.Start.SetUp(board)) {
        m_error.Fen = FenError{FenFault::BeyondRecord};
        return Fail(PgnError::BadFen, fen);
    }
    m_board = &board;
    return true;
}

// Tells apart a move the rules forbid from one the board refuses only
// because the game has ended in a repetition or its record is full; move is
// the word as SAN reads it, word as the text has it.
bool Reading::WhyRefused(std::string_view move, std::string_view word) {
    if (m_board->CheckForThreefoldPosition()) return Fail(PgnError::AfterRepetition, word);
    MoveInfo info;
    std::memcpy(info.PosStr, m_board->PosBuf(), PosBufSize);
    info.Castling = m_board->CastlingAllowed();
    info.EnPassant = m_board->EnPassant();
    const auto fresh = std::make_unique<BoardModel>();
    PgnMove found;
    if (fresh->SetUpPosition(info, 1, m_board->WhiteToMove()) &&
        SanNotation::Read(*fresh, move, found) == SanNotation::ReadResult::Ok)
        return Fail(PgnError::RecordFull, word);
    return Fail(PgnError::NoSuchMove, word);
}

bool Reading::PlayWord(std::string_view word, PgnGame& game) {
    m_movesBegun = true;
    // Greek letters are read as their English ones; English words, all
    // ASCII, as they stand.
    std::string_view san = word;
    std::string english;
    for (const char c : word)
        if (static_cast<unsigned char>(c) >= 0x80) {
            english = EnglishMove(word);
            san = english;
            break;
        }
    PgnMove move;
    switch (SanNotation::Read(*m_board, san, move)) {
    case SanNotation::ReadResult::Ok:
        break;
    case SanNotation::ReadResult::NotAMove:
        return Fail(PgnError::NotAMove, word);
    case SanNotation::ReadResult::Ambiguous:
        return Fail(PgnError::Ambiguous, word);
    case SanNotation::ReadResult::NoSuchMove:
        return WhyRefused(san, word);
    }
    m_board->PromotionPiece = move.Promotion ? move.Promotion : 'q';
    if (!m_board->Move(move.From, move.To)) return WhyRefused(san, word);
    game.Moves.push_back(move);
    return true;
}

bool Reading::Run(PgnGame& game) {
    bool inTags = true;
    int depth = 0; // of variations
    std::size_t variationStart = 0;
    bool lineStart = true;
    while (m_pos < m_text.size()) {
        const char c = m_text[m_pos];
        if (c == '\n') {
            lineStart = true;
            ++m_pos;
            continue;
        }
        if (IsPgnSpace(c)) {
            ++m_pos;
            continue;
        }
        const bool atLineStart = lineStart;
        lineStart = false;
        if (c == '%' && atLineStart) {
            while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                ++m_pos;
            continue;
        }
        if (c == '[' && inTags) {
            if (!ReadTag(game)) return false;
            continue;
        }
        if (inTags) {
            inTags = false;
            if (!StartBoard(game)) return false;
        }
        if (c == '{') {
            if (!SkipComment(game, depth > 0)) return false;
            continue;
        }
        if (c == ';') {
            while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                ++m_pos;
            continue;
        }
        if (c == '(') {
            if (depth++ == 0) variationStart = m_pos;
            ++m_pos;
            continue;
        }
        if (c == ')') {
            if (depth == 0) return Fail(PgnError::Unbalanced, ")");
            --depth;
            ++m_pos;
            continue;
        }
        if (c == '$') {
            ++m_pos;
            while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos])))
                ++m_pos;
            continue;
        }
        std::size_t end = m_pos;
        while (end < m_text.size() && !IsPgnDelimiter(m_text[end]))
            ++end;
        if (end == m_pos) end = m_pos + 1; // a stray '[', ']', '}' or '"'
        std::string_view word = m_text.substr(m_pos, end - m_pos);
        m_pos = end;
        if (depth > 0) continue;
        if (IsResult(word)) {
            game.Result = std::string(word);
            // Whatever follows the result belongs to no game; the index never
            // puts another game's moves there.
            return true;
        }
        // A move number ("12.", "12...", or run on: "12.Nf3").
        std::size_t digits = 0;
        while (digits < word.size() && std::isdigit(static_cast<unsigned char>(word[digits])))
            ++digits;
        if (digits > 0 && digits < word.size() && word[digits] == '.') {
            word.remove_prefix(digits);
            while (!word.empty() && word.front() == '.')
                word.remove_prefix(1);
            if (word.empty()) continue;
        } else if (digits == word.size()) {
            continue; // a move number without its point
        }
        if (word == "e.p." || word == "ep") continue;
        if (!PlayWord(word, game)) return false;
    }
    if (depth > 0) return Unterminated(PgnError::InVariation, m_text.substr(variationStart));
    if (inTags && !StartBoard(game)) return false;
    if (game.Tags.empty() && game.Moves.empty()) return Fail(PgnError::NoGame, "");
    // Every game of a PGN file ends in its result, so tags without one mean
    // a text that was cut short; a bare list of moves, as typed or pasted,
    // is taken for an unfinished game.
    if (!game.Tags.empty()) {
        std::string_view tail = m_text;
        while (!tail.empty() && IsPgnSpace(tail.back()))
            tail.remove_suffix(1);
        const std::size_t lineStart = tail.rfind('\n');
        if (lineStart != std::string_view::npos) tail.remove_prefix(lineStart + 1);
        return Unterminated(PgnError::BeforeResult, tail);
    }
    return true;
}

} // namespace

// Reads into a local game, so on failure the caller's game is untouched and only error changes. On
// success error is reset, clearing what an earlier read left there.
bool PgnReader::Read(std::string_view text, int gameNumber, PgnGame& game, PgnError& error) {
    Reading reading(text, gameNumber);
    PgnGame read;
    if (!reading.Run(read)) {
        error = reading.Error();
        return false;
    }
    game = std::move(read);
    error = PgnError();
    return true;
}

} // namespace skaki
