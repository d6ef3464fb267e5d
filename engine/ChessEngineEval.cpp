// The static evaluation: tables prepared once per search, then summed.

#include "engine/ChessEngine.h"
#include "engine/SquareCount.h"

#include <bit>
#include <cstring>

namespace skaki {

namespace {

// How many squares a set of seldom more than two holds, without the branches
// of a loop whose length is hard to foresee.
inline int FewSquares(std::uint64_t bits) {
    int count = bits != 0;
    bits &= bits - 1;
    count += bits != 0;
    bits &= bits - 1;
    while (bits) { // more than two, seldom
        ++count;
        bits &= bits - 1;
    }
    return count;
}

} // namespace

// Scores the working position by summing prepared per-square values, then adding pawn and rook
// terms. PrepareEvaluation fixes the tables from the material and kings on the board when it runs;
// later moves change the running sums but not the tables, so a new root needs a new call. Evaluate
// combines those sums with the pawn terms, which PawnTerms takes from a cache and ScorePawns
// computes on a miss. The stamp ties a cached entry to the tables it was computed from.
void ChessEngine::PrepareEvaluation() {
    std::memset(PieceSquare, 0, sizeof PieceSquare);
    for (int s = 0; s < 64; ++s) {
        int m = Mirror[s];
        PieceSquare[White][Pawn][s] = PieceValue[Pawn] + PawnTable[s];
        PieceSquare[White][Knight][s] = PieceValue[Knight] + MinorTable[s];
        PieceSquare[White][Bishop][s] = PieceValue[Bishop] + MinorTable[s];
        PieceSquare[White][Rook][s] = PieceValue[Rook];
        PieceSquare[White][Queen][s] = PieceValue[Queen];
        PieceSquare[Black][Pawn][s] = PieceValue[Pawn] + PawnTable[m];
        PieceSquare[Black][Knight][s] = PieceValue[Knight] + MinorTable[m];
        PieceSquare[Black][Bishop][s] = PieceValue[Bishop] + MinorTable[m];
        PieceSquare[Black][Rook][s] = PieceValue[Rook];
        PieceSquare[Black][Queen][s] = PieceValue[Queen];
    }
    for (int colour = White; colour <= Black; ++colour) {
        int enemyMaterial = 0, king = -1;
        for (int s = 0; s < 64; ++s) {
            int piece = SquarePiece[s];
            if (SquareColour[s] == (colour ^ 1) && piece >= Knight && piece <= Queen)
                enemyMaterial += PieceValue[piece];
            if (SquareColour[s] == colour && piece == King && king == -1) king = s;
        }
        // Pawns do not count here, and a sum of exactly 1400 already selects the endgame table.
        const bool middle = enemyMaterial > 1400;
        for (int s = 0; s < 64; ++s) {
            int t = colour == White ? s : Mirror[s];
            PieceSquare[colour][King][s] = middle ? KingMiddleTable[t] : KingEndTable[t];
        }
        if (!middle || king == -1) continue;
        const int file = king % 8;
        // Files f to h take the king-side shelter, a to c the queen-side one; a king on d or e
        // leaves its pawn entries as they are.
        const int* shelter = file >= 5 ? KingSideShelter : file <= 2 ? QueenSideShelter : nullptr;
        if (!shelter) continue;
        for (int s = 0; s < 64; ++s)
            PieceSquare[colour][Pawn][s] += shelter[colour == White ? s : Mirror[s]];
    }
    RecountTables();
    ++PawnStamp; // the passed-pawn bonus reads the pawn entries just rebuilt
}

// The first pass over the squares, the sum of the prepared entries, is kept
// up to date by every change of a square (TableSum); the pawn terms come from
// the pawn cache, and so do the files on which the rooks earn a bonus.
int ChessEngine::Evaluate() const {
    const PawnEntry& pawns = PawnTerms();
    const auto rookFiles = [&](int c) {
        const std::uint64_t rooks = Bits[c][Rook];
        return 10 * FewSquares(rooks & pawns.HalfOpen[c]) + 15 * FewSquares(rooks & pawns.Open[c]);
    };
    const int white = TableSum[White] + pawns.Score[White] + rookFiles(White);
    const int black = TableSum[Black] + pawns.Score[Black] + rookFiles(Black);
    return SideToMove == White ? white - black : black - white;
}

inline const ChessEngine::PawnEntry& ChessEngine::PawnTerms() const {
    const std::uint64_t white = Bits[White][Pawn], black = Bits[Black][Pawn];
    const std::uint64_t hash =
        (white * 0x9E3779B97F4A7C15ull) ^ (black * 0xC2B2AE3D27D4EB4Full) ^ (black >> 29);
    PawnEntry& entry = PawnCache[hash >> (64 - PawnCacheBits)];
    // The full pawn sets are compared, so two structures sharing a slot cost a recomputation, not
    // a wrong score.
    if (entry.Stamp == PawnStamp && entry.Pawns[White] == white && entry.Pawns[Black] == black)
        [[likely]]
        return entry;
    ScorePawns(entry);
    return entry;
}

void ChessEngine::ScorePawns(PawnEntry& entry) const {
    const std::uint64_t white = Bits[White][Pawn], black = Bits[Black][Pawn];
    // Files as eight-bit sets: a file's own set, its neighbours' set, and
    // those of each colour that hold a pawn.
    int files[2];
    for (int c = White; c <= Black; ++c) {
        std::uint64_t folded = Bits[c][Pawn];
        folded |= folded >> 32;
        folded |= folded >> 16;
        folded |= folded >> 8;
        files[c] = int(folded & 0xff);
    }
    constexpr std::uint64_t fileA = 0x0101010101010101ull;
    // Each term counts the pawns of one set, made from the file sets at
    // once: a loop asking every pawn its questions mispredicted several
    // times a structure.
    for (int c = White; c <= Black; ++c) {
        const std::uint64_t own = Bits[c][Pawn];
        const unsigned mine = unsigned(files[c]), theirs = unsigned(files[c ^ 1]);
        const auto sides = [](unsigned set) { return ((set << 1) | (set >> 1)) & 0xff; };
        // The squares that have one of the pawns on a higher square of their
        // file, and those that have one on a lower square.
        std::uint64_t lower = own >> 8, higher = own << 8;
        lower |= lower >> 8;
        higher |= higher << 8;
        lower |= lower >> 16;
        higher |= higher << 16;
        lower |= lower >> 32;
        higher |= higher << 32;
        const std::uint64_t doubled = own & (lower | higher);
        const unsigned isolated = mine & ~sides(mine);
        const std::uint64_t alone = own & (std::uint64_t(isolated) * fileA);
        const std::uint64_t aloneOpen = own & (std::uint64_t(isolated & ~theirs) * fileA);
        int score =
            -5 * SquareCount(doubled) - 20 * SquareCount(alone) - 10 * SquareCount(aloneOpen);
        const std::uint64_t passed =
            own & (std::uint64_t(~(theirs | sides(theirs)) & 0xff) * fileA);
        for (std::uint64_t pawns = passed; pawns; pawns &= pawns - 1)
            score += 2 * PieceSquare[c][Pawn][std::countr_zero(pawns)];
        entry.Score[c] = score;
    }
    // An eight-bit file set times fileA is those files' squares.
    for (int c = White; c <= Black; ++c) {
        const unsigned without = ~unsigned(files[c]) & 0xff;
        entry.HalfOpen[c] = std::uint64_t(without & files[c ^ 1]) * fileA;
        entry.Open[c] = std::uint64_t(without & ~unsigned(files[c ^ 1])) * fileA;
    }
    entry.Pawns[White] = white;
    entry.Pawns[Black] = black;
    entry.Stamp = PawnStamp;
}

} // namespace skaki
