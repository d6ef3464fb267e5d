#include "rules/BoardModel.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace skaki {

namespace {

// XPos, YPos and MouseToSquare where the compiler can see them: the rules
// ask for them at every step of every ray.
constexpr int File(Square sq) {
    return (sq - 1) % 8 + 1;
}
constexpr int Rank(Square sq) {
    return 8 - (sq - 1) / 8;
}
constexpr Square SquareAt(int file, int rank) {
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

// For every square, the squares a knight jumps to and those along each ray
// of a sliding piece (the diagonals, then the straight lines), nearest
// first, each list ended by None: the attack test walks them without
// working out files and ranks at every step.
struct Reach {
    Square Knight[9];
    Square Ray[8][8];
};

constexpr std::array<Reach, 65> MakeReaches() {
    std::array<Reach, 65> all{};
    for (int sq = 1; sq <= 64; ++sq) {
        Reach& r = all[std::size_t(sq)];
        const int x = File(Square(sq)), y = Rank(Square(sq));
        int n = 0;
        for (const Step& j : KnightJumps)
            if (const Square t = SquareAt(x + j.dx, y + j.dy); t != None) r.Knight[n++] = t;
        for (int d = 0; d < 8; ++d) {
            const Step s = d < 4 ? Diagonals[d] : Straights[d - 4];
            for (int k = 1; k <= 7; ++k)
                r.Ray[d][k - 1] = SquareAt(x + k * s.dx, y + k * s.dy);
        }
    }
    return all;
}
constexpr std::array<Reach, 65> Reaches = MakeReaches();

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The ray scan of a sliding piece: true when `to` is reached along one of the
// directions before an occupied square, and holds no piece of the mover.
// Only the direction that leads to `to` can reach it, so that one is walked.
bool RayReaches(const BoardModel& board, Square from, Square to, bool diagonal) {
    const char* buf = board.PosBuf();
    const int c = board.ColorOfPiece(from); // which may come from outside the board
    if (from < 1 || from > 64) {
        const int x = File(from), y = Rank(from);
        for (const Step& d : diagonal ? Diagonals : Straights) {
            for (int k = 1; k <= 7; ++k) {
                const Square s = SquareAt(x + k * d.dx, y + k * d.dy);
                if (s == None) break;
                if (s == to && ColourOf(buf, s) != c) return true;
                if (ColourOf(buf, s) != -1) break;
            }
        }
        return false;
    }
    if (to < 1 || to > 64) return false;
    const int df = File(to) - File(from), dr = Rank(to) - Rank(from);
    const bool along = diagonal ? df != 0 && std::abs(df) == std::abs(dr) : (df == 0) != (dr == 0);
    if (!along) return false;
    const int step = Sign(df) - 8 * Sign(dr);
    for (int s = from + step; s != to; s += step)
        if (ColourOf(buf, Square(s)) != -1) return false;
    return ColourOf(buf, to) != c;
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

// Whether a slider of the kind, a queen, or (next to it) the king stands
// first along one of the rays [first, last) of a square.
bool SlidingAttack(const char* buf, const Reach& reach, int first, int last, char slider,
                   char queen, char king) {
    for (int d = first; d < last; ++d) {
        const Square* ray = reach.Ray[d];
        for (int k = 0; k < 7 && ray[k] != None; ++k) {
            const char c = buf[ray[k]];
            if (c == ' ') continue;
            if (c == slider || c == queen || (k == 0 && c == king)) return true;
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
    return RayReaches(*this, from, to, true);
}

bool BoardModel::CheckLegalRookMove(Square from, Square to) const {
    return RayReaches(*this, from, to, false);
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
    const Reach& reach = Reaches[std::size_t(kingSq)];
    for (int j = 0; reach.Knight[j] != None; ++j)
        if (buf[reach.Knight[j]] == knight) return true;
    if (SlidingAttack(buf, reach, 0, 4, bishop, queen, enemyKing)) return true;
    return SlidingAttack(buf, reach, 4, 8, rook, queen, enemyKing);
}

bool BoardModel::WhiteInCheckAfter(Square from, Square to) const {
    return KingAttackedAfter(from, to, true);
}

bool BoardModel::BlackInCheckAfter(Square from, Square to) const {
    return KingAttackedAfter(from, to, false);
}

bool BoardModel::MovePassesRules(Square from, Square to) const {
    const AllowedMove& last = m_allowed;
    if (last.From == from && last.To == to && last.White == WhiteToMove() &&
        last.EnPassant == EnPassant() && last.Castling == CastlingAllowed() &&
        std::memcmp(last.Squares, m_posBuf + 1, 64) == 0)
        return true;
    if (!RulesAllow(from, to)) return false;
    std::memcpy(m_allowed.Squares, m_posBuf + 1, 64);
    m_allowed.From = from;
    m_allowed.To = to;
    m_allowed.EnPassant = EnPassant();
    m_allowed.Castling = CastlingAllowed();
    m_allowed.White = WhiteToMove();
    return true;
}

bool BoardModel::RulesAllow(Square from, Square to) const {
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
    // A move needs the slot it is played from and the one after it: index 511 still passes, and
    // the position reached goes to 512, the final slot.
    return current >= 0 && current < FinalIndex;
}

bool BoardModel::TakesMoves() const {
    // The position after Black's 255th move ends the record.
    return !Thinking() && ReachedSlotFits() && !CheckForThreefoldPosition();
}

bool BoardModel::MoveFollowsRules(Square from, Square to) const {
    if (from < 1 || from > 64 || to < 1 || to > 64) return false;
    return MovePassesRules(from, to);
}

bool BoardModel::MoveIsLegal(Square from, Square to) const {
    return TakesMoves() && MoveFollowsRules(from, to);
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
    return TakesMoves() && AnyMovePassesRules();
}

std::uint32_t BoardModel::PlacementKey(const char* posStr) {
    static_assert(PosBufSize - 1 == 65, "the sentinel and 64 squares");
    std::uint64_t h = static_cast<unsigned char>(posStr[64]);
    for (int k = 0; k < 64; k += 8) {
        std::uint64_t w;
        std::memcpy(&w, posStr + k, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

bool BoardModel::CheckForThreefoldPosition() const {
    const int current = SlotIndex(CurrentMove(), WhiteToMove());
    if (current < 0) return false;
    // Slots before the record's start hold an earlier game (SetUpPosition
    // starts a record at any move number), so the walk ends at the start.
    const int first = std::max(SlotIndex(FirstMove, FirstWhiteToMove), 0);
    // Every slot before the current one lies in History. Counting the equal
    // hashes first has no branch to stop the loop, so the compiler does it
    // several slots at a time; a placement seen twice has them at least twice.
    const std::uint32_t key = m_slotKeys[current];
    int sameKey = 0;
    for (int i = first; i < current; ++i)
        sameKey += m_slotKeys[i] == key;
    if (sameKey < 2) return false;
    const char* placement = Slot(current)->PosStr;
    int count = 0;
    for (int i = current - 1; i >= first; --i)
        if (m_slotKeys[i] == key && SamePlacement(History[i].PosStr, placement) && ++count >= 2)
            return true;
    return false;
}

} // namespace skaki
