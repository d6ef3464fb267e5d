// Move generation, attack tests and making and taking back moves.

#include "ChessEngine.h"

#include <utility>

void ChessEngine::AddMove(int from, int to, int flags) {
    if ((flags & MovePawn) && (SideToMove == White ? to <= 7 : to >= 56)) {
        AddPromotions(from, to, flags);
        return;
    }
    int& end = PlyEnd[Ply];
    if (end >= MoveStackSize) {
        FOverflow = true;
        return;
    }
    StackedMove& entry = MoveStack[end++];
    entry.Move = MakeMove(from, to, 0, flags);
    entry.Score = (flags & MoveCapture) ? 1000000 + 10 * SquarePiece[to] - SquarePiece[from]
                                        : HistoryScore[from][to];
}

void ChessEngine::AddPromotions(int from, int to, int flags) {
    int& end = PlyEnd[Ply];
    for (int p = Knight; p <= Queen; ++p) {
        if (end >= MoveStackSize) {
            FOverflow = true;
            return;
        }
        StackedMove& entry = MoveStack[end++];
        entry.Move = MakeMove(from, to, p, flags | MovePromote);
        entry.Score = 1000000 + 10 * p;
    }
}

void ChessEngine::GenerateMoves() {
    PlyEnd[Ply] = PlyStart[Ply];
    if (Ply >= MaxPly - 1) return; // no room for the next ply's range
    for (int s = 0; s < 64; ++s) {
        if (SquareColour[s] != SideToMove) continue;
        int piece = SquarePiece[s];
        if (piece == Pawn) {
            // A pawn on its own last rank cannot come from play; it has no
            // squares ahead and is skipped.
            if (SideToMove == White) {
                if (s <= 7) continue;
                if (s % 8 != 0 && SquareColour[s - 9] == Black)
                    AddMove(s, s - 9, MoveCapture | MovePawn);
                if (s % 8 != 7 && SquareColour[s - 7] == Black)
                    AddMove(s, s - 7, MoveCapture | MovePawn);
                if (SquareColour[s - 8] == Empty) {
                    AddMove(s, s - 8, MovePawn);
                    if (s >= 48 && SquareColour[s - 16] == Empty)
                        AddMove(s, s - 16, MovePawn | MovePawnDouble);
                }
            } else {
                if (s >= 56) continue;
                if (s % 8 != 0 && SquareColour[s + 7] == White)
                    AddMove(s, s + 7, MoveCapture | MovePawn);
                if (s % 8 != 7 && SquareColour[s + 9] == White)
                    AddMove(s, s + 9, MoveCapture | MovePawn);
                if (SquareColour[s + 8] == Empty) {
                    AddMove(s, s + 8, MovePawn);
                    if (s <= 15 && SquareColour[s + 16] == Empty)
                        AddMove(s, s + 16, MovePawn | MovePawnDouble);
                }
            }
            continue;
        }
        for (int d = 0; d < DirectionCount[piece]; ++d) {
            for (int n = s;;) {
                n = Mailbox[MailboxIndex[n] + Direction[piece][d]];
                if (n == -1) break;
                if (SquareColour[n] != Empty) {
                    if (SquareColour[n] == OtherSide) AddMove(s, n, MoveCapture);
                    break;
                }
                AddMove(s, n, 0);
                if (!Slider[piece]) break;
            }
        }
    }
    if (SideToMove == White) {
        if (CastleRights & 1) AddMove(60, 62, MoveCastle);
        if (CastleRights & 2) AddMove(60, 58, MoveCastle);
    } else {
        if (CastleRights & 4) AddMove(4, 6, MoveCastle);
        if (CastleRights & 8) AddMove(4, 2, MoveCastle);
    }
    if (EpSquare != -1) {
        int e = EpSquare;
        const int flags = MoveCapture | MoveEnPassant | MovePawn;
        if (SideToMove == White) {
            if (e % 8 != 0 && e + 7 < 64 && SquareColour[e + 7] == White &&
                SquarePiece[e + 7] == Pawn)
                AddMove(e + 7, e, flags);
            if (e % 8 != 7 && e + 9 < 64 && SquareColour[e + 9] == White &&
                SquarePiece[e + 9] == Pawn)
                AddMove(e + 9, e, flags);
        } else {
            if (e % 8 != 0 && e - 9 >= 0 && SquareColour[e - 9] == Black &&
                SquarePiece[e - 9] == Pawn)
                AddMove(e - 9, e, flags);
            if (e % 8 != 7 && e - 7 >= 0 && SquareColour[e - 7] == Black &&
                SquarePiece[e - 7] == Pawn)
                AddMove(e - 7, e, flags);
        }
    }
    PlyStart[Ply + 1] = PlyEnd[Ply];
}

void ChessEngine::GenerateCaptures() {
    PlyEnd[Ply] = PlyStart[Ply];
    if (Ply >= MaxPly - 1) return;
    for (int s = 0; s < 64; ++s) {
        if (SquareColour[s] != SideToMove) continue;
        int piece = SquarePiece[s];
        if (piece == Pawn) {
            if (SideToMove == White) {
                if (s <= 7) continue;
                if (s % 8 != 0 && SquareColour[s - 9] == Black)
                    AddMove(s, s - 9, MoveCapture | MovePawn);
                if (s % 8 != 7 && SquareColour[s - 7] == Black)
                    AddMove(s, s - 7, MoveCapture | MovePawn);
                if (s <= 15 && SquareColour[s - 8] == Empty) AddMove(s, s - 8, MovePawn);
            } else {
                if (s >= 56) continue;
                if (s % 8 != 0 && SquareColour[s + 7] == White)
                    AddMove(s, s + 7, MoveCapture | MovePawn);
                if (s % 8 != 7 && SquareColour[s + 9] == White)
                    AddMove(s, s + 9, MoveCapture | MovePawn);
                if (s >= 48 && SquareColour[s + 8] == Empty) AddMove(s, s + 8, MovePawn);
            }
            continue;
        }
        for (int d = 0; d < DirectionCount[piece]; ++d) {
            for (int n = s;;) {
                n = Mailbox[MailboxIndex[n] + Direction[piece][d]];
                if (n == -1) break;
                if (SquareColour[n] != Empty) {
                    if (SquareColour[n] == OtherSide) AddMove(s, n, MoveCapture);
                    break;
                }
                if (!Slider[piece]) break;
            }
        }
    }
    if (EpSquare != -1) {
        int e = EpSquare;
        const int flags = MoveCapture | MoveEnPassant | MovePawn;
        if (SideToMove == White) {
            if (e % 8 != 0 && e + 7 < 64 && SquareColour[e + 7] == White &&
                SquarePiece[e + 7] == Pawn)
                AddMove(e + 7, e, flags);
            if (e % 8 != 7 && e + 9 < 64 && SquareColour[e + 9] == White &&
                SquarePiece[e + 9] == Pawn)
                AddMove(e + 9, e, flags);
        } else {
            if (e % 8 != 0 && e - 9 >= 0 && SquareColour[e - 9] == Black &&
                SquarePiece[e - 9] == Pawn)
                AddMove(e - 9, e, flags);
            if (e % 8 != 7 && e - 7 >= 0 && SquareColour[e - 7] == Black &&
                SquarePiece[e - 7] == Pawn)
                AddMove(e - 7, e, flags);
        }
    }
    PlyStart[Ply + 1] = PlyEnd[Ply];
}

bool ChessEngine::IsAttacked(int square, int colour) const {
    for (int i = 0; i < 64; ++i) {
        if (SquareColour[i] != colour) continue;
        int piece = SquarePiece[i];
        if (piece == Pawn) {
            if (colour == White) {
                if (i % 8 != 0 && i - 9 == square) return true;
                if (i % 8 != 7 && i - 7 == square) return true;
            } else {
                if (i % 8 != 0 && i + 7 == square) return true;
                if (i % 8 != 7 && i + 9 == square) return true;
            }
            continue;
        }
        for (int d = 0; d < DirectionCount[piece]; ++d) {
            for (int n = i;;) {
                n = Mailbox[MailboxIndex[n] + Direction[piece][d]];
                if (n == -1) break;
                if (n == square) return true;
                if (SquareColour[n] != Empty || !Slider[piece]) break;
            }
        }
    }
    return false;
}

bool ChessEngine::InCheck(int colour) const {
    for (int i = 0; i < 64; ++i)
        if (SquareColour[i] == colour && SquarePiece[i] == King) return IsAttacked(i, colour ^ 1);
    return false;
}

bool ChessEngine::DoMove(std::uint32_t move) {
    if (Ply >= MaxPly - 1) return false;
    const int f = MoveFrom(move), t = MoveTo(move), flags = MoveFlags(move);
    if (flags & MoveCastle) {
        if (InCheck(SideToMove)) return false;
        int rookFrom, rookTo;
        switch (t) {
        case 62:
            if (SquareColour[61] != Empty || SquareColour[62] != Empty ||
                IsAttacked(61, OtherSide) || IsAttacked(62, OtherSide))
                return false;
            rookFrom = 63, rookTo = 61;
            break;
        case 58:
            if (SquareColour[57] != Empty || SquareColour[58] != Empty ||
                SquareColour[59] != Empty || IsAttacked(58, OtherSide) || IsAttacked(59, OtherSide))
                return false;
            rookFrom = 56, rookTo = 59;
            break;
        case 6:
            if (SquareColour[5] != Empty || SquareColour[6] != Empty || IsAttacked(5, OtherSide) ||
                IsAttacked(6, OtherSide))
                return false;
            rookFrom = 7, rookTo = 5;
            break;
        case 2:
            if (SquareColour[1] != Empty || SquareColour[2] != Empty || SquareColour[3] != Empty ||
                IsAttacked(2, OtherSide) || IsAttacked(3, OtherSide))
                return false;
            rookFrom = 0, rookTo = 3;
            break;
        default:
            return false;
        }
        SquareColour[rookTo] = SideToMove;
        SquarePiece[rookTo] = Rook;
        SquareColour[rookFrom] = Empty;
        SquarePiece[rookFrom] = Empty;
    }
    UndoRecord& undo = UndoStack[Ply];
    undo.Move = move;
    undo.Captured = SquarePiece[t];
    undo.CastleRights = CastleRights;
    undo.EpSquare = EpSquare;
    ++Ply;
    CastleRights &= CastleKeep[f] & CastleKeep[t];
    if (flags & MovePawnDouble)
        EpSquare = SideToMove == White ? t + 8 : t - 8;
    else
        EpSquare = -1;
    SquareColour[t] = SideToMove;
    SquarePiece[t] = (flags & MovePromote) ? MovePromotion(move) : SquarePiece[f];
    SquareColour[f] = Empty;
    SquarePiece[f] = Empty;
    if (flags & MoveEnPassant) {
        int victim = SideToMove == White ? t + 8 : t - 8;
        SquareColour[victim] = Empty;
        SquarePiece[victim] = Empty;
    }
    std::swap(SideToMove, OtherSide);
    if (InCheck(OtherSide)) {
        UndoMove();
        return false;
    }
    return true;
}

void ChessEngine::UndoMove() {
    std::swap(SideToMove, OtherSide);
    --Ply;
    const UndoRecord& undo = UndoStack[Ply];
    CastleRights = undo.CastleRights;
    EpSquare = undo.EpSquare;
    const int f = MoveFrom(undo.Move), t = MoveTo(undo.Move), flags = MoveFlags(undo.Move);
    SquareColour[f] = SideToMove;
    SquarePiece[f] = (flags & MovePromote) ? Pawn : SquarePiece[t];
    if (undo.Captured == Empty) {
        SquareColour[t] = Empty;
        SquarePiece[t] = Empty;
    } else {
        SquareColour[t] = OtherSide;
        SquarePiece[t] = undo.Captured;
    }
    if (flags & MoveCastle) {
        int corner, rookSquare;
        switch (t) {
        case 62:
            corner = 63, rookSquare = 61;
            break;
        case 58:
            corner = 56, rookSquare = 59;
            break;
        case 6:
            corner = 7, rookSquare = 5;
            break;
        default:
            corner = 0, rookSquare = 3;
            break;
        }
        SquareColour[corner] = SideToMove;
        SquarePiece[corner] = Rook;
        SquareColour[rookSquare] = Empty;
        SquarePiece[rookSquare] = Empty;
    }
    if (flags & MoveEnPassant) {
        int victim = SideToMove == White ? t + 8 : t - 8;
        SquareColour[victim] = OtherSide;
        SquarePiece[victim] = Pawn;
    }
}
