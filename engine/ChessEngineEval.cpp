// The static evaluation: tables prepared once per search, then summed.

#include "ChessEngine.h"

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
}

int ChessEngine::Evaluate() const {
    int score[2] = {0, 0};
    int pawnCount[2][10] = {};
    for (int s = 0; s < 64; ++s) {
        int c = SquareColour[s];
        if (c == Empty) continue;
        int p = SquarePiece[s];
        if (p == Pawn) ++pawnCount[c][s % 8 + 1];
        score[c] += PieceSquare[c][p][s];
    }
    for (int s = 0; s < 64; ++s) {
        int c = SquareColour[s];
        if (c == Empty) continue;
        int o = c ^ 1, f = s % 8 + 1;
        switch (SquarePiece[s]) {
        case Pawn:
            if (pawnCount[c][f] > 1) score[c] -= 5;
            if (pawnCount[c][f - 1] == 0 && pawnCount[c][f + 1] == 0) {
                score[c] -= 20;
                if (pawnCount[o][f] == 0) score[c] -= 10;
            }
            if (pawnCount[o][f - 1] == 0 && pawnCount[o][f] == 0 && pawnCount[o][f + 1] == 0)
                score[c] += 2 * PieceSquare[c][Pawn][s];
            break;
        case Rook:
            if (pawnCount[c][f] == 0) {
                score[c] += 10;
                if (pawnCount[o][f] == 0) score[c] += 5;
            }
            break;
        default:
            break;
        }
    }
    return score[SideToMove] - score[OtherSide];
}
