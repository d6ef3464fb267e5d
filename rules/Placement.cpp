/*
 * Turns a text into exactly 64 squares, either from a start word or character by character, so
 * callers can index the result without checking its length.
 */
#include "rules/Placement.h"

#include "rules/ChessTypes.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace skaki {

std::string PlacementFromText(std::string_view text) {
    // Text editors end a file's last line with LF or CR LF.
    std::string_view word = text;
    while (!word.empty() && (word.back() == '\n' || word.back() == '\r'))
        word.remove_suffix(1);
    std::string lower(word);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "init" || lower == "newgame") return InitialPosition;

    static constexpr char allowed[] = " PNBRQKpnbrqk";
    std::string squares(64, ' ');
    const std::size_t n = std::min<std::size_t>(text.size(), 64);
    // strchr also finds the terminating NUL, so a NUL in the text must be excluded first.
    for (std::size_t k = 0; k < n; ++k)
        if (text[k] != '\0' && std::strchr(allowed, text[k])) squares[k] = text[k];
    return squares;
}

} // namespace skaki
