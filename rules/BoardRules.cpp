#include "rules/BoardModel.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace skaki {

namespace {

// XPos, YPos and MouseToSquare where the compiler can see them: the rules
// ask for them at every step of every ray.
inline int File(Square sq) {
    return (sq - 1) % 8 + 1;
}
inline int Rank(Square sq) {
    return 8 - (sq - 1) / 8;
}
inline Square SquareAt(int file, int rank) {
    if (file < 1 || file > 8 || rank < 1 || rank > 8) return None;
    return static_cast<Square>((8 - rank) * 8 + file);
}

// ColorOfPiece for a square of the board (1..64): 1 white, 0 black, -1 none.
inline int ColourOf(const char* buf, Square sq) {
    const char c = buf[sq];
    if (c >= 'B' && c <= 'R') return 1;
    if (c >= 'b' && c <= 'r') return 0;
    return -1;
}

int Dx(Square a, Square b) {
    return std::abs(File(a) - File(b));
}
int Dy(Square a, Square b) {
    return std::abs(Rank(a) - Rank(b));
}

// The piece on (file, rank) of a position buffer; off the board reads "_".
char At(const char* buf, int file, int rank) {
    return buf[SquareAt(file, rank)];
}

struct Step {
    int dx, dy;
};
constexpr Step Diagonals[4] = {{-1, -1}, {-1, +1}, {+1, -1}, {+1, +1}};
constexpr Step Straights[4] = {{-1, 0}, {+1, 0}, {0, -1}, {0, +1}};
constexpr Step KnightJumps[8] = {{-2, -1}, {-2, +1}, {+2, -1}, {+2, +1},
                                 {-1, -2}, {-1, +2}, {+1, -2}, {+1, +2}};

// The ray scan of a sliding piece: true when `to` is reached along one of the
// directions before an occupied square, and holds no piece of the mover.
bool RayReaches(const BoardModel& board, Square from, Square to, const Step (&dirs)[4]) {
    const char* buf = board.PosBuf();
    const int c = board.ColorOfPiece(from); // which may come from outside the board
    const int x = File(from), y = Rank(from);
    for (const Step& d : dirs) {
        for (int k = 1; k <= 7; ++k) {
            const Square s = SquareAt(x + k * d.dx, y + k * d.dy);
            if (s == None) break;
            if (s == to && ColourOf(buf, s) != c) return true;
            if (ColourOf(buf, s) != -1) break;
        }
    }
    return false;
}

// Whether two position buffers hold the same sentinel and squares: the
// repetition test makes this comparison with every slot of the record, so it
// reads eight squares at a time and decides once, without a call.
bool SamePlacement(const char* a, const char* b) {
    static_assert(PosBufSize - 1 == 65, "the sentinel and 64 squares");
    std::uint64_t differ = static_cast<unsigned char>(a[64] ^ b[64]);
    for (int k = 0; k < 64; k += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a + k, 8);
        std::memcpy(&y, b + k, 8);
        differ |= x ^ y;
    }
    return differ == 0;
}

bool SlidingAttack(const char* buf, int x, int y, const Step (&dirs)[4], char slider, char queen,
                   char king) {
    for (const Step& d : dirs) {
        for (int k = 1; k <= 7; ++k) {
            const char c = At(buf, x + k * d.dx, y + k * d.dy);
            if (c == ' ') continue;
            if (c == slider || c == queen || (k == 1 && c == king)) return true;
            break;
        }
    }
    return false;
}

} // namespace

bool BoardModel::CheckLegalPawnMove(Square from, Square to) const {
    const int colour = ColorOfPiece(from);
    if (colour < 0) return false;
    const int dx = Dx(from, to);
    const int rankStep = Rank(to) - Rank(from);
    const int forward = colour == 1 ? 1 : -1;
    if (rankStep == forward) {
        if (dx == 0) return m_posBuf[to] == ' ';
        if (dx == 1) return ColorOfPiece(to) == 1 - colour || to == EnPassant();
        return false;
    }
    const int startRank = colour == 1 ? 2 : 7;
    return Rank(from) == startRank && Rank(to) == startRank + 2 * forward && dx == 0 &&
           m_posBuf[to] == ' ' && m_posBuf[(from + to) / 2] == ' ';
}

bool BoardModel::CheckLegalKnightMove(Square from, Square to) const {
    const int dx = Dx(from, to), dy = Dy(from, to);
    return (dx == 2 && dy == 1) || (dx == 1 && dy == 2);
}

bool BoardModel::CheckLegalBishopMove(Square from, Square to) const {
    return RayReaches(*this, from, to, Diagonals);
}

bool BoardModel::CheckLegalRookMove(Square from, Square to) const {
    return RayReaches(*this, from, to, Straights);
}

bool BoardModel::CheckLegalQueenMove(Square from, Square to) const {
    return CheckLegalBishopMove(from, to) || CheckLegalRookMove(from, to);
}

bool BoardModel::CheckLegalKingMove(Square from, Square to) const {
    if (Dx(from, to) <= 1 && Dy(from, to) <= 1) return true;
    const CanStillCastle rights = CastlingAllowed();
    if (from == E1) {
        if (to == G1)
            return (rights & WhiteKingSide) && m_posBuf[H1] == 'R' && m_posBuf[F1] == ' ' &&
                   m_posBuf[G1] == ' ' && !WhiteInCheckAfter(E1, E1) &&
                   !WhiteInCheckAfter(E1, F1) && !WhiteInCheckAfter(E1, G1);
        if (to == C1)
            return (rights & WhiteQueenSide) && m_posBuf[A1] == 'R' && m_posBuf[D1] == ' ' &&
                   m_posBuf[C1] == ' ' && m_posBuf[B1] == ' ' && !WhiteInCheckAfter(E1, E1) &&
                   !WhiteInCheckAfter(E1, D1) && !WhiteInCheckAfter(E1, C1);
    }
    if (from == E8) {
        if (to == G8)
            return (rights & BlackKingSide) && m_posBuf[H8] == 'r' && m_posBuf[F8] == ' ' &&
                   m_posBuf[G8] == ' ' && !BlackInCheckAfter(E8, E8) &&
                   !BlackInCheckAfter(E8, F8) && !BlackInCheckAfter(E8, G8);
        if (to == C8)
            return (rights & BlackQueenSide) && m_posBuf[A8] == 'r' && m_posBuf[D8] == ' ' &&
                   m_posBuf[C8] == ' ' && m_posBuf[B8] == ' ' && !BlackInCheckAfter(E8, E8) &&
                   !BlackInCheckAfter(E8, D8) && !BlackInCheckAfter(E8, C8);
    }
    return false;
}

bool BoardModel::KingAttackedAfter(Square from, Square to, bool whiteKing) const {
    if (from < 1 || from > 64 || to < 1 || to > 64) return false;
    char buf[PosBufSize];
    std::memcpy(buf, m_posBuf, PosBufSize);
    const char piece = buf[from];
    buf[from] = ' ';
    buf[to] = piece;
    if (to == EnPassant()) {
        if (piece == 'P' && Rank(to) == 6) buf[SquareAt(File(to), 5)] = ' ';
        if (piece == 'p' && Rank(to) == 3) buf[SquareAt(File(to), 4)] = ' ';
    }
    buf[None] = '_';

    const char king = whiteKing ? 'K' : 'k';
    const void* found = std::memchr(buf + 1, king, 64);
    if (!found) return false;
    const auto kingSq = static_cast<Square>(static_cast<const char*>(found) - buf);
    const int x = File(kingSq), y = Rank(kingSq);

    const char pawn = whiteKing ? 'p' : 'P';
    const char knight = whiteKing ? 'n' : 'N';
    const char bishop = whiteKing ? 'b' : 'B';
    const char rook = whiteKing ? 'r' : 'R';
    const char queen = whiteKing ? 'q' : 'Q';
    const char enemyKing = whiteKing ? 'k' : 'K';
    const int d = whiteKing ? 1 : -1;

    if (At(buf, x - 1, y + d) == pawn || At(buf, x + 1, y + d) == pawn) return true;
    for (const Step& j : KnightJumps)
        if (At(buf, x + j.dx, y + j.dy) == knight) return true;
    if (SlidingAttack(buf, x, y, Diagonals, bishop, queen, enemyKing)) return true;
    return SlidingAttack(buf, x, y, Straights, rook, queen, enemyKing);
}

bool BoardModel::WhiteInCheckAfter(Square from, Square to) const {
    return KingAttackedAfter(from, to, true);
}

bool BoardModel::BlackInCheckAfter(Square from, Square to) const {
    return KingAttackedAfter(from, to, false);
}

bool BoardModel::MovePassesRules(Square from, Square to) const {
    const int colour = ColorOfPiece(from);
    if (colour != (WhiteToMove() ? 1 : 0)) return false;
    if (ColorOfPiece(to) == colour) return false;
    bool moves = true;
    switch (m_posBuf[from] | 0x20) {
    case 'p':
        moves = CheckLegalPawnMove(from, to);
        break;
    case 'n':
        moves = CheckLegalKnightMove(from, to);
        break;
    case 'b':
        moves = CheckLegalBishopMove(from, to);
        break;
    case 'r':
        moves = CheckLegalRookMove(from, to);
        break;
    case 'q':
        moves = CheckLegalQueenMove(from, to);
        break;
    case 'k':
        moves = CheckLegalKingMove(from, to);
        break;
    default:
        break;
    }
    if (!moves) return false;
    return colour == 0 ? !BlackInCheckAfter(from, to) : !WhiteInCheckAfter(from, to);
}

bool BoardModel::ReachedSlotFits() const {
    const int current = SlotIndex(CurrentMove(), WhiteToMove());
    return current >= 0 && current < FinalIndex;
}

bool BoardModel::MoveIsLegal(Square from, Square to) const {
    if (from < 1 || from > 64 || to < 1 || to > 64) return false;
    if (Thinking()) return false;
    // The position after Black's 255th move ends the record.
    if (!ReachedSlotFits()) return false;
    if (CheckForThreefoldPosition()) return false;
    return MovePassesRules(from, to);
}

bool BoardModel::AnyMovePassesRules() const {
    const int colour = WhiteToMove() ? 1 : 0;
    for (int f = 1; f <= 64; ++f) {
        const auto from = static_cast<Square>(f);
        if (ColorOfPiece(from) != colour) continue;
        for (int t = 1; t <= 64; ++t)
            if (MovePassesRules(from, static_cast<Square>(t))) return true;
    }
    return false;
}

bool BoardModel::LegalMoveAvailable() const {
    // The move-independent refusals of MoveIsLegal are asked once here.
    if (Thinking() || !ReachedSlotFits() || CheckForThreefoldPosition()) return false;
    return AnyMovePassesRules();
}

bool BoardModel::CheckForThreefoldPosition() const {
    const int current = SlotIndex(CurrentMove(), WhiteToMove());
    if (current < 0) return false;
    const char* placement = Slot(current)->PosStr;
    // Slots before the record's start hold an earlier game (SetUpPosition
    // starts a record at any move number), so the walk ends at the start.
    const int first = SlotIndex(FirstMove, FirstWhiteToMove);
    // Most slots differ from this position on the square just moved to, so
    // the eight squares around it are compared first, and only a slot that
    // agrees there is compared whole.
    const MoveInfo* last = current - 1 >= 0 ? Slot(current - 1) : nullptr;
    const int to = last && last->NewSq >= 1 && last->NewSq <= 64 ? last->NewSq : 32;
    const int chunk = std::min(to / 8 * 8, PosBufSize - 1 - 8);
    std::uint64_t wanted;
    std::memcpy(&wanted, placement + chunk, 8);
    int count = 0;
    // Every slot before the current one lies in History.
    for (int i = current - 1; i >= first && i >= 0; --i) {
        const char* earlier = History[i].PosStr;
        std::uint64_t there;
        std::memcpy(&there, earlier + chunk, 8);
        if (there == wanted && SamePlacement(earlier, placement) && ++count >= 2) return true;
    }
    return false;
}

} // namespace skaki
