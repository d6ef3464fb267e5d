// The draw rules over a whole game: repetition and the fifty-move rule, for
// a search that knows the game before its root (SetGameHistory).

#include "engine/ChessEngine.h"

namespace skaki {

namespace {

// A strong 64-bit mix (the finaliser of splitmix64): any change of a piece
// set changes the key, and two positions share one by chance only.
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

} // namespace

std::uint64_t ChessEngine::PositionKey() const {
    std::uint64_t key = Mix(std::uint64_t(SideToMove) << 8 | std::uint64_t(CastleRights));
    // An en-passant square that no pawn can use leaves the position as it is.
    if (EpSquare >= 0 && (PawnAttackers[SideToMove][EpSquare] & Bits[SideToMove][Pawn]))
        key = Mix(key ^ ((std::uint64_t(EpSquare) + 1) << 16));
    for (int c = White; c <= Black; ++c)
        for (int p = Pawn; p <= King; ++p)
            key = Mix((key + std::uint64_t(6 * c + p + 1)) ^ Bits[c][p]);
    return key;
}

bool ChessEngine::DrawnByRule() {
    const std::uint64_t key = PositionKey();
    PathKeys[Ply] = key;
    // The plies since the last capture or pawn move on the way here.
    int since = Ply;
    while (since > 0) {
        const UndoRecord& undo = UndoStack[since - 1];
        if (undo.Captured != Empty || (MoveFlags(undo.Move) & MovePawn)) break;
        --since;
    }
    const bool throughRoot = since == 0;
    const int halfMoves = (Ply - since) + (throughRoot ? m_halfMoves : 0);
    if (halfMoves >= 100) {
        // Mate given with the hundredth half-move still counts.
        if (!InCheck(SideToMove)) return true;
        GenerateMoves();
        for (int i = PlyStart[Ply]; i < PlyEnd[Ply]; ++i)
            if (DoMove(MoveStack.Move[i])) {
                UndoMove();
                return true;
            }
        return false;
    }
    // A repetition inside the search can be made again, so it is a draw at
    // once; the root and the game before it count towards the third time.
    int seen = 0;
    for (int p = Ply - 2; p >= since; p -= 2) {
        if (PathKeys[p] != key) continue;
        if (p > 0) return true;
        ++seen;
    }
    if (!throughRoot) return false;
    // The game's positions with this side to move: the history's last entry
    // is one ply before the root.
    for (int i = m_gameKeyCount - 1 - ((Ply + 1) & 1); i >= 0; i -= 2)
        if (m_gameKeys[i] == key && ++seen >= 2) return true;
    return false;
}

} // namespace skaki
