#include "rules/PositionCheck.h"

#include "rules/BoardModel.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace skaki {

namespace {

struct Material {
    int kings = 0, queens = 0, rooks = 0, bishops = 0, knights = 0, pawns = 0;
    int total() const { return kings + queens + rooks + bishops + knights + pawns; }
    // Pieces beyond the starting set can only come from promoted pawns.
    int promoted() const {
        return std::max(0, queens - 1) + std::max(0, rooks - 2) + std::max(0, bishops - 2) +
               std::max(0, knights - 2);
    }
};

void Count(Material& m, char lower) {
    switch (lower) {
    case 'k':
        ++m.kings;
        break;
    case 'q':
        ++m.queens;
        break;
    case 'r':
        ++m.rooks;
        break;
    case 'b':
        ++m.bishops;
        break;
    case 'n':
        ++m.knights;
        break;
    case 'p':
        ++m.pawns;
        break;
    default:
        break;
    }
}

} // namespace

PositionFault CheckPosition(std::string_view placement, bool whiteToMove) {
    const std::string squares = PlacementFromText(placement);
    Material white, black;
    for (int k = 0; k < 64; ++k) {
        const char c = squares[std::size_t(k)];
        if (c == ' ') continue;
        const bool isWhite = std::isupper(static_cast<unsigned char>(c));
        if ((c == 'P' || c == 'p') && (k < 8 || k >= 56)) return PositionFault::PawnOnEdgeRank;
        Count(isWhite ? white : black,
              static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (white.kings != 1 || black.kings != 1) return PositionFault::KingCount;
    for (const Material* m : {&white, &black}) {
        if (m->total() > 16) return PositionFault::TooManyPieces;
        if (m->pawns > 8) return PositionFault::TooManyPawns;
        if (m->promoted() > 8 - m->pawns) return PositionFault::TooManyPromoted;
    }
    // The board's own attack test, on a scratch board that has no engine.
    BoardModel probe;
    probe.set_PosStr(squares);
    const char waitingKing = whiteToMove ? 'k' : 'K';
    const auto kingSq = static_cast<Square>(squares.find(waitingKing) + 1);
    const bool inCheck = whiteToMove ? probe.BlackInCheckAfter(kingSq, kingSq)
                                     : probe.WhiteInCheckAfter(kingSq, kingSq);
    return inCheck ? PositionFault::WaitingSideInCheck : PositionFault::None;
}

} // namespace skaki
