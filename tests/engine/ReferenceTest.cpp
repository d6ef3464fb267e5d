// The fast paths against a plain transcription of the rules they replace:
// move lists with their order and scores, attack tests and the evaluation,
// over positions from seeded random play and random placements.

#include "tests/engine/EngineTestSupport.h"

#include <random>

using namespace skaki;

namespace {

constexpr int Empty = ChessEngine::Empty;

// The 10 x 12 frame and the step tables, written out once more.
struct Frame {
    // The 64 squares lie inside a border of -1 entries, so one lookup tells a step off the board.
    // Index takes a square to its place in the frame, and Mailbox goes back. The frame is just
    // large enough for the longest knight step: from square 0 (place 21) a step of -21 ends at 0,
    // from square 63 (place 98) a step of 21 ends at 119.
    int Mailbox[120];
    int Index[64];
    Frame() {
        for (int& m : Mailbox)
            m = -1;
        for (int s = 0; s < 64; ++s) {
            Index[s] = 21 + 10 * (s / 8) + s % 8;
            Mailbox[Index[s]] = s;
        }
    }
    // The square must be 0 to 63, so the loops below stop at -1 and never step on from it. From
    // square 7 (place 28) a step of 1 finds place 29, which is border, so a rank does not run on
    // into the next.
    int Step(int s, int d) const { return Mailbox[Index[s] + d]; }
};
const Frame frame;
const bool Slides[6] = {false, false, true, true, true, false};
// Indexed by piece code like Slides; pawns are dealt with before this table is read. The order
// inside a row matters, because it sets the order of the reference move list, which is compared
// entry by entry.
const std::vector<int> Steps[6] = {{},
                                   {-21, -19, -12, -8, 8, 12, 19, 21},
                                   {-11, -9, 9, 11},
                                   {-10, -1, 1, 10},
                                   {-11, -10, -9, -1, 1, 9, 10, 11},
                                   {-11, -10, -9, -1, 1, 9, 10, 11}};

bool ReferenceIsAttacked(const ChessEngine& e, int square, int colour) {
    for (int i = 0; i < 64; ++i) {
        if (e.ColourAt(i) != colour) continue;
        int piece = e.PieceAt(i);
        if (piece == ChessEngine::Pawn) {
            int left = colour == ChessEngine::White ? i - 9 : i + 7;
            int right = colour == ChessEngine::White ? i - 7 : i + 9;
            // Without the file tests a pawn on 48 would attack 39, at the opposite edge of the
            // board. Targets above or below the board need no test, since they equal no real
            // square.
            if ((i % 8 != 0 && left == square) || (i % 8 != 7 && right == square)) return true;
            continue;
        }
        for (int d : Steps[piece])
            for (int n = i; (n = frame.Step(n, d)) != -1;) {
                // Compared before the blocker test, so an occupied square counts as attacked, even
                // by a piece of its own colour.
                if (n == square) return true;
                if (e.ColourAt(n) != Empty || !Slides[piece]) break;
            }
    }
    return false;
}

struct Entry {
    std::uint32_t Move;
    int Score;
    bool operator==(const Entry&) const = default;
};

// Lists moves before legality is tried: squares in ascending order, a pawn's captures before its
// pushes, then castling, and en passant last. The generator has to give the same order, as whole
// lists are compared.
std::vector<Entry> ReferenceMoves(const ChessEngine& e, bool capturesOnly) {
    std::vector<Entry> list;
    const int side = e.ColourToMove(), other = side ^ 1;
    auto add = [&](int from, int to, int flags) {
        if ((flags & ChessEngine::MovePawn) && (side == ChessEngine::White ? to <= 7 : to >= 56)) {
            // One move to the last rank becomes four entries, scored 1000010 to 1000040 by the new
            // piece alone. What it captures, if anything, does not count.
            for (int p = 1; p <= 4; ++p)
                list.push_back(
                    {ChessEngine::MakeMove(from, to, p, flags | ChessEngine::MovePromote),
                     1000000 + 10 * p});
            return;
        }
        // Ranks the dearer victim first, then the cheaper attacker: a knight (1) taking a queen
        // (4) scores 1000039, a rook (3) taking it 1000037. Quiet moves take their score from the
        // engine's own history table.
        int score = (flags & ChessEngine::MoveCapture)
                        ? 1000000 + 10 * e.PieceAt(to) - e.PieceAt(from)
                        : e.History(from, to);
        list.push_back({ChessEngine::MakeMove(from, to, 0, flags), score});
    };
    const int cap = ChessEngine::MoveCapture, pawn = ChessEngine::MovePawn;
    for (int s = 0; s < 64; ++s) {
        if (e.ColourAt(s) != side) continue;
        int piece = e.PieceAt(s);
        if (piece == ChessEngine::Pawn) {
            const int dir = side == ChessEngine::White ? -8 : 8;
            // Random placements put pawns on their last rank too. Leaving here keeps the ColourAt
            // reads below on the board.
            if (s + dir < 0 || s + dir > 63) continue;
            const int left = s + dir - 1, right = s + dir + 1;
            if (s % 8 != 0 && e.ColourAt(left) == other) add(s, left, cap | pawn);
            if (s % 8 != 7 && e.ColourAt(right) == other) add(s, right, cap | pawn);
            const bool lastButOne = side == ChessEngine::White ? s <= 15 : s >= 48;
            // The captures list takes a push only from the last rank but one, where it promotes.
            // The double step is nested in this test, so a piece directly ahead blocks it as well.
            if (e.ColourAt(s + dir) == Empty && (!capturesOnly || lastButOne)) {
                add(s, s + dir, pawn);
                const bool start = s / 8 == (side == ChessEngine::White ? 6 : 1);
                if (!capturesOnly && start && e.ColourAt(s + 2 * dir) == Empty)
                    add(s, s + 2 * dir, pawn | ChessEngine::MovePawnDouble);
            }
            continue;
        }
        for (int d : Steps[piece])
            for (int n = s; (n = frame.Step(n, d)) != -1;) {
                if (e.ColourAt(n) != Empty) {
                    if (e.ColourAt(n) == other) add(s, n, cap);
                    break;
                }
                if (!capturesOnly) add(s, n, 0);
                if (!Slides[piece]) break;
            }
    }
    if (!capturesOnly) {
        const int rights = e.Castling();
        if (side == ChessEngine::White) {
            if (rights & 1) add(60, 62, ChessEngine::MoveCastle);
            if (rights & 2) add(60, 58, ChessEngine::MoveCastle);
        } else {
            if (rights & 4) add(4, 6, ChessEngine::MoveCastle);
            if (rights & 8) add(4, 2, ChessEngine::MoveCastle);
        }
    }
    const int ep = e.EnPassantSquare();
    if (ep != -1) {
        const int flags = cap | ChessEngine::MoveEnPassant | pawn;
        auto pawnOf = [&](int s) {
            return s >= 0 && s < 64 && e.ColourAt(s) == side && e.PieceAt(s) == ChessEngine::Pawn;
        };
        // The capturing pawn stands one file beside the target and one rank behind it: for white
        // and target 20 on 27 or 29, for black and target 44 on 35 or 37. A target on an end rank
        // can put these outside the board, which pawnOf rejects.
        const int a = side == ChessEngine::White ? ep + 7 : ep - 9;
        const int b = side == ChessEngine::White ? ep + 9 : ep - 7;
        if (ep % 8 != 0 && pawnOf(a)) add(a, ep, flags);
        if (ep % 8 != 7 && pawnOf(b)) add(b, ep, flags);
    }
    return list;
}

int ReferenceEvaluate(const ChessEngine& e) {
    // Files are counted at 1 to 8. Columns 0 and 9 stay zero, so pawns on the edge files find no
    // neighbour there without a special case. The counts must be complete before the second pass
    // reads them.
    int score[2] = {0, 0}, count[2][10] = {};
    for (int s = 0; s < 64; ++s) {
        int c = e.ColourAt(s);
        if (c == Empty) continue;
        if (e.PieceAt(s) == ChessEngine::Pawn) ++count[c][s % 8 + 1];
        score[c] += e.PreparedEntry(c, e.PieceAt(s), s);
    }
    for (int s = 0; s < 64; ++s) {
        int c = e.ColourAt(s);
        if (c == Empty) continue;
        int o = c ^ 1, f = s % 8 + 1;
        if (e.PieceAt(s) == ChessEngine::Pawn) {
            // Charged for each pawn on the file, so a doubled pair costs 10 in all.
            if (count[c][f] > 1) score[c] -= 5;
            if (count[c][f - 1] == 0 && count[c][f + 1] == 0)
                score[c] -= count[o][f] == 0 ? 30 : 20;
            // Whole files are looked at, not ranks: an enemy pawn already left behind still denies
            // the bonus. With the entry added in the first pass, such a pawn counts its table
            // value three times.
            if (count[o][f - 1] == 0 && count[o][f] == 0 && count[o][f + 1] == 0)
                score[c] += 2 * e.PreparedEntry(c, ChessEngine::Pawn, s);
        } else if (e.PieceAt(s) == ChessEngine::Rook && count[c][f] == 0) {
            score[c] += count[o][f] == 0 ? 15 : 10;
        }
    }
    return score[e.ColourToMove()] - score[e.ColourToMove() ^ 1];
}

std::vector<Entry> EngineMoves(ChessEngine& e, bool capturesOnly) {
    if (capturesOnly)
        e.GenerateCaptures();
    else
        e.GenerateMoves();
    std::vector<Entry> list;
    for (int i = 0; i < e.MovesAtPly(); ++i)
        list.push_back({e.MoveAtPly(i), e.ScoreAtPly(i)});
    return list;
}

// Compares everything at the engine's current position.
void CompareHere(ChessEngine& e) {
    const std::string where = e.Fen();
    ASSERT_EQ(EngineMoves(e, false), ReferenceMoves(e, false)) << where;
    ASSERT_EQ(EngineMoves(e, true), ReferenceMoves(e, true)) << where;
    for (int colour = 0; colour < 2; ++colour)
        for (int s = 0; s < 64; ++s)
            ASSERT_EQ(e.IsAttacked(s, colour), ReferenceIsAttacked(e, s, colour))
                << where << " square " << s << " colour " << colour;
    ASSERT_EQ(e.Evaluate(), ReferenceEvaluate(e)) << where;
}

TEST(Reference, RandomGamesAgreeWithThePlainRules) {
    std::mt19937 random(20261222);
    for (const char* fen :
         {StartFen, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
          "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"}) {
        for (int game = 0; game < 20; ++game) {
            auto e = EngineAt(fen);
            e->PrepareEvaluation();
            // Moves are made with DoMove, not as new roots, so that the
            // running sums are followed through 60 plies and taken back.
            for (int ply = 0; ply < 60; ++ply) {
                CompareHere(*e);
                // A failed ASSERT in CompareHere leaves only that function, so the test has to ask
                // and stop by itself.
                if (HasFatalFailure()) return;
                std::vector<Entry> moves = EngineMoves(*e, false);
                std::vector<std::uint32_t> legal;
                for (const Entry& m : moves)
                    if (e->DoMove(m.Move)) {
                        e->UndoMove();
                        legal.push_back(m.Move);
                    }
                // Those moves were tested in full (nothing was known of the
                // check yet); Perft's are told by the check and pins noted
                // first.
                ASSERT_EQ(e->Perft(1), legal.size()) << e->Fen();
                if (legal.empty()) break;
                e->DoMove(legal[random() % legal.size()]);
            }
            while (e->CurrentPly() > 0) {
                e->UndoMove();
                CompareHere(*e);
                if (HasFatalFailure()) return;
            }
            EXPECT_EQ(e->Fen(), EngineAt(fen)->Fen());
        }
    }
}

TEST(Reference, RandomPlacementsAgreeWithThePlainRules) {
    // Any placement at all: pawns on the end ranks, several kings or none.
    std::mt19937 random(7);
    const char letters[] = "PNBRQKpnbrqk";
    for (int round = 0; round < 400; ++round) {
        std::string squares(64, ' ');
        const int pieces = 2 + random() % 24;
        for (int i = 0; i < pieces; ++i)
            squares[random() % 64] = letters[random() % 12];
        ChessEngine e;
        // Rights and en passant square are drawn without regard to the pieces; the square runs
        // from -3 to 66, past both ends of the board. The cast comes first so that the subtraction
        // is signed.
        e.LoadPosition(squares.c_str(), random() % 2 == 0, random() % 16, int(random() % 70) - 3);
        e.PrepareEvaluation();
        CompareHere(e);
        if (HasFatalFailure()) return;
        std::uint64_t legal = 0;
        for (const Entry& m : EngineMoves(e, false))
            if (e.DoMove(m.Move)) {
                e.UndoMove();
                ++legal;
            }
        ASSERT_EQ(e.Perft(1), legal) << e.Fen();
    }
}

} // namespace
