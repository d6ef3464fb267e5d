// The iterative-deepening alpha-beta search with its quiescence search.

#include "engine/ChessEngine.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace skaki {

void ChessEngine::Search(const std::atomic<int>& searchDepth) {
    m_nodes = 0;
    m_limitHits = 0;
    m_selectiveDepth = 0;
    m_stopped = false;
    m_timedOut = false;
    m_overflow = false;
    m_score = 0;
    m_completedDepth = 0;
    m_nextPoll = std::min(StopPollNodes, m_nodeLimit);
    const int rootPly = Ply;
    if (Ply == 0) PlyStart[0] = 0;
    PrepareEvaluation();
    std::memset(HistoryScore, 0, sizeof HistoryScore);
    std::memset(HistoryBits, 0, sizeof HistoryBits);
    HistoryPeak = 0;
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
    return m_stopped;
}
std::uint64_t ChessEngine::Nodes() const {
    return m_nodes;
}

void ChessEngine::IterativeDeepening(const std::atomic<int>& searchDepth) {
    for (int d = 1; d <= searchDepth.load(std::memory_order_relaxed); ++d) {
        // An iteration takes several times as long as the one before: one
        // started after the soft deadline would not end before the hard one.
        if (m_deadlines && d > 1 && Clock::now() >= m_softDeadline) return;
        FollowPrincipalLine = true;
        m_rootMoveNumber = 0;
        if (m_progress) m_progress->Depth.store(d, std::memory_order_relaxed);
        int score = AlphaBeta(-Infinity, Infinity, d);
        if (m_stopped || StopRequested()) {
            m_stopped = true;
            return;
        }
        m_score = score;
        m_completedDepth = d;
        if (m_hook) m_hook(m_hookContext, *this);
    }
}

void ChessEngine::UpdatePrincipalLine(std::uint32_t move) {
    PrincipalLine[Ply][Ply] = move;
    for (int j = Ply + 1; j < PrincipalLineLength[Ply + 1]; ++j)
        PrincipalLine[Ply][j] = PrincipalLine[Ply + 1][j];
    PrincipalLineLength[Ply] = PrincipalLineLength[Ply + 1];
}

bool ChessEngine::Poll() {
    m_nextPoll = std::min(m_nodes + StopPollNodes, m_nodeLimit);
    if (m_progress) m_progress->Nodes.store(m_nodes, std::memory_order_relaxed);
    if (StopRequested() || m_nodes >= m_nodeLimit) m_stopped = true;
    if (m_deadlines && Clock::now() >= m_hardDeadline) [[unlikely]] {
        m_stopped = true;
        m_timedOut = true;
    }
    return m_stopped;
}

bool ChessEngine::AllowedAtRoot(std::uint32_t move) const {
    for (int i = 0; i < m_rootMoveCount; ++i)
        if (m_rootMoves[i] == move) return true;
    return false;
}

int ChessEngine::AlphaBeta(int alpha, int beta, int depth) {
    if (m_drawRules) [[unlikely]] {
        if (Ply == 0)
            PathKeys[0] = PositionKey();
        else if (DrawnByRule())
            return 0;
    }
    if (depth == 0) return Quiescence(alpha, beta);
    ++m_nodes;
    if (m_nodes >= m_nextPoll && Poll()) return -1;
    PrincipalLineLength[Ply] = Ply;
    // The last ply of the stacks has no room for a further range.
    if (Ply > m_selectiveDepth) m_selectiveDepth = Ply;
    if (Ply >= MaxPly - 1) {
        ++m_limitHits;
        return Evaluate();
    }
    const bool inCheck = NoteCheck();
    if (inCheck) ++depth;
    GenerateMoves();
    if (m_overflow) {
        m_overflow = false;
        ++m_limitHits;
        return Evaluate();
    }
    if (FollowPrincipalLine) MarkPrincipalMove();
    bool anyLegal = false;
    PickState pick;
    for (int i = PlyStart[Ply]; i < PlyEnd[Ply]; ++i) {
        PickBestMove(i, pick);
        const std::uint32_t m = MoveStack.Move[i];
        if (inCheck && !CanAnswerCheck(m)) continue;
        if (m_rootMoveCount && Ply == 0 && !AllowedAtRoot(m)) continue;
        if (!DoMove(m)) continue;
        if (m_progress && Ply == 1) {
            m_progress->RootMove.store(m, std::memory_order_relaxed);
            m_progress->RootMoveNumber.store(++m_rootMoveNumber, std::memory_order_relaxed);
        }
        if (StopRequested()) {
            // Taking the move back keeps the working position whole, so the
            // levels above can unwind it too.
            m_stopped = true;
            UndoMove();
            return -1;
        }
        anyLegal = true;
        int x = -AlphaBeta(-beta, -alpha, depth - 1);
        UndoMove();
        if (m_stopped) return -1;
        if (x > alpha) {
            int& history = HistoryScore[MoveFrom(m)][MoveTo(m)];
            history += depth;
            HistoryPeak = std::max(HistoryPeak, history);
            HistoryBits[MoveFrom(m)] |= std::uint64_t(1) << MoveTo(m);
            if (x >= beta) return beta;
            alpha = x;
            UpdatePrincipalLine(m);
        }
    }
    if (!anyLegal) return inCheck ? Ply - Infinity : 0;
    return alpha;
}

int ChessEngine::ScoreRootMoves(std::uint32_t* moves, int* scores) {
    m_nodes = 0;
    m_stopped = false;
    m_timedOut = false;
    m_overflow = false;
    m_nextPoll = std::min(StopPollNodes, m_nodeLimit);
    if (Ply == 0) PlyStart[0] = 0;
    PrepareEvaluation();
    FollowPrincipalLine = false;
    NoteCheck();
    GenerateMoves();
    int count = 0;
    for (int i = PlyStart[Ply]; i < PlyEnd[Ply]; ++i) {
        const std::uint32_t m = MoveStack.Move[i];
        if (!DoMove(m)) continue;
        const int score = -Quiescence(-Infinity, Infinity);
        UndoMove();
        moves[count] = m;
        scores[count++] = score;
    }
    return count;
}

inline ChessEngine::Step ChessEngine::QuiescenceStep(std::uint32_t move, int& alpha, int beta) {
    if (!DoMove(move)) return Step::Refused;
    const int x = -Quiescence(-beta, -alpha);
    UndoMove();
    if (m_stopped) {
        alpha = -1;
        return Step::Ended;
    }
    if (x > alpha) {
        if (x >= beta) {
            alpha = beta;
            return Step::Ended;
        }
        alpha = x;
        UpdatePrincipalLine(move);
    }
    return Step::Searched;
}

int ChessEngine::Quiescence(int alpha, int beta) {
    ++m_nodes;
    // Crowded positions can hold the capture search for minutes, so it
    // listens for a stop too; a look every so many nodes costs nothing.
    if (m_nodes >= m_nextPoll && Poll()) return -1;
    PrincipalLineLength[Ply] = Ply;
    if (Ply > m_selectiveDepth) m_selectiveDepth = Ply;
    if (Ply >= MaxPly - 1) {
        ++m_limitHits;
        return Evaluate();
    }
    const bool inCheck = NoteCheck();
    if (inCheck) {
        if (!FollowPrincipalLine && PlyStart[Ply] + GenerationRoom <= MoveStackSize)
            return SearchEvasions(alpha, beta);
        GenerateMoves();
    } else {
        int x = Evaluate();
        if (x >= beta) return beta;
        if (x > alpha) alpha = x;
        GenerateCaptures();
    }
    if (m_overflow) {
        m_overflow = false;
        ++m_limitHits;
        return Evaluate();
    }
    if (FollowPrincipalLine) MarkPrincipalMove();
    bool anyLegal = false;
    PickState pick;
    for (int i = PlyStart[Ply]; i < PlyEnd[Ply]; ++i) {
        PickBestMove(i, pick);
        const std::uint32_t m = MoveStack.Move[i];
        if (inCheck && !CanAnswerCheck(m)) continue;
        const Step step = QuiescenceStep(m, alpha, beta);
        if (step == Step::Refused) continue;
        if (step == Step::Ended) return alpha;
        anyLegal = true;
    }
    if (!anyLegal && inCheck) return Ply - Infinity;
    return alpha;
}

// Picking the best entry of the full list again and again reaches the
// answers to the check by score, highest first; only among answers of equal
// score does the order depend on the other entries, through the places the
// picks leave them in. So while the best answer left has a score of its own
// it is tried without the full list, and so are answers of equal score of
// which DoMove takes one at most, or whose places the picks cannot have
// changed yet (FullListPlaces); at the first other tie the full list is
// made and picked from the start, passing over the answers already tried,
// which are the first answers the picks reach.
int ChessEngine::SearchEvasions(int alpha, int beta) {
    GenerateAnswers();
    const int start = PlyStart[Ply], answers = PlyEnd[Ply] - start;
    std::uint32_t* const moves = MoveStack.Move;
    int* const scores = MoveStack.Score;
    bool anyLegal = false;
    int tried = 0;
    while (tried < answers) {
        const int first = start + tried, end = start + answers;
        int best = scores[first], bestIndex = first;
        bool tie = false;
        for (int k = first + 1; k < end; ++k) {
            if (scores[k] > best) {
                best = scores[k];
                bestIndex = k;
                tie = false;
            } else if (scores[k] == best) {
                tie = true;
            }
        }
        std::uint32_t m;
        if (tie) {
            // The answers of this score: their order matters only if two of
            // them can be made, as DoMove refuses the others with no trace.
            int size = 0;
            for (int k = first; k < end; ++k)
                if (scores[k] == best) {
                    std::swap(moves[first + size], moves[k]);
                    std::swap(scores[first + size], scores[k]);
                    ++size;
                }
            int legal = 0;
            for (int k = first; k < first + size; ++k)
                if (WouldMake(moves[k])) std::swap(moves[first + legal++], moves[k]);
            if (legal > 1) {
                // Their scores are not read again: they make room for the
                // places, by which the legal ones are sorted and searched.
                int* const places = scores + first;
                const int higher = FullListPlaces(best, moves + first, legal, places);
                if (*std::min_element(places, places + legal) < higher) break;
                for (int k = first + 1; k < first + legal; ++k)
                    for (int j = k; j > first && scores[j - 1] > scores[j]; --j) {
                        std::swap(moves[j - 1], moves[j]);
                        std::swap(scores[j - 1], scores[j]);
                    }
                tried += size;
                for (int k = first; k < first + legal; ++k) {
                    const Step step = QuiescenceStep(moves[k], alpha, beta);
                    if (step == Step::Ended) return alpha;
                    anyLegal |= step == Step::Searched;
                }
                continue;
            }
            tried += size;
            if (!legal) continue;
            m = moves[first];
        } else {
            std::swap(moves[first], moves[bestIndex]);
            std::swap(scores[first], scores[bestIndex]);
            ++tried;
            m = moves[first];
        }
        const Step step = QuiescenceStep(m, alpha, beta);
        if (step == Step::Refused) continue;
        if (step == Step::Ended) return alpha;
        anyLegal = true;
    }
    if (tried < answers) {
        int skip = tried, left = answers - tried;
        GenerateMoves();
        PickState pick;
        for (int i = start; left && i < PlyEnd[Ply]; ++i) {
            PickBestMove(i, pick);
            const std::uint32_t m = moves[i];
            if (!CanAnswerCheck(m)) continue;
            if (skip) {
                --skip;
                continue;
            }
            --left;
            const Step step = QuiescenceStep(m, alpha, beta);
            if (step == Step::Refused) continue;
            if (step == Step::Ended) return alpha;
            anyLegal = true;
        }
    }
    return anyLegal ? alpha : Ply - Infinity;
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
            const int best = FirstBest[Ply];
            if (MoveStack.Score[i] > MoveStack.Score[best] ||
                (MoveStack.Score[i] == MoveStack.Score[best] && i < best))
                FirstBest[Ply] = i;
            return;
        }
    }
}

// The first entry with the highest score goes to slot i, the entry there to
// where that one was.
inline void ChessEngine::PickBestMove(int i, PickState& state) {
    const int end = PlyEnd[Ply];
    int* const scores = MoveStack.Score;
    int bestIndex = -1;
    if (state.Score < 0) {
        // The first pick: the generation has found it.
        bestIndex = FirstBest[Ply];
        state.Score = scores[bestIndex];
    } else if (state.Score < CaptureScore) {
        // The last pick took the first entry of the highest score and left
        // below it everything before that entry: another entry of that
        // score after it is this pick. Captures seldom tie, so after one
        // the search for a tie is left out.
        // Without a tie, the pass has found the highest score after the
        // last pick, and only the entries before it are left to look at.
        int later = -1, laterIndex = -1;
        for (int k = state.Next; k < end; ++k) {
            const int score = scores[k];
            if (score == state.Score) {
                bestIndex = k;
                break;
            }
            if (score > later) {
                later = score;
                laterIndex = k;
            }
        }
        if (bestIndex < 0) {
            int best = scores[i];
            bestIndex = i;
            for (int k = i + 1; k < state.Next; ++k) {
                const int score = scores[k];
                if (score > best) {
                    best = score;
                    bestIndex = k;
                }
            }
            if (later > best) {
                best = later;
                bestIndex = laterIndex;
            }
            state.Score = best;
        }
    }
    if (bestIndex < 0) {
        int best = scores[i];
        bestIndex = i;
        for (int k = i + 1; k < end; ++k) {
            const int score = scores[k];
            if (score > best) {
                best = score;
                bestIndex = k;
            }
        }
        state.Score = best;
    }
    state.Next = bestIndex + 1;
    std::swap(MoveStack.Move[i], MoveStack.Move[bestIndex]);
    std::swap(scores[i], scores[bestIndex]);
}

} // namespace skaki
