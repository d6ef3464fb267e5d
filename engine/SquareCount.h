#pragma once
// The engine's own count of a set's squares.

#include <cstdint>

namespace skaki {

// How many squares a set holds. The baseline processor has no instruction
// for it, and the library's call costs more than these few steps.
inline int SquareCount(std::uint64_t bits) {
    bits -= (bits >> 1) & 0x5555555555555555ull;
    bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
    bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0full;
    return int((bits * 0x0101010101010101ull) >> 56);
}

} // namespace skaki
