// Move generation, attack tests and making and taking back moves.
//
// The squares are visited in the order 0..63 through the colour bit sets,
// and attacks are tested from the target square outwards; both give exactly
// the moves, order and answers of a scan over the whole board.

#include "engine/ChessEngine.h"
#include "engine/SquareCount.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace skaki {

namespace {

inline int FirstSquare(std::uint64_t bits) {
    return std::countr_zero(bits);
}
inline std::uint64_t Bit(int square) {
    return std::uint64_t(1) << square;
}
constexpr std::uint64_t FileA = 0x0101010101010101ull;
constexpr std::uint64_t FileH = FileA << 7;
constexpr std::uint64_t FileB = FileA << 1, FileG = FileA << 6;
// The squares a knight, or a king, attacks from any of `bits`: as both
// attack each other's squares, also those it attacks them from.
constexpr std::uint64_t KnightReach(std::uint64_t bits) {
    return ((bits << 17) & ~FileA) | ((bits << 15) & ~FileH) | ((bits << 10) & ~(FileA | FileB)) |
           ((bits << 6) & ~(FileG | FileH)) | ((bits >> 17) & ~FileH) | ((bits >> 15) & ~FileA) |
           ((bits >> 10) & ~(FileG | FileH)) | ((bits >> 6) & ~(FileA | FileB));
}
constexpr std::uint64_t KingReach(std::uint64_t bits) {
    const std::uint64_t sideways = ((bits << 1) & ~FileA) | ((bits >> 1) & ~FileH);
    const std::uint64_t row = bits | sideways;
    return sideways | (row << 8) | (row >> 8);
}
// Row 0 is the eighth rank (squares 0..7).
constexpr std::uint64_t RankBits(int row) {
    return std::uint64_t(0xff) << (8 * row);
}
// The nearest of `blockers` along ray r (see Rays).
inline int Nearest(int r, std::uint64_t blockers) {
    return r < 4 ? 63 - std::countl_zero(blockers) : std::countr_zero(blockers);
}

// Adds up the squares of many sets. The baseline processor has no
// instruction for counting bits, and the library's call for each set costs
// more than the bytewise sums below, which are folded only at the end.
class SquareTally {
public:
    void Add(std::uint64_t bits) {
        bits -= (bits >> 1) & 0x5555555555555555ull;
        bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
        m_bytes += (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0full;
        if (++m_added == 31) Fold(); // a byte holds 31 counts of up to 8
    }
    int Total() {
        Fold();
        return m_total;
    }

private:
    void Fold() {
        const std::uint64_t pairs =
            (m_bytes & 0x00ff00ff00ff00ffull) + ((m_bytes >> 8) & 0x00ff00ff00ff00ffull);
        m_total += int((pairs * 0x0001000100010001ull) >> 48);
        m_bytes = 0;
        m_added = 0;
    }
    std::uint64_t m_bytes = 0;
    int m_added = 0;
    int m_total = 0;
};

} // namespace

void ChessEngine::SetSquare(int square, int colour, int piece) {
    SquareColour[square] = colour;
    SquarePiece[square] = piece;
    Bits[colour][piece] |= Bit(square);
    Occupied[colour] |= Bit(square);
    TableSum[colour] += PieceSquare[colour][piece][square];
}

void ChessEngine::ClearSquare(int square) {
    const int colour = SquareColour[square];
    if (colour != Empty) {
        const int piece = SquarePiece[square];
        Bits[colour][piece] &= ~Bit(square);
        Occupied[colour] &= ~Bit(square);
        TableSum[colour] -= PieceSquare[colour][piece][square];
    }
    SquareColour[square] = Empty;
    SquarePiece[square] = Empty;
}

void ChessEngine::RebuildBits() {
    for (int c = White; c <= Black; ++c) {
        Occupied[c] = 0;
        for (int p = Pawn; p <= King; ++p)
            Bits[c][p] = 0;
    }
    for (int s = 0; s < 64; ++s)
        if (SquareColour[s] != Empty) {
            Bits[SquareColour[s]][SquarePiece[s]] |= Bit(s);
            Occupied[SquareColour[s]] |= Bit(s);
        }
}

void ChessEngine::RecountTables() {
    TableSum[White] = TableSum[Black] = 0;
    for (int s = 0; s < 64; ++s)
        if (SquareColour[s] != Empty)
            TableSum[SquareColour[s]] += PieceSquare[SquareColour[s]][SquarePiece[s]][s];
}

// fill: the generator's own copy of the range's end, which stays in a
// register while the entries are written, and the first entry of the highest
// score so far, which spares the search its first scan of the range.
// Checked: whether the stack may run out during this generation.
template <bool Checked>
inline void ChessEngine::AddMove(Filling& fill, int from, int to, int flags) {
    if ((flags & MovePawn) && (SideToMove == White ? to <= 7 : to >= 56)) {
        AddPromotions<Checked>(fill, from, to, flags);
        return;
    }
    if (Checked && fill.End >= MoveStackSize) {
        m_overflow = true;
        return;
    }
    const int score = (flags & MoveCapture)
                          ? CaptureScore + 10 * SquarePiece[to] - SquarePiece[from]
                          : HistoryScore[from][to];
    MoveStack.Move[fill.End] = MakeMove(from, to, 0, flags);
    MoveStack.Score[fill.End] = score;
    fill.Note(score);
}

template <bool Checked>
void ChessEngine::AddPromotions(Filling& fill, int from, int to, int flags) {
    for (int p = Knight; p <= Queen; ++p) {
        if (Checked && fill.End >= MoveStackSize) {
            m_overflow = true;
            return;
        }
        MoveStack.Move[fill.End] = MakeMove(from, to, p, flags | MovePromote);
        MoveStack.Score[fill.End] = CaptureScore + 10 * p;
        fill.Note(CaptureScore + 10 * p);
    }
}

void ChessEngine::GenerateMoves() {
    PlyEnd[Ply] = PlyStart[Ply];
    if (Ply >= MaxPly - 1) return; // no room for the next ply's range
    if (PlyStart[Ply] + GenerationRoom <= MoveStackSize)
        GenerateMovesFrom<false>();
    else
        GenerateMovesFrom<true>();
}

void ChessEngine::GenerateCaptures() {
    PlyEnd[Ply] = PlyStart[Ply];
    if (Ply >= MaxPly - 1) return;
    if (PlyStart[Ply] + GenerationRoom <= MoveStackSize)
        GenerateCapturesFrom<false>();
    else
        GenerateCapturesFrom<true>();
}

// A slider's squares along one ray up to and with the first piece there.
// Square 0 ends every ray to lower squares, square 63 every ray to higher
// ones, and neither ray goes on from there, so taking them as pieces changes
// nothing for an open ray.
inline std::uint64_t ChessEngine::LowerReach(int r, int s, std::uint64_t occupied) const {
    const std::uint64_t ray = Rays[r][s];
    return ray ^ Rays[r][63 - std::countl_zero((ray & occupied) | 1)];
}
inline std::uint64_t ChessEngine::HigherReach(int r, int s, std::uint64_t occupied) const {
    const std::uint64_t ray = Rays[r][s];
    return ray ^ Rays[r][std::countr_zero((ray & occupied) | Bit(63))];
}

// A line with a square a file at most, times the b-file, holds in its top
// byte the squares of files a..g, file n at bit 57 + n: the products of
// distinct squares and rows never meet, so nothing carries. On the a-file,
// the multiplier's bit 57 - 7n brings row n to bit 57 + n the same way.
inline std::uint64_t ChessEngine::DiagonalReach(int s, std::uint64_t occupied) const {
    constexpr std::uint64_t gather = FileB;
    const std::uint64_t* reach = RowReach[s & 7];
    const std::uint64_t a = Lines[0][s], b = Lines[1][s];
    return (reach[((occupied & a) * gather) >> 58] & a) |
           (reach[((occupied & b) * gather) >> 58] & b);
}
inline std::uint64_t ChessEngine::StraightReach(int s, std::uint64_t occupied) const {
    constexpr std::uint64_t gather = FileB;
    constexpr std::uint64_t gatherFile = std::uint64_t(1) << 50 | std::uint64_t(1) << 43 |
                                         std::uint64_t(1) << 36 | std::uint64_t(1) << 29 |
                                         std::uint64_t(1) << 22 | std::uint64_t(1) << 15;
    const int file = s & 7;
    const std::uint64_t rank = Lines[2][s];
    return (RowReach[file][((occupied & rank) * gather) >> 58] & rank) |
           (FileReach[s >> 3][(((occupied >> file) & FileA) * gatherFile) >> 58] << file);
}

// The answers carry the flags and scores the full list gives them, and the
// full list's length is counted as its entries fall: one per square a piece
// reaches, four per promotion, one per castling right and per en-passant
// capture.
void ChessEngine::GenerateAnswers() {
    const int side = SideToMove, other = OtherSide;
    const std::uint64_t own = Occupied[side], enemy = Occupied[other];
    const std::uint64_t empty = ~(own | enemy);
    const std::uint64_t evasions = EvasionSquares[Ply];
    const int start = PlyStart[Ply];
    int end = start;
    int count = 0; // castling, en passant and the promotions beyond the first
    SquareTally reached;
    const auto add = [&](int from, int to, int flags, int score) {
        MoveStack.Move[end] = MakeMove(from, to, 0, flags);
        MoveStack.Score[end] = score;
        ++end;
    };
    // Knights, kings and sliders: a capture where an enemy stands.
    const auto addPieceMoves = [&](int from, std::uint64_t targets) {
        for (; targets; targets &= targets - 1) {
            const int to = FirstSquare(targets);
            if ((enemy >> to) & 1)
                add(from, to, MoveCapture, CaptureScore + 10 * SquarePiece[to] - SquarePiece[from]);
            else
                add(from, to, 0, HistoryScore[from][to]);
        }
    };
    const auto addPawnMoves = [&](std::uint64_t targets, int back, int flags) {
        const std::uint64_t lastRank = side == White ? RankBits(0) : RankBits(7);
        reached.Add(targets);
        if (targets & lastRank) [[unlikely]]
            count += 3 * std::popcount(targets & lastRank);
        for (targets &= evasions; targets; targets &= targets - 1) {
            const int to = FirstSquare(targets), from = to + back;
            if ((lastRank >> to) & 1) {
                for (int p = Knight; p <= Queen; ++p) {
                    MoveStack.Move[end] = MakeMove(from, to, p, flags | MovePromote);
                    MoveStack.Score[end] = CaptureScore + 10 * p;
                    ++end;
                }
            } else {
                add(from, to, flags,
                    (flags & MoveCapture) ? CaptureScore + 10 * SquarePiece[to] - Pawn
                                          : HistoryScore[from][to]);
            }
        }
    };
    const std::uint64_t* pieces = Bits[side];
    if (side == White) {
        const std::uint64_t pawns = pieces[Pawn] & ~RankBits(0);
        const std::uint64_t push = (pawns >> 8) & empty;
        addPawnMoves(((pawns & ~FileA) >> 9) & enemy, 9, MoveCapture | MovePawn);
        addPawnMoves(((pawns & ~FileH) >> 7) & enemy, 7, MoveCapture | MovePawn);
        addPawnMoves(push, 8, MovePawn);
        addPawnMoves(((push & RankBits(5)) >> 8) & empty, 16, MovePawn | MovePawnDouble);
    } else {
        const std::uint64_t pawns = pieces[Pawn] & ~RankBits(7);
        const std::uint64_t push = (pawns << 8) & empty;
        addPawnMoves(((pawns & ~FileA) << 7) & enemy, -7, MoveCapture | MovePawn);
        addPawnMoves(((pawns & ~FileH) << 9) & enemy, -9, MoveCapture | MovePawn);
        addPawnMoves(push, -8, MovePawn);
        addPawnMoves(((push & RankBits(2)) << 8) & empty, -16, MovePawn | MovePawnDouble);
    }
    for (std::uint64_t knights = pieces[Knight]; knights; knights &= knights - 1) {
        const int s = FirstSquare(knights);
        const std::uint64_t targets = KnightAttacks[s] & ~own;
        reached.Add(targets);
        addPieceMoves(s, targets & evasions);
    }
    for (std::uint64_t kings = pieces[King]; kings; kings &= kings - 1) {
        const int s = FirstSquare(kings);
        const std::uint64_t targets = KingAttacks[s] & ~own;
        reached.Add(targets);
        addPieceMoves(s, targets);
    }
    const std::uint64_t occupied = own | enemy;
    for (std::uint64_t sliders = pieces[Bishop] | pieces[Queen]; sliders; sliders &= sliders - 1) {
        const int s = FirstSquare(sliders);
        const std::uint64_t targets = DiagonalReach(s, occupied) & ~own;
        reached.Add(targets);
        addPieceMoves(s, targets & evasions);
    }
    for (std::uint64_t sliders = pieces[Rook] | pieces[Queen]; sliders; sliders &= sliders - 1) {
        const int s = FirstSquare(sliders);
        const std::uint64_t targets = StraightReach(s, occupied) & ~own;
        reached.Add(targets);
        addPieceMoves(s, targets & evasions);
    }
    count += (CastleRights & (side == White ? 1 : 4)) != 0;
    count += (CastleRights & (side == White ? 2 : 8)) != 0;
    if (EpSquare != -1) {
        const int e = EpSquare;
        const std::uint64_t pawns = pieces[Pawn];
        const int flags = MoveCapture | MoveEnPassant | MovePawn;
        const int left = side == White ? e + 7 : e - 9, right = side == White ? e + 9 : e - 7;
        if (e % 8 != 0 && left >= 0 && left < 64 && (pawns & Bit(left))) {
            add(left, e, flags, CaptureScore + 10 * SquarePiece[e] - Pawn);
            ++count;
        }
        if (e % 8 != 7 && right >= 0 && right < 64 && (pawns & Bit(right))) {
            add(right, e, flags, CaptureScore + 10 * SquarePiece[e] - Pawn);
            ++count;
        }
    }
    PlyEnd[Ply] = end;
    PlyStart[Ply + 1] = start + count + reached.Total();
}

// The full list's entries, counted as GenerateMovesFrom writes them: the
// pieces by square, a pawn's captures (a-file side first), push and double
// step, four entries per promotion, a slider's rays in the order of its
// directions (each nearest square first), a knight's or king's squares
// rising; then castling and en passant.
int ChessEngine::FullListPlaces(int score, const std::uint32_t* moves, int count,
                                int* places) const {
    const int side = SideToMove, other = OtherSide;
    const std::uint64_t own = Occupied[side], enemy = Occupied[other];
    const std::uint64_t occupied = own | enemy, empty = ~occupied;
    const std::uint64_t lastRank = side == White ? RankBits(0) : RankBits(7);
    // The enemies whose capture scores above `score`, by the taker's kind,
    // and how many of a promotion's four entries do.
    std::uint64_t victims[6];
    int promotionsAbove = 4;
    if (score < CaptureScore - King) {
        for (int a = Pawn; a <= King; ++a)
            victims[a] = enemy;
    } else {
        std::uint64_t kindsFrom[7];
        kindsFrom[6] = 0;
        for (int v = King; v >= Pawn; --v)
            kindsFrom[v] = kindsFrom[v + 1] | Bits[other][v];
        for (int a = Pawn; a <= King; ++a) {
            const int over = score - CaptureScore + a; // 10 * victim must exceed it
            victims[a] = kindsFrom[over < 0 ? 0 : std::min(6, over / 10 + 1)];
        }
        promotionsAbove = 0;
        for (int p = Knight; p <= Queen; ++p)
            promotionsAbove += CaptureScore + 10 * p > score;
    }
    // Each own piece's squares (a promoting pawn's count four times), and
    // the entries scoring above: by sets, and those counted one by one.
    std::uint64_t targetsAt[64];
    std::uint64_t promoting = 0;
    SquareTally above;
    int singlyAbove = 0;
    const auto tally = [&](int s, int piece, std::uint64_t targets) {
        targetsAt[s] = targets;
        // Quiet entries score their history, which most have not got.
        const std::uint64_t quiet = targets & empty & HistoryBits[s];
        if (score == 0) {
            above.Add(targets & (victims[piece] | quiet));
        } else {
            above.Add(targets & victims[piece]);
            for (std::uint64_t q = quiet; q; q &= q - 1)
                singlyAbove += HistoryScore[s][FirstSquare(q)] > score;
        }
    };
    // A pawn's capture towards the a-file, towards the h-file, its push and
    // its double step, each one square or none.
    const auto pawnParts = [&](int s, std::uint64_t* parts) {
        const std::uint64_t from = Bit(s);
        if (side == White) {
            parts[0] = ((from & ~FileA) >> 9) & enemy;
            parts[1] = ((from & ~FileH) >> 7) & enemy;
            parts[2] = (from >> 8) & empty;
            parts[3] = s >= 48 && s <= 55 ? (parts[2] >> 8) & empty : 0;
        } else {
            parts[0] = ((from & ~FileA) << 7) & enemy;
            parts[1] = ((from & ~FileH) << 9) & enemy;
            parts[2] = (from << 8) & empty;
            parts[3] = s >= 8 && s <= 15 ? (parts[2] << 8) & empty : 0;
        }
        return parts[0] | parts[1] | parts[2] | parts[3];
    };
    const std::uint64_t* pieces = Bits[side];
    for (std::uint64_t pawns = pieces[Pawn]; pawns; pawns &= pawns - 1) {
        const int s = FirstSquare(pawns);
        std::uint64_t parts[4];
        // One on its own last rank cannot come from play and has no entries.
        const std::uint64_t targets = (lastRank >> s) & 1 ? 0 : pawnParts(s, parts);
        if (targets & lastRank) [[unlikely]] {
            targetsAt[s] = targets;
            promoting |= Bit(s);
            singlyAbove += promotionsAbove * SquareCount(targets);
        } else {
            tally(s, Pawn, targets);
        }
    }
    for (std::uint64_t knights = pieces[Knight]; knights; knights &= knights - 1) {
        const int s = FirstSquare(knights);
        tally(s, Knight, KnightAttacks[s] & ~own);
    }
    for (std::uint64_t kings = pieces[King]; kings; kings &= kings - 1) {
        const int s = FirstSquare(kings);
        tally(s, King, KingAttacks[s] & ~own);
    }
    const auto rayTargets = [&](int r, int s) {
        return (r < 4 ? LowerReach(r, s, occupied) : HigherReach(r, s, occupied)) & ~own;
    };
    const auto diagonal = [&](int s) { return DiagonalReach(s, occupied) & ~own; };
    const auto straight = [&](int s) { return StraightReach(s, occupied) & ~own; };
    for (std::uint64_t bishops = pieces[Bishop]; bishops; bishops &= bishops - 1) {
        const int s = FirstSquare(bishops);
        tally(s, Bishop, diagonal(s));
    }
    for (std::uint64_t rooks = pieces[Rook]; rooks; rooks &= rooks - 1) {
        const int s = FirstSquare(rooks);
        tally(s, Rook, straight(s));
    }
    for (std::uint64_t queens = pieces[Queen]; queens; queens &= queens - 1) {
        const int s = FirstSquare(queens);
        tally(s, Queen, diagonal(s) | straight(s));
    }
    const int king = side == White ? 60 : 4;
    int castles = 0;
    for (int right = 0; right < 2; ++right)
        if (CastleRights & (side == White ? 1 : 4) << right) {
            singlyAbove += HistoryScore[king][king + (right ? -2 : 2)] > score;
            ++castles;
        }
    int firstEnPassant = -1;
    if (EpSquare != -1) {
        const int e = EpSquare, step = side == White ? 8 : -8;
        const int entry = CaptureScore + 10 * SquarePiece[e] - Pawn;
        const std::uint64_t pawns = pieces[Pawn];
        const int left = e + step - 1, right = e + step + 1;
        if (e % 8 != 0 && left >= 0 && left < 64 && (pawns & Bit(left))) {
            firstEnPassant = left;
            singlyAbove += entry > score;
        }
        if (e % 8 != 7 && right >= 0 && right < 64 && (pawns & Bit(right)))
            singlyAbove += entry > score;
    }
    // The entries of the pieces on the squares of `from`.
    const auto entriesOf = [&](std::uint64_t from) {
        SquareTally entries;
        for (std::uint64_t f = from; f; f &= f - 1)
            entries.Add(targetsAt[FirstSquare(f)]);
        for (std::uint64_t p = promoting & from; p; p &= p - 1)
            for (int extra = 0; extra < 3; ++extra)
                entries.Add(targetsAt[FirstSquare(p)]);
        return entries.Total();
    };
    for (int i = 0; i < count; ++i) {
        const std::uint32_t move = moves[i];
        const int from = MoveFrom(move), to = MoveTo(move), piece = SquarePiece[from];
        int place;
        if (MoveFlags(move) & MoveEnPassant) {
            place = entriesOf(own) + castles + (firstEnPassant >= 0 && from != firstEnPassant);
        } else {
            place = entriesOf(own & (Bit(from) - 1));
            if (piece == Pawn) {
                std::uint64_t parts[4];
                pawnParts(from, parts);
                int before = 0;
                for (int k = 0; !((parts[k] >> to) & 1); ++k)
                    before += parts[k] != 0;
                place += (lastRank >> to) & 1 ? 4 * before + MovePromotion(move) - Knight : before;
            } else if (Slider[piece]) {
                // The rays of the piece's kind that come before the move's.
                constexpr unsigned bishopRays = 0xa5, rookRays = 0x5a;
                const int r = LineFrom[from][to];
                const unsigned rays = piece == Bishop ? bishopRays
                                      : piece == Rook ? rookRays
                                                      : 0xff;
                for (unsigned before = rays & ((1u << r) - 1); before; before &= before - 1)
                    place += SquareCount(rayTargets(std::countr_zero(before), from));
                place += SquareCount(Rays[r][from] & ~Rays[r][to]) - 1;
            } else {
                place += SquareCount(targetsAt[from] & (Bit(to) - 1));
            }
        }
        places[i] = place;
    }
    return above.Total() + singlyAbove;
}

// A pawn's two diagonal captures, the a-file side first, both generators alike.
template <bool Checked> inline void ChessEngine::AddPawnCaptures(Filling& fill, int s, int side) {
    if (side == White) {
        if (s % 8 != 0 && SquareColour[s - 9] == Black)
            AddMove<Checked>(fill, s, s - 9, MoveCapture | MovePawn);
        if (s % 8 != 7 && SquareColour[s - 7] == Black)
            AddMove<Checked>(fill, s, s - 7, MoveCapture | MovePawn);
    } else {
        if (s % 8 != 0 && SquareColour[s + 7] == White)
            AddMove<Checked>(fill, s, s + 7, MoveCapture | MovePawn);
        if (s % 8 != 7 && SquareColour[s + 9] == White)
            AddMove<Checked>(fill, s, s + 9, MoveCapture | MovePawn);
    }
}

// The en-passant captures onto EpSquare, both generators alike.
template <bool Checked> inline void ChessEngine::AddEnPassant(Filling& fill, int side) {
    const int e = EpSquare;
    const int flags = MoveCapture | MoveEnPassant | MovePawn;
    const std::uint64_t pawns = Bits[side][Pawn];
    if (side == White) {
        if (e % 8 != 0 && e + 7 < 64 && (pawns & Bit(e + 7)))
            AddMove<Checked>(fill, e + 7, e, flags);
        if (e % 8 != 7 && e + 9 < 64 && (pawns & Bit(e + 9)))
            AddMove<Checked>(fill, e + 9, e, flags);
    } else {
        if (e % 8 != 0 && e - 9 >= 0 && (pawns & Bit(e - 9)))
            AddMove<Checked>(fill, e - 9, e, flags);
        if (e % 8 != 7 && e - 7 >= 0 && (pawns & Bit(e - 7)))
            AddMove<Checked>(fill, e - 7, e, flags);
    }
}

// A slider's moves along ray R from s: the squares up to the first piece,
// nearest first, then that piece if it is an enemy. The ray's targets end
// with s itself, where an open ray stops.
template <int R>
inline void ChessEngine::AddRay(Filling& fill, int s, std::uint64_t occupied, std::uint64_t enemy) {
    const std::uint64_t blockers = Rays[R][s] & occupied;
    const std::uint8_t* targets = RayTargets[R][s];
    const int* history = HistoryScore[s];
    const int stop = blockers ? Nearest(R, blockers) : s;
    int end = fill.End;
    for (int to; (to = targets[0]) != stop; ++targets, ++end) {
        MoveStack.Move[end] = MakeMove(s, to, 0, 0);
        MoveStack.Score[end] = history[to];
    }
    fill.End = end;
    if ((enemy >> stop) & 1) {
        const int score = CaptureScore + 10 * SquarePiece[stop] - SquarePiece[s];
        MoveStack.Move[end] = MakeMove(s, stop, 0, MoveCapture);
        MoveStack.Score[end] = score;
        fill.Note(score);
    }
}

// Only the captures and promotions are noted as their entries fall: they
// score above every quiet move while the history scores stay below them
// (HistoryPeak), which leaves the quiet moves to be looked at only in a list
// without captures.
template <bool Checked> void ChessEngine::GenerateMovesFrom() {
    const int start = PlyEnd[Ply];
    Filling fill{start};
    const int side = SideToMove, other = OtherSide;
    const std::uint64_t own = Occupied[side], enemy = Occupied[other];
    const std::uint64_t occupied = own | enemy;
    std::uint32_t* const moves = MoveStack.Move;
    int* const scores = MoveStack.Score;
    const auto quiet = [&](int from, int to, int flags) {
        moves[fill.End] = MakeMove(from, to, 0, flags);
        scores[fill.End] = HistoryScore[from][to];
        ++fill.End;
    };
    const auto capture = [&](int from, int to, int flags) {
        const int score = CaptureScore + 10 * SquarePiece[to] - SquarePiece[from];
        moves[fill.End] = MakeMove(from, to, 0, flags);
        scores[fill.End] = score;
        fill.Note(score);
    };
    for (std::uint64_t pieces = own; pieces; pieces &= pieces - 1) {
        if (Checked && fill.End > MoveStackSize) break;
        const int s = FirstSquare(pieces);
        const int piece = SquarePiece[s];
        if (piece == Pawn) {
            // A pawn on its own last rank cannot come from play; it has no
            // squares ahead and is skipped. One on its own first rank cannot
            // either, and steps one square only: the double step belongs to
            // the second rank.
            const int ahead = side == White ? s - 8 : s + 8;
            if (side == White ? s <= 7 : s >= 56) continue;
            if (side == White ? s <= 15 : s >= 48) [[unlikely]] {
                // One step from promotion.
                AddPawnCaptures<Checked>(fill, s, side);
                if (!((occupied >> ahead) & 1)) AddPromotions<Checked>(fill, s, ahead, MovePawn);
                continue;
            }
            if (s % 8 != 0 && ((enemy >> (ahead - 1)) & 1))
                capture(s, ahead - 1, MoveCapture | MovePawn);
            if (s % 8 != 7 && ((enemy >> (ahead + 1)) & 1))
                capture(s, ahead + 1, MoveCapture | MovePawn);
            if (!((occupied >> ahead) & 1)) {
                quiet(s, ahead, MovePawn);
                const int two = side == White ? s - 16 : s + 16;
                if (s / 8 == (side == White ? 6 : 1) && !((occupied >> two) & 1))
                    quiet(s, two, MovePawn | MovePawnDouble);
            }
            continue;
        }
        if (Slider[piece]) {
            // Each kind's rays spelt out, so that each one's direction is
            // known when it is compiled.
            if (piece == Bishop) {
                AddRay<0>(fill, s, occupied, enemy), AddRay<2>(fill, s, occupied, enemy);
                AddRay<5>(fill, s, occupied, enemy), AddRay<7>(fill, s, occupied, enemy);
            } else if (piece == Rook) {
                AddRay<1>(fill, s, occupied, enemy), AddRay<3>(fill, s, occupied, enemy);
                AddRay<4>(fill, s, occupied, enemy), AddRay<6>(fill, s, occupied, enemy);
            } else {
                AddRay<0>(fill, s, occupied, enemy), AddRay<1>(fill, s, occupied, enemy);
                AddRay<2>(fill, s, occupied, enemy), AddRay<3>(fill, s, occupied, enemy);
                AddRay<4>(fill, s, occupied, enemy), AddRay<5>(fill, s, occupied, enemy);
                AddRay<6>(fill, s, occupied, enemy), AddRay<7>(fill, s, occupied, enemy);
            }
        } else {
            // The knight's and the king's steps, taken in table order, reach
            // their squares in rising order: the bits give the same list.
            const std::uint64_t reach = piece == Knight ? KnightAttacks[s] : KingAttacks[s];
            for (std::uint64_t targets = reach & ~own; targets; targets &= targets - 1) {
                const int n = FirstSquare(targets);
                if ((enemy >> n) & 1)
                    capture(s, n, MoveCapture);
                else
                    quiet(s, n, 0);
            }
        }
    }
    if (side == White) {
        if (CastleRights & 1) quiet(60, 62, MoveCastle);
        if (CastleRights & 2) quiet(60, 58, MoveCastle);
    } else {
        if (CastleRights & 4) quiet(4, 6, MoveCastle);
        if (CastleRights & 8) quiet(4, 2, MoveCastle);
    }
    if (Checked && fill.End > MoveStackSize) {
        m_overflow = true;
        fill.End = MoveStackSize;
    }
    if (EpSquare != -1) AddEnPassant<Checked>(fill, side);
    if (HistoryPeak >= fill.BestScore) {
        int best = -1;
        fill.BestIndex = start;
        for (int k = start; k < fill.End; ++k)
            if (scores[k] > best) {
                best = scores[k];
                fill.BestIndex = k;
            }
    }
    PlyEnd[Ply] = fill.End;
    PlyStart[Ply + 1] = fill.End;
    FirstBest[Ply] = fill.BestIndex;
}

template <bool Checked> void ChessEngine::GenerateCapturesFrom() {
    Filling fill{PlyEnd[Ply]};
    const int side = SideToMove, other = OtherSide;
    // Only the pawns with an enemy on a square they attack, or one step from
    // promotion, and the knights and kings with an enemy in reach, can have
    // a move here; the others are left out at once.
    const std::uint64_t enemyBits = Occupied[other];
    const std::uint64_t takers =
        side == White ? ((enemyBits & ~FileH) << 9) | ((enemyBits & ~FileA) << 7) | RankBits(1)
                      : ((enemyBits & ~FileH) >> 7) | ((enemyBits & ~FileA) >> 9) | RankBits(6);
    const std::uint64_t* own = Bits[side];
    const std::uint64_t candidates = (own[Pawn] & takers) | (own[Knight] & KnightReach(enemyBits)) |
                                     (own[King] & KingReach(enemyBits)) | own[Bishop] | own[Rook] |
                                     own[Queen];
    const std::uint64_t occupied = Occupied[White] | Occupied[Black];
    for (std::uint64_t pieces = candidates; pieces; pieces &= pieces - 1) {
        const int s = FirstSquare(pieces);
        const int piece = SquarePiece[s];
        if (piece == Pawn) {
            if (side == White) {
                if (s <= 7) continue;
                AddPawnCaptures<Checked>(fill, s, White);
                if (s <= 15 && SquareColour[s - 8] == Empty)
                    AddMove<Checked>(fill, s, s - 8, MovePawn);
            } else {
                if (s >= 56) continue;
                AddPawnCaptures<Checked>(fill, s, Black);
                if (s >= 48 && SquareColour[s + 8] == Empty)
                    AddMove<Checked>(fill, s, s + 8, MovePawn);
            }
            continue;
        }
        if (Slider[piece]) {
            // The squares the slider reaches, each ray's up to and with its
            // first piece, hold one enemy a ray at
            // most; they are taken in the order of the rays, which is the
            // order of the piece's directions.
            std::uint64_t reach = 0;
            if (piece != Rook) reach = DiagonalReach(s, occupied);
            if (piece != Bishop) reach |= StraightReach(s, occupied);
            std::uint64_t targets = reach & enemyBits;
            if (!targets) continue;
            if (!(targets & (targets - 1))) {
                AddMove<Checked>(fill, s, FirstSquare(targets), MoveCapture);
                continue;
            }
            unsigned reached = 0;
            int target[8];
            do {
                const int e = FirstSquare(targets);
                const int r = LineFrom[s][e];
                reached |= 1u << r;
                target[r] = e;
                targets &= targets - 1;
            } while (targets);
            for (; reached; reached &= reached - 1)
                AddMove<Checked>(fill, s, target[std::countr_zero(reached)], MoveCapture);
        } else {
            const std::uint64_t reach = piece == Knight ? KnightAttacks[s] : KingAttacks[s];
            for (std::uint64_t targets = reach & Occupied[other]; targets; targets &= targets - 1)
                AddMove<Checked>(fill, s, FirstSquare(targets), MoveCapture);
        }
    }
    if (EpSquare != -1) AddEnPassant<Checked>(fill, side);
    PlyEnd[Ply] = fill.End;
    PlyStart[Ply + 1] = fill.End;
    FirstBest[Ply] = fill.BestIndex;
}

// The sliders are among the occupied squares, so a ray that holds one has a
// nearest piece.
inline bool ChessEngine::SliderReaches(int square, std::uint64_t occupied, std::uint64_t diagonal,
                                       std::uint64_t straight) const {
    if (DiagonalRays[square] & diagonal) {
        for (int r : {0, 2, 5, 7}) {
            const std::uint64_t ray = Rays[r][square];
            if ((ray & diagonal) && (diagonal & Bit(Nearest(r, ray & occupied)))) return true;
        }
    }
    if (StraightRays[square] & straight) {
        for (int r : {1, 3, 4, 6}) {
            const std::uint64_t ray = Rays[r][square];
            if ((ray & straight) && (straight & Bit(Nearest(r, ray & occupied)))) return true;
        }
    }
    return false;
}

bool ChessEngine::IsAttacked(int square, int colour) const {
    const std::uint64_t* own = Bits[colour];
    if ((PawnAttackers[colour][square] & own[Pawn]) || (KnightAttacks[square] & own[Knight]) ||
        (KingAttacks[square] & own[King]))
        return true;
    return SliderReaches(square, Occupied[White] | Occupied[Black], own[Bishop] | own[Queen],
                         own[Rook] | own[Queen]);
}

bool ChessEngine::InCheck(int colour) const {
    const std::uint64_t kings = Bits[colour][King];
    return kings && IsAttacked(FirstSquare(kings), colour ^ 1);
}

// Castling and en passant are made and then tested, as written. Any other
// move is tested before it is made, which gives the same answer without
// making and taking back the moves that are refused; and a king that was not
// in check can only be uncovered through the square the mover leaves.
inline bool ChessEngine::Refused(std::uint32_t move) const {
    const int f = MoveFrom(move), t = MoveTo(move);
    const int moved = SquarePiece[f];
    const int known = CheckKnown[Ply];
    if (moved == King || known < 0) return Exposes(f, t, moved);
    if (known == 1 && !(EvasionSquares[Ply] & Bit(t))) return true;
    return (MayBePinned[Ply] & Bit(f)) && Uncovers(f, t);
}

bool ChessEngine::DoMove(std::uint32_t move) {
    if (Ply >= MaxPly - 1) return false;
    if (MoveFlags(move) & (MoveCastle | MoveEnPassant)) [[unlikely]]
        return DoSpecialMove(move);
    if (Refused(move)) return false;
    Place(move);
    return true;
}

bool ChessEngine::WouldMake(std::uint32_t move) {
    if (Ply >= MaxPly - 1) return false;
    if (MoveFlags(move) & (MoveCastle | MoveEnPassant)) [[unlikely]] {
        if (!DoSpecialMove(move)) return false;
        UndoMove();
        return true;
    }
    return !Refused(move);
}

std::uint64_t ChessEngine::CountLegalMoves() {
    if (Ply >= MaxPly - 1) return 0;
    std::uint64_t count = 0;
    for (int i = PlyStart[Ply]; i < PlyEnd[Ply]; ++i) {
        const std::uint32_t move = MoveStack.Move[i];
        if (MoveFlags(move) & (MoveCastle | MoveEnPassant)) [[unlikely]] {
            if (DoSpecialMove(move)) {
                UndoMove();
                ++count;
            }
        } else {
            count += !Refused(move);
        }
    }
    return count;
}

bool ChessEngine::DoSpecialMove(std::uint32_t move) {
    const int t = MoveTo(move), flags = MoveFlags(move);
    if (flags & MoveCastle) {
        // The tests may come in any order: all of them must pass.
        if (CheckKnown[Ply] == 1 || (CheckKnown[Ply] == -1 && InCheck(SideToMove))) return false;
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
        ClearSquare(rookFrom);
        SetSquare(rookTo, SideToMove, Rook);
    }
    const int side = SideToMove;
    Place(move);
    if (flags & MoveEnPassant) ClearSquare(side == White ? t + 8 : t - 8);
    if (InCheck(side)) {
        UndoMove();
        return false;
    }
    return true;
}

inline void ChessEngine::Place(std::uint32_t move) {
    const int f = MoveFrom(move), t = MoveTo(move), flags = MoveFlags(move);
    const int side = SideToMove, other = OtherSide;
    const int moved = SquarePiece[f], captured = SquarePiece[t];
    UndoRecord& undo = UndoStack[Ply];
    undo.Move = move;
    undo.Captured = captured;
    undo.CastleRights = CastleRights;
    undo.EpSquare = EpSquare;
    ++Ply;
    CastleRights &= CastleKeep[f] & CastleKeep[t];
    if (flags & MovePawnDouble)
        EpSquare = side == White ? t + 8 : t - 8;
    else
        EpSquare = -1;
    if (captured != Empty) {
        Bits[other][captured] &= ~Bit(t);
        Occupied[other] &= ~Bit(t);
        TableSum[other] -= PieceSquare[other][captured][t];
    }
    const int placed = (flags & MovePromote) ? MovePromotion(move) : moved;
    Bits[side][moved] &= ~Bit(f);
    Bits[side][placed] |= Bit(t);
    Occupied[side] ^= Bit(f) | Bit(t);
    TableSum[side] += PieceSquare[side][placed][t] - PieceSquare[side][moved][f];
    SquareColour[t] = side;
    SquarePiece[t] = placed;
    SquareColour[f] = Empty;
    SquarePiece[f] = Empty;
    SideToMove = other;
    OtherSide = side;
    CheckKnown[Ply] = -1;
}

// The side to move's check test and its evasion squares from one look at
// the king's surroundings; the checkers found are those IsAttacked finds.
bool ChessEngine::NoteCheck() {
    const int side = SideToMove, other = OtherSide;
    const std::uint64_t kings = Bits[side][King];
    if (!kings) {
        CheckKnown[Ply] = 0;
        MayBePinned[Ply] = 0;
        return false;
    }
    const int king = FirstSquare(kings);
    const std::uint64_t* enemy = Bits[other];
    const std::uint64_t own = Occupied[side];
    std::uint64_t pinned = 0;
    std::uint64_t checkers = (PawnAttackers[other][king] & enemy[Pawn]) |
                             (KnightAttacks[king] & enemy[Knight]) |
                             (KingAttacks[king] & enemy[King]);
    std::uint64_t between = 0;
    const std::uint64_t occupied = Occupied[White] | Occupied[Black];
    const std::uint64_t diagonal = enemy[Bishop] | enemy[Queen];
    if (DiagonalRays[king] & diagonal) {
        for (int r : {0, 2, 5, 7}) {
            // Few rays hold an enemy slider of their kind; on one that
            // does, its nearest piece is that slider or stands before one.
            const std::uint64_t ray = Rays[r][king];
            if (!(ray & diagonal)) continue;
            const int n = Nearest(r, ray & occupied);
            if (diagonal & Bit(n)) {
                checkers |= Bit(n);
                between |= ray & ~Rays[r][n] & ~Bit(n);
            } else {
                pinned |= own & Bit(n);
            }
        }
    }
    const std::uint64_t straight = enemy[Rook] | enemy[Queen];
    if (StraightRays[king] & straight) {
        for (int r : {1, 3, 4, 6}) {
            const std::uint64_t ray = Rays[r][king];
            if (!(ray & straight)) continue;
            const int n = Nearest(r, ray & occupied);
            if (straight & Bit(n)) {
                checkers |= Bit(n);
                between |= ray & ~Rays[r][n] & ~Bit(n);
            } else {
                pinned |= own & Bit(n);
            }
        }
    }
    const bool inCheck = checkers != 0;
    CheckKnown[Ply] = inCheck;
    MayBePinned[Ply] = pinned;
    if (inCheck) EvasionSquares[Ply] = (checkers & (checkers - 1)) ? 0 : checkers | between;
    return inCheck;
}

bool ChessEngine::Exposes(int f, int t, int moved) const {
    const int side = SideToMove, other = OtherSide;
    std::uint64_t kings = Bits[side][King];
    if (moved == King) kings = (kings & ~Bit(f)) | Bit(t);
    if (!kings) return false;
    const int king = FirstSquare(kings);
    const std::uint64_t kept = ~Bit(t); // a piece taken on t attacks nothing
    const std::uint64_t* enemy = Bits[other];
    if ((PawnAttackers[other][king] & enemy[Pawn] & kept) ||
        (KnightAttacks[king] & enemy[Knight] & kept) || (KingAttacks[king] & enemy[King] & kept))
        return true;
    return SliderReaches(king, ((Occupied[White] | Occupied[Black]) & ~Bit(f)) | Bit(t),
                         (enemy[Bishop] | enemy[Queen]) & kept,
                         (enemy[Rook] | enemy[Queen]) & kept);
}

inline bool ChessEngine::Uncovers(int f, int t) const {
    const std::uint64_t kings = Bits[SideToMove][King];
    if (!kings) return false;
    const int king = FirstSquare(kings);
    const int r = LineFrom[king][f]; // NoLine: an empty ray, which holds no slider
    const std::uint64_t* enemy = Bits[OtherSide];
    constexpr unsigned diagonalRays = 1u << 0 | 1u << 2 | 1u << 5 | 1u << 7;
    const std::uint64_t sliders =
        (((diagonalRays >> r) & 1) ? enemy[Bishop] : enemy[Rook]) | enemy[Queen];
    const std::uint64_t ray = Rays[r][king];
    if (!(ray & sliders)) return false;
    const std::uint64_t occupied = ((Occupied[White] | Occupied[Black]) & ~Bit(f)) | Bit(t);
    const std::uint64_t blockers = ray & occupied;
    return blockers && (sliders & ~Bit(t) & Bit(Nearest(r, blockers)));
}

void ChessEngine::UndoMove() {
    const int side = OtherSide, other = SideToMove; // the mover, and its opponent
    SideToMove = side;
    OtherSide = other;
    --Ply;
    const UndoRecord& undo = UndoStack[Ply];
    CastleRights = undo.CastleRights;
    EpSquare = undo.EpSquare;
    const int f = MoveFrom(undo.Move), t = MoveTo(undo.Move), flags = MoveFlags(undo.Move);
    const int placed = SquarePiece[t];
    const int moved = (flags & MovePromote) ? Pawn : placed;
    Bits[side][placed] &= ~Bit(t);
    Bits[side][moved] |= Bit(f);
    Occupied[side] ^= Bit(f) | Bit(t);
    TableSum[side] += PieceSquare[side][moved][f] - PieceSquare[side][placed][t];
    SquareColour[f] = side;
    SquarePiece[f] = moved;
    const int captured = undo.Captured;
    if (captured == Empty) {
        SquareColour[t] = Empty;
        SquarePiece[t] = Empty;
    } else {
        SquareColour[t] = other;
        SquarePiece[t] = captured;
        Bits[other][captured] |= Bit(t);
        Occupied[other] |= Bit(t);
        TableSum[other] += PieceSquare[other][captured][t];
    }
    if (flags & (MoveCastle | MoveEnPassant)) [[unlikely]]
        UndoSpecialMove(side, t, flags);
}

// The rook of a castling, or the pawn taken en passant, goes back.
void ChessEngine::UndoSpecialMove(int side, int t, int flags) {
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
        ClearSquare(rookSquare);
        SetSquare(corner, side, Rook);
    }
    if (flags & MoveEnPassant) SetSquare(side == White ? t + 8 : t - 8, side ^ 1, Pawn);
}

} // namespace skaki
