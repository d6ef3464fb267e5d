#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace skaki {

// The piece letters Greek players write (UTF-8): Ρ king, Β queen, Π rook,
// Α bishop, Ι knight.
struct GreekPieceLetter {
    char english;
    std::string_view greek;
};
inline constexpr GreekPieceLetter GreekPieceLetters[] = {
    {'K', "Ρ"}, {'Q', "Β"}, {'R', "Π"}, {'B', "Α"}, {'N', "Ι"}};

// The text with each Greek piece letter replaced by its English one, so that
// one SAN reader serves both.
inline std::string WithEnglishPieceLetters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& letter : GreekPieceLetters) {
            if (text.substr(i, letter.greek.size()) == letter.greek) {
                out += letter.english;
                i += letter.greek.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

} // namespace skaki
