/*
 * Copies at most the first 40 bytes of a failed text into the form that an error carries.
 */
#include "rules/PgnError.h"

namespace skaki {

namespace {

// Counts bytes, not characters, and leaves out the three dots, so a shortened text can reach 43
// bytes.
constexpr std::size_t ShownBytes = 40;

} // namespace

std::string PgnError::Printable(std::string_view text) {
    std::string shown;
    std::size_t end = text.size() <= ShownBytes ? text.size() : ShownBytes;
    // Never end in the middle of a UTF-8 character.
    if (end < text.size())
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        shown += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    if (end < text.size()) shown += "...";
    return shown;
}

} // namespace skaki
