// The static evaluation: tables prepared once per search, then summed.

#include "ChessEngine.h"

#include <bit>
#include <cstring>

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
}

// The first pass over the squares, the sum of the prepared entries, is kept
// up to date by every change of a square (TableSum); the second pass visits
// only the pawns and rooks.
int ChessEngine::Evaluate() const {
    int score[2] = {TableSum[White], TableSum[Black]};
    int pawnCount[2][10] = {};
    for (int c = White; c <= Black; ++c)
        for (std::uint64_t pawns = Bits[c][Pawn]; pawns; pawns &= pawns - 1)
            ++pawnCount[c][std::countr_zero(pawns) % 8 + 1];
    for (int c = White; c <= Black; ++c) {
        const int o = c ^ 1;
        for (std::uint64_t pawns = Bits[c][Pawn]; pawns; pawns &= pawns - 1) {
            const int s = std::countr_zero(pawns), f = s % 8 + 1;
            if (pawnCount[c][f] > 1) score[c] -= 5;
            if (pawnCount[c][f - 1] == 0 && pawnCount[c][f + 1] == 0) {
                score[c] -= 20;
                if (pawnCount[o][f] == 0) score[c] -= 10;
            }
            if (pawnCount[o][f - 1] == 0 && pawnCount[o][f] == 0 && pawnCount[o][f + 1] == 0)
                score[c] += 2 * PieceSquare[c][Pawn][s];
        }
        for (std::uint64_t rooks = Bits[c][Rook]; rooks; rooks &= rooks - 1) {
            const int f = std::countr_zero(rooks) % 8 + 1;
            if (pawnCount[c][f] == 0) {
                score[c] += 10;
                if (pawnCount[o][f] == 0) score[c] += 5;
            }
        }
    }
    return score[SideToMove] - score[OtherSide];
}
