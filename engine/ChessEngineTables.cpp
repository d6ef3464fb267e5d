// The engine's constant tables and its construction.

#include "engine/ChessEngine.h"

#include <cstring>

namespace skaki {

namespace {

// Written from white's side, rank 8 first.
constexpr int PawnRows[64] = {
    0, 0,  0,  0,   0,   0,  0,  0, //
    5, 10, 15, 20,  20,  15, 10, 5, //
    4, 8,  12, 16,  16,  12, 8,  4, //
    3, 6,  9,  12,  12,  9,  6,  3, //
    2, 4,  6,  8,   8,   6,  4,  2, //
    1, 2,  3,  4,   4,   3,  2,  1, //
    0, 0,  0,  -20, -20, 0,  0,  0, //
    0, 0,  0,  0,   0,   0,  0,  0,
};
constexpr int MinorRows[64] = {
    -10, -10, -10, -10, -10, -10, -10, -10, //
    -10, 0,   0,   0,   0,   0,   0,   -10, //
    -10, 0,   5,   5,   5,   5,   0,   -10, //
    -10, 0,   5,   10,  10,  5,   0,   -10, //
    -10, 0,   5,   10,  10,  5,   0,   -10, //
    -10, 0,   5,   5,   5,   5,   0,   -10, //
    -10, 0,   0,   0,   0,   0,   0,   -10, //
    -20, -20, -20, -20, -20, -20, -20, -20,
};
constexpr int KingMiddleRank1[8] = {-10, 0, 10, -20, 0, -20, 10, 0};
constexpr int KingEndRows[64] = {
    -5, -5, -5, -5, -5, -5, -5, -5, //
    -5, 0,  0,  0,  0,  0,  0,  -5, //
    -5, 0,  5,  5,  5,  5,  0,  -5, //
    -5, 0,  5,  10, 10, 5,  0,  -5, //
    -5, 0,  5,  10, 10, 5,  0,  -5, //
    -5, 0,  5,  5,  5,  5,  0,  -5, //
    -5, 0,  0,  0,  0,  0,  0,  -5, //
    -5, -5, -5, -5, -5, -5, -5, -5,
};
// Offsets on a board ten squares wide: -10 is one rank up, 21 two down and one right. Rows run
// pawn, knight, bishop, rook, queen, king. Zeros after a four-step row are padding, and a sliding
// loop given step 0 would never leave its square.
constexpr int Steps[6][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},         {-21, -19, -12, -8, 8, 12, 19, 21},
    {-11, -9, 9, 11, 0, 0, 0, 0},     {-10, -1, 1, 10, 0, 0, 0, 0},
    {-11, -10, -9, -1, 1, 9, 10, 11}, {-11, -10, -9, -1, 1, 9, 10, 11},
};

} // namespace

ChessEngine::ChessEngine(const std::atomic<bool>* stopRequest) : m_stopRequest(stopRequest) {
    std::memset(PieceSquare, 0, sizeof PieceSquare);
    std::memset(&MoveStack, 0, sizeof MoveStack);
    std::memset(PlyStart, 0, sizeof PlyStart);
    std::memset(PlyEnd, 0, sizeof PlyEnd);
    std::memset(HistoryScore, 0, sizeof HistoryScore);
    std::memset(HistoryBits, 0, sizeof HistoryBits);
    std::memset(UndoStack, 0, sizeof UndoStack);
    std::memset(PrincipalLine, 0, sizeof PrincipalLine);
    std::memset(PrincipalLineLength, 0, sizeof PrincipalLineLength);
    FollowPrincipalLine = false;
    std::memset(Bits, 0, sizeof Bits);
    std::memset(Occupied, 0, sizeof Occupied);
    std::memset(TableSum, 0, sizeof TableSum);
    std::memset(PawnCache, 0, sizeof PawnCache); // stamp 0 is never current
    // Bytes of 0xFF read as -1 in a signed integer of any width.
    std::memset(CheckKnown, -1, sizeof CheckKnown);
    std::memset(EvasionSquares, 0, sizeof EvasionSquares);
    std::memset(MayBePinned, 0, sizeof MayBePinned);
    InitTables();
    SetFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
}

void ChessEngine::InitTables() {
    for (int s = 0; s < 64; ++s) {
        int rank = 8 - s / 8, file = s % 8;
        // Flips the rank and keeps the file: 12 (e7) becomes 52 (e2), and a second flip restores
        // it.
        Mirror[s] = 8 * (7 - s / 8) + s % 8;
        PawnTable[s] = PawnRows[s];
        MinorTable[s] = MinorRows[s];
        KingEndTable[s] = KingEndRows[s];
        KingMiddleTable[s] = rank >= 3 ? -40 : rank == 2 ? -20 : KingMiddleRank1[file];
        // Pays 20, 10 or 5 for ranks 2, 3 and 4, on files f to h for one table and a to c for the
        // other; the d- and e-files score in neither.
        int shelter = rank == 4 ? 5 : rank == 3 ? 10 : rank == 2 ? 20 : 0;
        KingSideShelter[s] = file >= 5 ? shelter : 0;
        QueenSideShelter[s] = file <= 2 ? shelter : 0;
    }
    // The 64 squares sit inside a 10 by 12 frame of -1, so one lookup tells whether a step left
    // the board. Two frame rows above and below suit the longest knight step: a8 is 21 and 21 - 21
    // = 0, h1 is 98 and 98 + 21 = 119, so no step from a real square leaves the array.
    for (int i = 0; i < 120; ++i)
        Mailbox[i] = -1;
    for (int s = 0; s < 64; ++s) {
        MailboxIndex[s] = 21 + 10 * (s / 8) + s % 8;
        Mailbox[MailboxIndex[s]] = s;
    }
    const bool slides[6] = {false, false, true, true, true, false};
    const int counts[6] = {0, 8, 4, 4, 8, 8};
    const int values[6] = {100, 300, 300, 500, 900, 0};
    for (int p = 0; p < 6; ++p) {
        Slider[p] = slides[p];
        DirectionCount[p] = counts[p];
        PieceValue[p] = values[p];
        for (int d = 0; d < 8; ++d)
            Direction[p][d] = Steps[p][d];
    }
    for (int s = 0; s < 64; ++s)
        CastleKeep[s] = 15;
    // Each mask clears the castling rights tied to its square, with bits 1 and 2 for white's king
    // and queen side, 4 and 8 for black's. ANDing rights 15 with the entry for e1 (60), 12, leaves
    // black's two; h8 (7) holds 11 and drops only bit 4.
    CastleKeep[0] = 7;
    CastleKeep[4] = 3;
    CastleKeep[7] = 11;
    CastleKeep[56] = 13;
    CastleKeep[60] = 12;
    CastleKeep[63] = 14;

    // Attack sets for testing attacks from the target square outwards.
    for (int s = 0; s < 64; ++s) {
        // All sets are cleared before any is filled, because the pawn lines below write to entries
        // of other squares, which clearing inside that loop would wipe.
        KnightAttacks[s] = KingAttacks[s] = DiagonalRays[s] = StraightRays[s] = 0;
        PawnAttackers[White][s] = PawnAttackers[Black][s] = 0;
    }
    for (int s = 0; s < 64; ++s) {
        for (int d = 0; d < 8; ++d) {
            int n = Mailbox[MailboxIndex[s] + Direction[Knight][d]];
            if (n != -1) KnightAttacks[s] |= std::uint64_t(1) << n;
            n = Mailbox[MailboxIndex[s] + Direction[King][d]];
            if (n != -1) KingAttacks[s] |= std::uint64_t(1) << n;
        }
        for (int d = 0; d < 4; ++d) {
            for (int n = s; (n = Mailbox[MailboxIndex[n] + Direction[Bishop][d]]) != -1;)
                DiagonalRays[s] |= std::uint64_t(1) << n;
            for (int n = s; (n = Mailbox[MailboxIndex[n] + Direction[Rook][d]]) != -1;)
                StraightRays[s] |= std::uint64_t(1) << n;
        }
        // A white pawn on s attacks s - 9 and s - 7, a black one s + 7 and
        // s + 9, never across the a- or h-file.
        if (s % 8 != 0 && s - 9 >= 0) PawnAttackers[White][s - 9] |= std::uint64_t(1) << s;
        // The file test stops wrapping: a pawn on h2 (55) would otherwise attack 55 - 7 = 48,
        // which is a2. The table is indexed by the attacked square and holds the pawns' squares.
        if (s % 8 != 7 && s - 7 >= 0) PawnAttackers[White][s - 7] |= std::uint64_t(1) << s;
        if (s % 8 != 0 && s + 7 < 64) PawnAttackers[Black][s + 7] |= std::uint64_t(1) << s;
        if (s % 8 != 7 && s + 9 < 64) PawnAttackers[Black][s + 9] |= std::uint64_t(1) << s;
    }
    for (int d = 0; d <= NoLine; ++d)
        for (int s = 0; s < 64; ++s) {
            // The extra NoLine row stays empty, so a LineFrom result can index Rays without a test
            // first.
            Rays[d][s] = 0;
            if (d == NoLine) continue;
            for (int n = s; (n = Mailbox[MailboxIndex[n] + Direction[Queen][d]]) != -1;)
                Rays[d][s] |= std::uint64_t(1) << n;
        }
    for (int s = 0; s < 64; ++s) {
        // Opposite rays joined: the two diagonals, then the rank. The square itself is in none of
        // them.
        Lines[0][s] = Rays[0][s] | Rays[7][s];
        Lines[1][s] = Rays[2][s] | Rays[5][s];
        Lines[2][s] = Rays[3][s] | Rays[4][s];
    }
    // Bit i of an index: the (i + 1)-th square of the line's eight is taken.
    for (int from = 0; from < 8; ++from)
        for (int index = 0; index < 64; ++index) {
            // The end squares need no bit, as a walk stops there anyway; the range test also keeps
            // the shift count from going negative at n = 0.
            const auto taken = [index](int n) {
                return n >= 1 && n <= 6 && (index >> (n - 1) & 1);
            };
            std::uint64_t row = 0, file = 0;
            for (int n = from - 1; n >= 0; --n) {
                row |= std::uint64_t(1) << n;
                file |= std::uint64_t(1) << 8 * n;
                if (taken(n)) break;
            }
            for (int n = from + 1; n < 8; ++n) {
                row |= std::uint64_t(1) << n;
                file |= std::uint64_t(1) << 8 * n;
                if (taken(n)) break;
            }
            // From 3 with index 18, squares 2 and 5 are taken, so the walk reaches 2, 4 and 5 and
            // row is 52. The multiplication copies that byte into all eight ranks, ready to be
            // ANDed with a rank or diagonal mask, which has at most one square per file. FileReach
            // covers only the a-file and must be shifted for other files.
            RowReach[from][index] = row * 0x0101010101010101ull;
            FileReach[from][index] = file;
        }
    for (int s = 0; s < 64; ++s)
        for (int n = 0; n < 64; ++n) {
            // Stays NoLine when n equals s or shares no line with it; otherwise exactly one ray
            // matches.
            LineFrom[s][n] = NoLine;
            for (int d = 0; d < 8; ++d)
                if (Rays[d][s] >> n & 1) LineFrom[s][n] = static_cast<signed char>(d);
        }
    for (int d = 0; d < NoLine; ++d)
        for (int s = 0; s < 64; ++s) {
            int k = 0;
            for (int n = s; (n = Mailbox[MailboxIndex[n] + Direction[Queen][d]]) != -1;)
                RayTargets[d][s][k++] = static_cast<std::uint8_t>(n);
            // A ray has at most seven squares, so its own start square always ends the list: from
            // a8 (0) along direction 7 it reads 9, 18, 27, 36, 45, 54, 63, 0.
            while (k < 8)
                RayTargets[d][s][k++] = static_cast<std::uint8_t>(s);
        }
    for (int p = 0; p < 6; ++p)
        for (int d = 0; d < 8; ++d) {
            // Translates a piece's step number into the queen's: the bishop's third step, 9, is
            // queen direction 5. Pawn and knight entries stay 0 and name no ray.
            RayOf[p][d] = 0;
            for (int q = 0; q < 8; ++q)
                if (d < DirectionCount[p] && Direction[Queen][q] == Direction[p][d])
                    RayOf[p][d] = q;
        }
}

} // namespace skaki
