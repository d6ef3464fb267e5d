// The iterative-deepening alpha-beta search with its quiescence search.

#include "ChessEngine.h"

#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

void ChessEngine::Search(const std::atomic<int>& searchDepth) {
    FNodes = 0;
    FLimitHits = 0;
    FSelectiveDepth = 0;
    FStopped = false;
    FOverflow = false;
    FScore = 0;
    FCompletedDepth = 0;
    const int rootPly = Ply;
    if (Ply == 0) PlyStart[0] = 0;
    PrepareEvaluation();
    std::memset(HistoryScore, 0, sizeof HistoryScore);
    IterativeDeepening(searchDepth);
    // A stopped search has already taken its moves back; this only guards
    // the root against any move left on the board.
    while (Ply > rootPly)
        UndoMove();
}

std::uint32_t ChessEngine::BestMove() const {
    return PrincipalLine[0][0];
}
bool ChessEngine::Stopped() const {
    return FStopped;
}
std::uint64_t ChessEngine::Nodes() const {
    return FNodes;
}

void ChessEngine::IterativeDeepening(const std::atomic<int>& searchDepth) {
    for (int d = 1; d <= searchDepth.load(std::memory_order_relaxed); ++d) {
        FollowPrincipalLine = true;
        int score = AlphaBeta(-Infinity, Infinity, d);
        if (FStopped || StopRequested()) {
            FStopped = true;
            return;
        }
        FScore = score;
        FCompletedDepth = d;
        if (FHook) FHook(FHookContext, *this);
    }
}

void ChessEngine::UpdatePrincipalLine(std::uint32_t move) {
    PrincipalLine[Ply][Ply] = move;
    for (int j = Ply + 1; j < PrincipalLineLength[Ply + 1]; ++j)
        PrincipalLine[Ply][j] = PrincipalLine[Ply + 1][j];
    PrincipalLineLength[Ply] = PrincipalLineLength[Ply + 1];
}

int ChessEngine::AlphaBeta(int alpha, int beta, int depth) {
    if (depth == 0) return Quiescence(alpha, beta);
    ++FNodes;
    PrincipalLineLength[Ply] = Ply;
    // The last ply of the stacks has no room for a further range.
    if (Ply > FSelectiveDepth) FSelectiveDepth = Ply;
    if (Ply >= MaxPly - 1) {
        ++FLimitHits;
        return Evaluate();
    }
    const bool inCheck = NoteCheck();
    if (inCheck) ++depth;
    GenerateMoves();
    if (FOverflow) {
        FOverflow = false;
        ++FLimitHits;
        return Evaluate();
    }
    if (FollowPrincipalLine) MarkPrincipalMove();
    bool anyLegal = false;
    PickState pick;
    for (int i = PlyStart[Ply]; i < PlyEnd[Ply]; ++i) {
        PickBestMove(i, pick);
        const std::uint32_t m = MoveStack.Move[i];
        if (inCheck && !CanAnswerCheck(m)) continue;
        if (!DoMove(m)) continue;
        if (StopRequested()) {
            // Taking the move back keeps the working position whole, so the
            // levels above can unwind it too.
            FStopped = true;
            UndoMove();
            return -1;
        }
        anyLegal = true;
        int x = -AlphaBeta(-beta, -alpha, depth - 1);
        UndoMove();
        if (FStopped) return -1;
        if (x > alpha) {
            HistoryScore[MoveFrom(m)][MoveTo(m)] += depth;
            if (x >= beta) return beta;
            alpha = x;
            UpdatePrincipalLine(m);
        }
    }
    if (!anyLegal) return inCheck ? Ply - Infinity : 0;
    return alpha;
}

int ChessEngine::Quiescence(int alpha, int beta) {
    ++FNodes;
    PrincipalLineLength[Ply] = Ply;
    if (Ply > FSelectiveDepth) FSelectiveDepth = Ply;
    if (Ply >= MaxPly - 1) {
        ++FLimitHits;
        return Evaluate();
    }
    const bool inCheck = NoteCheck();
    if (inCheck) {
        GenerateMoves();
    } else {
        int x = Evaluate();
        if (x >= beta) return beta;
        if (x > alpha) alpha = x;
        GenerateCaptures();
    }
    if (FOverflow) {
        FOverflow = false;
        ++FLimitHits;
        return Evaluate();
    }
    if (FollowPrincipalLine) MarkPrincipalMove();
    bool anyLegal = false;
    PickState pick;
    for (int i = PlyStart[Ply]; i < PlyEnd[Ply]; ++i) {
        PickBestMove(i, pick);
        const std::uint32_t m = MoveStack.Move[i];
        if (inCheck && !CanAnswerCheck(m)) continue;
        if (!DoMove(m)) continue;
        anyLegal = true;
        int x = -Quiescence(-beta, -alpha);
        UndoMove();
        if (x > alpha) {
            if (x >= beta) return beta;
            alpha = x;
            UpdatePrincipalLine(m);
        }
    }
    if (!anyLegal && inCheck) return Ply - Infinity;
    return alpha;
}

// In check, DoMove refuses castling, and any move but the king's and en
// passant that reaches no evasion square, before anything else; the search
// makes that test itself, as most moves fail it.
inline bool ChessEngine::CanAnswerCheck(std::uint32_t move) const {
    const int flags = MoveFlags(move);
    if (flags & (MoveCastle | MoveEnPassant)) return !(flags & MoveCastle);
    return SquarePiece[MoveFrom(move)] == King || ((EvasionSquares[Ply] >> MoveTo(move)) & 1);
}

void ChessEngine::MarkPrincipalMove() {
    FollowPrincipalLine = false;
    const std::uint32_t wanted = PrincipalLine[0][Ply];
    for (int i = PlyStart[Ply]; i < PlyEnd[Ply]; ++i) {
        if (MoveStack.Move[i] == wanted) {
            FollowPrincipalLine = true;
            MoveStack.Score[i] += 10000000;
            return;
        }
    }
}

// The first entry with the highest score, the one a strict comparison
// from -1 finds (every score is at least 0): the highest score first, four
// entries at a time, then the first entry that holds it. The ranges of the
// deeper plies start at this range's end, so the markers placed there (-1,
// below every score) need not survive a child's search.
[[gnu::always_inline]] inline void ChessEngine::PickBestMove(int i, PickState& state) {
    const int end = PlyEnd[Ply];
    int* const scores = MoveStack.Score;
    for (int k = 0; k < ScanWidth - 1; ++k)
        scores[end + k] = -1;
    int bestIndex = i;
#if defined(__SSE2__)
    // The last pick took the first entry of the highest score and left
    // below it everything before that entry: another entry of that score
    // after it is this pick.
    if (state.Score >= 0) {
        const __m128i wanted = _mm_set1_epi32(state.Score);
        for (int k = state.Next; k < end; k += ScanWidth) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(scores + k));
            const int found = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, wanted)));
            if (found) {
                bestIndex = k + std::countr_zero(unsigned(found));
                state.Next = bestIndex + 1;
                std::swap(MoveStack.Move[i], MoveStack.Move[bestIndex]);
                std::swap(scores[i], scores[bestIndex]);
                return;
            }
        }
    }
    __m128i best = _mm_set1_epi32(-1);
    for (int k = i; k < end; k += ScanWidth) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(scores + k));
        const __m128i higher = _mm_cmpgt_epi32(v, best);
        best = _mm_or_si128(_mm_and_si128(higher, v), _mm_andnot_si128(higher, best));
    }
    for (const int order : {0x4e, 0xb1}) {
        const __m128i other =
            order == 0x4e ? _mm_shuffle_epi32(best, 0x4e) : _mm_shuffle_epi32(best, 0xb1);
        const __m128i higher = _mm_cmpgt_epi32(other, best);
        best = _mm_or_si128(_mm_and_si128(higher, other), _mm_andnot_si128(higher, best));
    }
    for (int k = i;; k += ScanWidth) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(scores + k));
        const int found = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v, best)));
        if (found) {
            bestIndex = k + std::countr_zero(unsigned(found));
            break;
        }
    }
    state.Score = _mm_cvtsi128_si32(best);
    state.Next = bestIndex + 1;
#else
    int best = -1;
    for (int k = i; k < end; ++k) {
        const int score = scores[k];
        const bool better = score > best;
        best = better ? score : best;
        bestIndex = better ? k : bestIndex;
    }
#endif
    std::swap(MoveStack.Move[i], MoveStack.Move[bestIndex]);
    std::swap(scores[i], scores[bestIndex]);
}
