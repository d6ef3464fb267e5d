#include "UciSession.h"

#include <algorithm>
#include <climits>
#include <iostream>
#include <sstream>

namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// A whole number, or nothing.
bool ParseNumber(const std::string& text, std::int64_t& value) {
    try {
        size_t used = 0;
        long long parsed = std::stoll(text, &used);
        if (used != text.size()) return false;
        value = parsed;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string ScoreText(int score) {
    const int mateLine = ChessEngine::Infinity - ChessEngine::MaxPly;
    if (score > mateLine) return "mate " + std::to_string((ChessEngine::Infinity - score + 1) / 2);
    if (score < -mateLine) {
        // Mated at the root itself, with no move to play, is a mate in 0.
        const int moves = (ChessEngine::Infinity + score) / 2;
        return moves == 0 ? "mate 0" : "mate -" + std::to_string(moves);
    }
    return "cp " + std::to_string(score);
}

} // namespace

UciSession::UciSession(std::istream& in, std::ostream& out)
    : FIn(in), FOut(out), FEngine(std::make_unique<ChessEngine>(&FStop)) {}

UciSession::~UciSession() {
    StopSearch();
}

void UciSession::Run() {
    for (std::string line; std::getline(FIn, line);)
        if (!Handle(line)) return;
    FinishSearch();
}

void UciSession::FinishSearch() {
    if (!FSearch.joinable()) return;
    // A search with an end of its own is waited for; only an infinite one
    // would never come back by itself.
    if (FInfinite)
        StopSearch();
    else
        FSearch.join();
}

void UciSession::Send(const std::string& line) {
    std::lock_guard<std::mutex> lock(FOutLock);
    FOut << line << std::endl;
}

bool UciSession::Handle(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return true;
    const std::string& command = words[0];
    if (command == "uci") {
        Send("id name Skaki 1.0");
        Send("id author the Skaki developers");
        Send("uciok");
    } else if (command == "isready") {
        Send("readyok");
    } else if (command == "ucinewgame") {
        FinishSearch();
        FEngine = std::make_unique<ChessEngine>(&FStop);
    } else if (command == "position") {
        FinishSearch();
        Position(words);
    } else if (command == "go") {
        FinishSearch();
        Go(words);
    } else if (command == "stop") {
        StopSearch();
    } else if (command == "quit") {
        StopSearch();
        return false;
    } else if (command == "setoption" || command == "debug" || command == "ponderhit" ||
               command == "register") {
        // No options, no debugging output and no pondering to switch.
    } else {
        Send("info string unknown command '" + command + "'");
    }
    return true;
}

void UciSession::Position(const std::vector<std::string>& words) {
    // Work on a copy so that a bad text leaves the position as it was.
    auto next = std::make_unique<ChessEngine>(*FEngine);
    size_t i = 1;
    if (i < words.size() && words[i] == "startpos") {
        next->SetFen("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        ++i;
    } else if (i < words.size() && words[i] == "fen") {
        std::string fen;
        for (++i; i < words.size() && words[i] != "moves"; ++i)
            fen += (fen.empty() ? "" : " ") + words[i];
        std::string error;
        if (!next->SetFen(fen, &error)) {
            Send("info string bad position: " + error);
            return;
        }
    } else {
        Send("info string position needs 'startpos' or 'fen'");
        return;
    }
    if (i < words.size()) {
        if (words[i] != "moves") {
            Send("info string position: unexpected '" + words[i] + "'");
            return;
        }
        for (++i; i < words.size(); ++i) {
            const std::uint32_t move = next->FindMove(words[i]);
            if (move == 0 || !next->PlayMove(move)) {
                Send("info string illegal move '" + words[i] + "' in " + next->Fen());
                return;
            }
        }
    }
    FEngine = std::move(next);
}

void UciSession::Go(const std::vector<std::string>& words) {
    Limits limits;
    std::int64_t time[2] = {-1, -1}, increment[2] = {0, 0}, movesToGo = 0, moveTime = -1;
    bool timed = false;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "infinite") {
            limits.Infinite = true;
            continue;
        }
        if (word == "ponder") continue;
        std::int64_t value = 0;
        const bool known = word == "depth" || word == "movetime" || word == "wtime" ||
                           word == "btime" || word == "winc" || word == "binc" ||
                           word == "movestogo" || word == "nodes" || word == "mate";
        if (!known) {
            Send("info string go: unknown parameter '" + word + "'");
            return;
        }
        if (i + 1 >= words.size() || !ParseNumber(words[i + 1], value) || value < 0) {
            Send("info string go: '" + word + "' needs a number");
            return;
        }
        ++i;
        if (word == "depth")
            limits.Depth = int(std::clamp<std::int64_t>(value, 1, ChessEngine::MaxPly - 1));
        else if (word == "movetime")
            moveTime = value;
        else if (word == "wtime")
            time[ChessEngine::White] = value, timed = true;
        else if (word == "btime")
            time[ChessEngine::Black] = value, timed = true;
        else if (word == "winc")
            increment[ChessEngine::White] = value;
        else if (word == "binc")
            increment[ChessEngine::Black] = value;
        else if (word == "movestogo")
            movesToGo = value;
        else
            Send("info string go: '" + word + "' is not supported, searching without it");
    }
    if (moveTime >= 0) {
        limits.HardMs = moveTime;
        limits.SoftMs = moveTime;
    } else if (timed) {
        const int side = FEngine->ColourToMove();
        if (time[side] >= 0) {
            // A share of the time left, with a margin kept back for the reply.
            const std::int64_t left = time[side], inc = increment[side];
            const std::int64_t share = left / (movesToGo > 0 ? movesToGo + 1 : 30) + inc * 3 / 4;
            const std::int64_t margin = std::min<std::int64_t>(50, left / 10);
            limits.HardMs = std::max<std::int64_t>(1, std::min(share * 2, left - margin));
            limits.SoftMs = std::min(share, limits.HardMs) / 2;
        }
    } else if (words.size() == 1) {
        limits.Infinite = true;
    }
    {
        std::lock_guard<std::mutex> lock(FLock);
        FSearchDone = false;
        FStopAsked = false;
    }
    FStop = false;
    FInfinite = limits.Infinite;
    FSearch = std::thread(&UciSession::SearchBody, this, limits);
}

void UciSession::StopSearch() {
    if (!FSearch.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(FLock);
        FStopAsked = true;
    }
    FStop = true;
    FWake.notify_all();
    FSearch.join();
    FStop = false;
}

std::int64_t UciSession::ElapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 FStart)
        .count();
}

void UciSession::OnIteration(void* context, const ChessEngine& engine) {
    auto* session = static_cast<UciSession*>(context);
    const std::int64_t ms = session->ElapsedMs();
    // Without a legal root move the line is empty and its first entry stale.
    session->FBestMove = engine.PrincipalLength() > 0 ? engine.BestMove() : 0;
    std::string line = "info depth " + std::to_string(engine.CompletedDepth()) + " seldepth " +
                       std::to_string(engine.SelectiveDepth()) + " score " +
                       ScoreText(engine.Score()) + " nodes " + std::to_string(engine.Nodes()) +
                       " nps " + std::to_string(engine.Nodes() * 1000 / std::uint64_t(ms + 1)) +
                       " time " + std::to_string(ms) + " pv";
    for (int i = 0; i < engine.PrincipalLength(); ++i)
        line.append(" ").append(ChessEngine::MoveText(engine.PrincipalMoves()[i]));
    session->Send(line);
    // An iteration takes several times as long as the one before: when half
    // the time has gone, the next one would not finish.
    const Limits& limits = session->FLimits;
    if (limits.SoftMs >= 0 && ms >= limits.SoftMs) session->FDepth = engine.CompletedDepth();
}

void UciSession::SearchBody(Limits limits) {
    FStart = std::chrono::steady_clock::now();
    FLimits = limits;
    FBestMove = 0;
    FDepth = limits.Depth;
    std::thread clock;
    if (limits.HardMs >= 0) {
        clock = std::thread([this, limits] {
            std::unique_lock<std::mutex> lock(FLock);
            const auto deadline = FStart + std::chrono::milliseconds(limits.HardMs);
            if (!FWake.wait_until(lock, deadline, [this] { return FSearchDone || FStopAsked; }))
                FStop = true;
        });
    }
    FEngine->SetIterationHook(&UciSession::OnIteration, this);
    FEngine->Search(FDepth);
    FEngine->SetIterationHook(nullptr, nullptr);
    {
        std::unique_lock<std::mutex> lock(FLock);
        FSearchDone = true;
        FWake.notify_all();
        // "go infinite" answers only when told to stop.
        if (limits.Infinite) FWake.wait(lock, [this] { return FStopAsked; });
    }
    if (clock.joinable()) clock.join();
    std::uint32_t best = FBestMove;
    if (best == 0) {
        // Stopped before the first iteration ended: any legal move will do.
        FEngine->GenerateMoves();
        for (int i = 0; i < FEngine->MovesAtPly() && best == 0; ++i)
            if (FEngine->DoMove(FEngine->MoveAtPly(i))) {
                FEngine->UndoMove();
                best = FEngine->MoveAtPly(i);
            }
    }
    Send(best ? "bestmove " + ChessEngine::MoveText(best) : "bestmove 0000");
}
