// "go": its limits, the search thread, its clock and what it reports.

#include "engine/cli/UciSession.h"

#include "engine/BeginnerLevel.h"
#include "engine/TimeManager.h"

#include <algorithm>
#include <array>

namespace skaki {

using namespace std::chrono_literals;

namespace {

constexpr std::array<const char*, 9> NumberWords = {"depth", "movetime",  "wtime", "btime", "winc",
                                                    "binc",  "movestogo", "nodes", "mate"};

bool IsNumberWord(const std::string& word) {
    return std::find(NumberWords.begin(), NumberWords.end(), word) != NumberWords.end();
}

bool IsGoWord(const std::string& word) {
    return IsNumberWord(word) || word == "searchmoves" || word == "ponder" || word == "infinite";
}

// A whole number, or nothing.
bool ParseNumber(const std::string& text, std::int64_t& value) {
    try {
        size_t used = 0;
        const long long parsed = std::stoll(text, &used);
        if (used != text.size()) return false;
        value = parsed;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

constexpr std::int64_t MaxMilliseconds = 365LL * 24 * 3600 * 1000;

const int MateLine = ChessEngine::Infinity - ChessEngine::MaxPly;

std::string ScoreText(int score) {
    if (score > MateLine) return "mate " + std::to_string((ChessEngine::Infinity - score + 1) / 2);
    if (score < -MateLine) {
        // Mated at the root itself, with no move to play, is a mate in 0.
        const int moves = (ChessEngine::Infinity + score) / 2;
        return moves == 0 ? "mate 0" : "mate -" + std::to_string(moves);
    }
    return "cp " + std::to_string(score);
}

} // namespace

// Every bad word is named and skipped, so that a search always follows.
void UciSession::ParseGo(const std::vector<std::string>& words, Limits& limits) {
    std::int64_t time[2] = {-1, -1}, increment[2] = {0, 0}, movesToGo = 0, moveTime = -1;
    std::int64_t depth = 0;
    m_rootMoves.clear();
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "infinite") {
            limits.Infinite = true;
            continue;
        }
        if (word == "ponder") continue;
        if (word == "searchmoves") {
            for (; i + 1 < words.size() && !IsGoWord(words[i + 1]); ++i) {
                const std::uint32_t move = m_engine->FindMove(words[i + 1]);
                if (move == 0)
                    Send("info string go: searchmoves: '" + words[i + 1] +
                         "' is no legal move here, skipped");
                else if (std::find(m_rootMoves.begin(), m_rootMoves.end(), move) == m_rootMoves.end())
                    m_rootMoves.push_back(move);
            }
            if (m_rootMoves.empty()) Send("info string go: searchmoves names no legal move");
            continue;
        }
        std::int64_t value = 0;
        if (!IsNumberWord(word)) {
            // Its number, if it has one, goes with it.
            Send("info string go: unknown parameter '" + word + "', skipped");
            if (i + 1 < words.size() && ParseNumber(words[i + 1], value)) ++i;
            continue;
        }
        if (i + 1 >= words.size() || IsGoWord(words[i + 1])) {
            Send("info string go: '" + word + "' needs a number, skipped");
            continue;
        }
        ++i;
        if (!ParseNumber(words[i], value) || value < 0) {
            Send("info string go: '" + word + "' needs a number, not '" + words[i] + "', skipped");
            continue;
        }
        // Times beyond a year would overflow the clock's arithmetic.
        value = std::min<std::int64_t>(value, MaxMilliseconds);
        if (word == "depth")
            depth = std::clamp<std::int64_t>(value, 1, ChessEngine::MaxPly - 1);
        else if (word == "movetime")
            moveTime = value;
        else if (word == "wtime")
            time[ChessEngine::White] = value;
        else if (word == "btime")
            time[ChessEngine::Black] = value;
        else if (word == "winc")
            increment[ChessEngine::White] = value;
        else if (word == "binc")
            increment[ChessEngine::Black] = value;
        else if (word == "movestogo")
            movesToGo = value;
        else if (word == "nodes")
            limits.Nodes = std::uint64_t(std::max<std::int64_t>(value, 1));
        else if (word == "mate")
            limits.Mate = int(std::clamp<std::int64_t>(value, 1, ChessEngine::MaxPly / 2));
    }
    const int side = m_engine->ColourToMove();
    TimeBudget budget;
    if (moveTime >= 0)
        budget = TimeManager::ForMoveTime(moveTime);
    else if (time[side] >= 0)
        budget = TimeManager::ForClock(time[side], increment[side], int(movesToGo), m_overheadMs);
    limits.HardMs = budget.HardMs;
    limits.SoftMs = budget.SoftMs;
    if (depth > 0) {
        limits.Depth = int(depth);
    } else {
        // Without anything that ends it, a search goes as deep as a normal
        // move of the game: a clock only for the side not to move is no end.
        const bool ends =
            limits.HardMs >= 0 || limits.Nodes > 0 || limits.Mate > 0 || limits.Infinite;
        limits.Depth = ends ? Level() : std::min(Level(), NormalDepth);
        limits.Beginner = Level() == BeginnerLevel && limits.Nodes == 0 && limits.Mate == 0 &&
                          m_rootMoves.empty();
        limits.Depth = std::max(limits.Depth, 1);
        // A mate in n lies within 2n - 1 plies: a search that deep proves or
        // refutes it.
        if (limits.Mate > 0) limits.Depth = std::min(limits.Depth, 2 * limits.Mate - 1);
    }
}

void UciSession::Go(const std::vector<std::string>& words) {
    // The clock runs from the command, not from the thread's start.
    m_start = Clock::now();
    Limits limits;
    ParseGo(words, limits);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_searchDone = false;
        m_stopAsked = false;
    }
    m_stop = false;
    m_infinite = limits.Infinite;
    m_progress.Nodes = 0;
    m_progress.Depth = 0;
    m_progress.RootMove = 0;
    m_progress.RootMoveNumber = 0;
    m_search = std::thread(&UciSession::SearchBody, this, limits);
}

void UciSession::FinishSearch() {
    if (!m_search.joinable()) return;
    // A search with an end of its own is waited for; only an infinite one
    // would never come back by itself.
    if (m_infinite)
        StopSearch();
    else
        m_search.join();
}

void UciSession::StopSearch() {
    if (!m_search.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopAsked = true;
    }
    m_stop = true;
    m_wake.notify_all();
    m_search.join();
    m_stop = false;
}

std::int64_t UciSession::ElapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count();
}

void UciSession::OnIteration(void* context, const ChessEngine& engine) {
    auto* session = static_cast<UciSession*>(context);
    const std::int64_t ms = session->ElapsedMs();
    // Without a legal root move the line is empty and its first entry stale.
    const bool anyMove = engine.PrincipalLength() > 0;
    session->m_bestMove = anyMove ? engine.BestMove() : 0;
    std::string line = "info depth " + std::to_string(engine.CompletedDepth()) + " seldepth " +
                       std::to_string(engine.SelectiveDepth()) + " score " +
                       ScoreText(engine.Score()) + " nodes " + std::to_string(engine.Nodes()) +
                       " nps " + std::to_string(engine.Nodes() * 1000 / std::uint64_t(ms + 1)) +
                       " time " + std::to_string(ms) + " pv";
    for (int i = 0; i < engine.PrincipalLength(); ++i)
        line.append(" ").append(ChessEngine::MoveText(engine.PrincipalMoves()[i]));
    session->Send(line);
    {
        std::lock_guard<std::mutex> lock(session->m_lock);
        session->m_lastInfo = Clock::now();
    }
    const Limits& limits = session->m_limits;
    const int score = engine.Score();
    // Mated or stalemated at the root: deeper iterations find nothing new.
    const bool settled = !anyMove || (limits.Mate > 0 && score > MateLine &&
                                      (ChessEngine::Infinity - score + 1) / 2 <= limits.Mate);
    if (settled) session->m_depth = engine.CompletedDepth();
}

void UciSession::SendProgress() {
    const std::uint32_t move = m_progress.RootMove.load(std::memory_order_relaxed);
    if (move == 0) return;
    const std::int64_t ms = ElapsedMs();
    const std::uint64_t nodes = m_progress.Nodes.load(std::memory_order_relaxed);
    Send("info depth " + std::to_string(m_progress.Depth.load(std::memory_order_relaxed)) +
         " nodes " + std::to_string(nodes) + " nps " +
         std::to_string(nodes * 1000 / std::uint64_t(ms + 1)) + " time " + std::to_string(ms) +
         " currmove " + ChessEngine::MoveText(move) + " currmovenumber " +
         std::to_string(m_progress.RootMoveNumber.load(std::memory_order_relaxed)));
}

void UciSession::Watch(Limits limits) {
    std::unique_lock<std::mutex> lock(m_lock);
    const auto deadline = m_start + std::chrono::milliseconds(limits.HardMs);
    for (;;) {
        // A line at least every second, and the stop at the deadline.
        auto wake = m_lastInfo + 1s;
        if (limits.HardMs >= 0) wake = std::min(wake, deadline);
        if (m_wake.wait_until(lock, wake, [this] { return m_searchDone || m_stopAsked; })) return;
        const auto now = Clock::now();
        if (limits.HardMs >= 0 && now >= deadline) {
            m_stop = true;
            return;
        }
        if (now - m_lastInfo >= 1s) {
            // Sent under the lock: once the search is done no line of the
            // watcher can follow its bestmove.
            m_lastInfo = now;
            SendProgress();
        }
    }
}

void UciSession::SearchBody(Limits limits) {
    m_limits = limits;
    m_bestMove = 0;
    m_depth = limits.Depth;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lastInfo = m_start;
    }
    std::thread watch(&UciSession::Watch, this, limits);
    ChessEngine& engine = *m_engine;
    engine.SetIterationHook(&UciSession::OnIteration, this);
    engine.SetNodeLimit(limits.Nodes);
    engine.SetRootMoves(m_rootMoves.data(), int(m_rootMoves.size()));
    engine.SetGameHistory(m_gameKeys.data(), int(m_gameKeys.size()), m_halfMoves);
    engine.SetProgress(&m_progress);
    if (limits.HardMs >= 0)
        engine.SetDeadlines(m_start + std::chrono::milliseconds(limits.SoftMs),
                            m_start + std::chrono::milliseconds(limits.HardMs));
    if (limits.Beginner) {
        m_random = m_random * 6364136223846793005ULL + 1442695040888963407ULL;
        m_bestMove = BeginnerLevel::Pick(engine, double(m_random >> 11) * 0x1.0p-53);
    } else {
        engine.Search(m_depth);
    }
    engine.ClearDeadlines();
    engine.SetIterationHook(nullptr, nullptr);
    engine.SetNodeLimit(0);
    engine.SetRootMoves(nullptr, 0);
    engine.ClearGameHistory();
    engine.SetProgress(nullptr);
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_searchDone = true;
        m_wake.notify_all();
        // "go infinite" answers only when told to stop.
        if (limits.Infinite) m_wake.wait(lock, [this] { return m_stopAsked; });
    }
    std::uint32_t best = m_bestMove;
    if (best == 0) {
        // Stopped before the first iteration ended: any legal move it may
        // search will do.
        engine.GenerateMoves();
        for (int i = 0; i < engine.MovesAtPly() && best == 0; ++i) {
            const std::uint32_t m = engine.MoveAtPly(i);
            const bool allowed =
                m_rootMoves.empty() ||
                std::find(m_rootMoves.begin(), m_rootMoves.end(), m) != m_rootMoves.end();
            if (allowed && engine.DoMove(m)) {
                engine.UndoMove();
                best = m;
            }
        }
    }
    // The answer does not wait for the watcher to wake on a busy machine.
    Send(best ? "bestmove " + ChessEngine::MoveText(best) : "bestmove 0000");
    watch.join();
}

} // namespace skaki
