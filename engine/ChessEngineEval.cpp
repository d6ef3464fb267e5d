// The static evaluation: tables prepared once per search, then summed.

#include "engine/ChessEngine.h"

#include <bit>
#include <cstring>

namespace skaki {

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
        const bool middle = enemyMaterial > 1400;
        for (int s = 0; s < 64; ++s) {
            int t = colour == White ? s : Mirror[s];
            PieceSquare[colour][King][s] = middle ? KingMiddleTable[t] : KingEndTable[t];
        }
        if (!middle || king == -1) continue;
        const int file = king % 8;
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
    int score[2] = {TableSum[White] + pawns.Score[White], TableSum[Black] + pawns.Score[Black]};
    for (int c = White; c <= Black; ++c) {
        const std::uint64_t rooks = Bits[c][Rook];
        for (std::uint64_t r = rooks & pawns.HalfOpen[c]; r; r &= r - 1)
            score[c] += 10;
        for (std::uint64_t r = rooks & pawns.Open[c]; r; r &= r - 1)
            score[c] += 15;
    }
    return score[SideToMove] - score[OtherSide];
}

inline const ChessEngine::PawnEntry& ChessEngine::PawnTerms() const {
    const std::uint64_t white = Bits[White][Pawn], black = Bits[Black][Pawn];
    const std::uint64_t hash =
        (white * 0x9E3779B97F4A7C15ull) ^ (black * 0xC2B2AE3D27D4EB4Full) ^ (black >> 29);
    PawnEntry& entry = PawnCache[hash >> (64 - PawnCacheBits)];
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
    for (int c = White; c <= Black; ++c) {
        const int o = c ^ 1;
        const std::uint64_t own = Bits[c][Pawn];
        int score = 0;
        for (std::uint64_t pawns = own; pawns; pawns &= pawns - 1) {
            const int s = std::countr_zero(pawns), f = s % 8;
            const int file = 1 << f, sides = ((file << 1) | (file >> 1)) & 0xff;
            const std::uint64_t onFile = own & (fileA << f);
            if (onFile & (onFile - 1)) score -= 5;
            if (!(files[c] & sides)) {
                score -= 20;
                if (!(files[o] & file)) score -= 10;
            }
            if (!(files[o] & (sides | file))) score += 2 * PieceSquare[c][Pawn][s];
        }
        entry.Score[c] = score;
    }
    for (int c = White; c <= Black; ++c) {
        std::uint64_t halfOpen = 0, open = 0;
        for (int f = 0; f < 8; ++f) {
            if (files[c] >> f & 1) continue;
            ((files[c ^ 1] >> f & 1) ? halfOpen : open) |= fileA << f;
        }
        entry.HalfOpen[c] = halfOpen;
        entry.Open[c] = open;
    }
    entry.Pawns[White] = white;
    entry.Pawns[Black] = black;
    entry.Stamp = PawnStamp;
}

} // namespace skaki
