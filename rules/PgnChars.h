#pragma once
// The classes of bytes that the PGN index and reader ask of every byte of a
// file, answered from tables.

#include <array>
#include <string_view>

namespace skaki {

namespace pgnchars {
constexpr std::array<bool, 256> Table(std::string_view members) {
    std::array<bool, 256> table{};
    for (const char c : members)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}
inline constexpr std::array<bool, 256> Spaces = Table(" \t\r\n\f\v");
// What ends a word of the moves.
inline constexpr std::array<bool, 256> Delimiters = Table(" \t\r\n\f\v{}()[];$\"");
} // namespace pgnchars

inline bool IsPgnSpace(char c) {
    return pgnchars::Spaces[static_cast<unsigned char>(c)];
}
inline bool IsPgnDelimiter(char c) {
    return pgnchars::Delimiters[static_cast<unsigned char>(c)];
}

} // namespace skaki
