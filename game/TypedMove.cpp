#include "game/TypedMove.h"

#include "rules/BoardModel.h"
#include "rules/GreekPieceLetters.h"
#include "rules/SanNotation.h"

#include <cstring>

namespace skaki {

namespace {

// The letters a Greek keyboard layout gives on the Latin keys that matter
// here (UTF-8): the files a to h, the x of a capture and the O of castling.
// Capital Α and Β are piece letters and stay so.
struct LayoutLetter {
    std::string_view greek;
    char latin;
};
constexpr LayoutLetter GreekLayoutLetters[] = {{"α", 'a'}, {"β", 'b'}, {"ψ", 'c'}, {"δ", 'd'},
                                               {"ε", 'e'}, {"φ", 'f'}, {"γ", 'g'}, {"η", 'h'},
                                               {"χ", 'x'}, {"ο", 'O'}, {"Ο", 'O'}};

std::string WithLatinLayoutLetters(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& letter : GreekLayoutLetters)
            if (text.substr(i, letter.greek.size()) == letter.greek) {
                out += letter.latin;
                i += letter.greek.size();
                replaced = true;
                break;
            }
        if (!replaced) out += text[i++];
    }
    return out;
}

// Squares written in capitals ("E2-E4", "B1C3") in the small letters of the
// notation. Only tried when the text as written is no move, because a
// capital B may be a bishop ("B1c3").
std::string WithSmallFiles(std::string text) {
    for (std::size_t k = 0; k + 1 < text.size(); ++k)
        if (text[k] >= 'A' && text[k] <= 'H' && text[k + 1] >= '1' && text[k + 1] <= '8')
            text[k] = static_cast<char>(text[k] - 'A' + 'a');
    return text;
}

TypedMove::Outcome OutcomeOf(SanNotation::ReadResult result) {
    switch (result) {
    case SanNotation::ReadResult::Ok:
        return TypedMove::Outcome::Ok;
    case SanNotation::ReadResult::NotAMove:
        return TypedMove::Outcome::NotAMove;
    case SanNotation::ReadResult::NoSuchMove:
        return TypedMove::Outcome::NoSuchMove;
    case SanNotation::ReadResult::Ambiguous:
        return TypedMove::Outcome::Ambiguous;
    }
    return TypedMove::Outcome::NotAMove;
}

bool EndsWithPieceLetter(std::string_view text) {
    while (!text.empty() && std::strchr("+#!?", text.back()) && text.back() != '\0')
        text.remove_suffix(1);
    if (!text.empty() && text.back() == ')') text.remove_suffix(1);
    return !text.empty() && text.back() != '\0' && std::strchr("QRBNqrbn", text.back());
}

} // namespace

std::string TypedMove::Normalised(std::string_view text) {
    std::string joined;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') joined += c;
    return WithLatinLayoutLetters(WithEnglishPieceLetters(joined));
}

TypedMove TypedMove::Read(const BoardModel& board, std::string_view text) {
    TypedMove typed;
    const std::string written = Normalised(text);
    if (written.empty()) return typed;
    // Every move is refused meanwhile; saying "illegal" would mislead.
    if (board.Thinking()) {
        typed.outcome = Outcome::ComputerThinking;
        return typed;
    }
    std::string used = written;
    auto result = SanNotation::Read(board, used, typed.move);
    if (result == SanNotation::ReadResult::NotAMove) {
        used = WithSmallFiles(written);
        result = SanNotation::Read(board, used, typed.move);
    }
    typed.outcome = OutcomeOf(result);
    typed.promotionGiven =
        typed.outcome == Outcome::Ok && typed.move.Promotion != 0 && EndsWithPieceLetter(used);
    return typed;
}

} // namespace skaki
