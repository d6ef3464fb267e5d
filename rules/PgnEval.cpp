/*
 * Writes an evaluation as text and finds one inside a comment. Reading cuts out the value after
 * the tag, then follows either the mate branch or the pawn branch, so at most one of the two
 * fields is filled. Both branches parse digits through ReadInteger, and a value it refuses gives
 * nullopt.
 */
#include "rules/PgnEval.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace skaki {

std::string PgnEval::Text() const {
    // Appended rather than "#" + ...: GCC 12 at -O3 warns falsely on that.
    if (MateIn != 0) return std::string(1, '#').append(std::to_string(MateIn));
    char text[32];
    // The sign is written apart because -35 / 100 is 0 and would lose it; -35 gives "-0.35".
    std::snprintf(text, sizeof text, "%s%d.%02d", Centipawns < 0 ? "-" : "",
                  std::abs(Centipawns) / 100, std::abs(Centipawns) % 100);
    return text;
}

namespace {

// Digits with an optional sign; false unless the whole text is that.
bool ReadInteger(std::string_view text, int& value) {
    // from_chars takes a leading '-' but no '+'.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.size() > 9) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::optional<PgnEval> PgnEval::FromComment(std::string_view comment) {
    constexpr std::string_view tag = "[%eval";
    const std::size_t at = comment.find(tag);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = comment.substr(at + tag.size());
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    rest = rest.substr(0, close);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        rest.remove_prefix(1);
    // Further fields ("0.35,12" with a depth) are passed over.
    rest = rest.substr(0, std::min(rest.find_first_of(", \t"), rest.size()));
    PgnEval eval;
    if (!rest.empty() && rest.front() == '#') {
        // Zero stands for no mate, so "#0" is refused.
        if (!ReadInteger(rest.substr(1), eval.MateIn) || eval.MateIn == 0) return std::nullopt;
        return eval;
    }
    // Kept apart from the digits, since the whole part of "-0.35" is just 0.
    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    const std::size_t point = rest.find('.');
    const std::string_view whole = rest.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : rest.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    int pawns = 0, hundredths = 0;
    // The sign is already gone, so a second one, as in "--1", is refused.
    if (!whole.empty() &&
        (!ReadInteger(whole, pawns) || whole.front() == '-' || whole.front() == '+'))
        return std::nullopt;
    if (pawns > 1000) pawns = 1000; // beyond any material; keeps the sum in range
    if (!fraction.empty()) {
        // Further digits are dropped without rounding: "0.359" gives 35.
        const std::string_view two = fraction.substr(0, 2);
        if (fraction.find_first_not_of("0123456789") != std::string_view::npos ||
            !ReadInteger(two, hundredths))
            return std::nullopt;
        // A single digit means tenths: "-1.2" has 20 hundredths and ends as -120.
        if (two.size() == 1) hundredths *= 10;
    }
    eval.Centipawns = (negative ? -1 : 1) * (pawns * 100 + hundredths);
    return eval;
}

} // namespace skaki
