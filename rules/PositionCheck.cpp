/*
 * Judges a placement in stages, from counting pieces to testing checks, and reports the first
 * fault met. The order matters: the check tests look up a king and rely on the count before them
 * having found one of each colour. CheckPosition asks a scratch BoardModel about the waiting king,
 * while CheckingPieces counts the attackers of the other king with this file's own geometry.
 */
#include "rules/PositionCheck.h"

#include "rules/BoardModel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace skaki {

namespace {

struct Material {
    int kings = 0, queens = 0, rooks = 0, bishops = 0, knights = 0, pawns = 0;
    int total() const { return kings + queens + rooks + bishops + knights + pawns; }
    // Pieces beyond the starting set can only come from promoted pawns.
    int promoted() const {
        // Three queens and three knights count as 2 + 1 = 3 promoted pieces.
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

// Whether the piece on square `from` (0 = A8, 63 = H1) attacks square `to`.
bool Attacks(std::string_view squares, int from, int to) {
    const char piece = squares[std::size_t(from)];
    const bool white = std::isupper(static_cast<unsigned char>(piece));
    // Indices grow down the board, so the rank difference is taken the other way round: e2 (52) to
    // e4 (36) gives dr = 6 - 4 = 2.
    const int df = to % 8 - from % 8, dr = from / 8 - to / 8; // rank up is positive
    const int af = std::abs(df), ar = std::abs(dr);
    // Walks from the square next to the piece up to, but not including, the target. It ends only
    // if the step leads there, so callers test the alignment first.
    const auto clear = [&](int stepFile, int stepRank) {
        int f = from % 8 + stepFile, r = from / 8 - stepRank;
        for (; f + 8 * r != to; f += stepFile, r -= stepRank)
            if (squares[std::size_t(f + 8 * r)] != ' ') return false;
        return true;
    };
    const auto sign = [](int d) { return (d > 0) - (d < 0); };
    switch (std::tolower(static_cast<unsigned char>(piece))) {
    case 'p':
        // Only the diagonal steps count, not the pawn's advance: a white pawn on e4 (36) attacks
        // d5 (27) and f5 (29).
        return af == 1 && dr == (white ? 1 : -1);
    case 'n':
        return (af == 1 && ar == 2) || (af == 2 && ar == 1);
    case 'k':
        return std::max(af, ar) == 1;
    case 'b':
        return af == ar && af > 0 && clear(sign(df), sign(dr));
    case 'r':
        return (af == 0) != (ar == 0) && clear(sign(df), sign(dr));
    case 'q':
        return ((af == ar && af > 0) || ((af == 0) != (ar == 0))) && clear(sign(df), sign(dr));
    default:
        return false;
    }
}

} // namespace

int CheckingPieces(std::string_view squares, bool whiteKing) {
    if (squares.size() < 64) return 0;
    const std::size_t king = squares.substr(0, 64).find(whiteKing ? 'K' : 'k');
    if (king == std::string_view::npos) return 0;
    int checkers = 0;
    for (int k = 0; k < 64; ++k) {
        const char c = squares[std::size_t(k)];
        if (c == ' ' || bool(std::isupper(static_cast<unsigned char>(c))) == whiteKing) continue;
        if (Attacks(squares, k, int(king))) ++checkers;
    }
    return checkers;
}

PositionFault CheckPosition(std::string_view placement, bool whiteToMove) {
    const std::string squares = PlacementFromText(placement);
    Material white, black;
    for (int k = 0; k < 64; ++k) {
        const char c = squares[std::size_t(k)];
        if (c == ' ') continue;
        const bool isWhite = std::isupper(static_cast<unsigned char>(c));
        // Indices 0 to 7 are the eighth rank, 56 to 63 the first. This is reported even if the
        // king count is wrong too.
        if ((c == 'P' || c == 'p') && (k < 8 || k >= 56)) return PositionFault::PawnOnEdgeRank;
        Count(isWhite ? white : black,
              static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (white.kings != 1 || black.kings != 1) return PositionFault::KingCount;
    for (const Material* m : {&white, &black}) {
        if (m->total() > 16) return PositionFault::TooManyPieces;
        if (m->pawns > 8) return PositionFault::TooManyPawns;
        // Each promoted piece uses up a pawn: two queens beside eight pawns fail (1 > 0), beside
        // seven they pass.
        if (m->promoted() > 8 - m->pawns) return PositionFault::TooManyPromoted;
    }
    // The board's own attack test, on a scratch board that has no engine.
    BoardModel probe;
    probe.set_PosStr(squares);
    const char waitingKing = whiteToMove ? 'k' : 'K';
    // find counts from 0 but Square from 1, so a king on e8, index 4, is square 5. The king count
    // above ensures that find succeeds.
    const auto kingSq = static_cast<Square>(squares.find(waitingKing) + 1);
    const bool inCheck = whiteToMove ? probe.BlackInCheckAfter(kingSq, kingSq)
                                     : probe.WhiteInCheckAfter(kingSq, kingSq);
    if (inCheck) return PositionFault::WaitingSideInCheck;
    // No move checks with more than two pieces at once (the piece moved and
    // a line it uncovers, or the two lines of an en-passant capture).
    if (CheckingPieces(squares, whiteToMove) > 2) return PositionFault::ImpossibleCheck;
    return PositionFault::None;
}

} // namespace skaki
