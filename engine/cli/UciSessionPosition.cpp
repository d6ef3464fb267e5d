// "position": the new position, the game that led to it, and what is refused.

#include "engine/cli/UciSession.h"
#include "rules/PositionCheck.h"

#include <algorithm>
#include <sstream>

namespace skaki {

namespace {

constexpr const char* StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Why no game can reach the position, or nothing.
std::string Unreachable(const ChessEngine& engine) {
    int kings[2] = {0, 0};
    for (int s = 0; s < 64; ++s) {
        const int colour = engine.ColourAt(s);
        if (colour == ChessEngine::Empty) continue;
        if (engine.PieceAt(s) == ChessEngine::King) ++kings[colour];
        if (engine.PieceAt(s) == ChessEngine::Pawn && (s < 8 || s >= 56))
            return "a pawn stands on " + ChessEngine::SquareName(s) + ", a first or last rank";
    }
    for (int colour : {ChessEngine::White, ChessEngine::Black})
        if (kings[colour] != 1)
            return std::string(colour == ChessEngine::White ? "white" : "black") + " has " +
                   std::to_string(kings[colour]) + " kings, not one";
    if (engine.InCheck(engine.ColourToMove() ^ 1)) return "the side not to move is in check";
    // The rest of what the game's own check refuses: more pieces than
    // promotions allow, a check no move gives.
    std::string squares(64, ' ');
    for (int s = 0; s < 64; ++s) {
        const int colour = engine.ColourAt(s);
        if (colour == ChessEngine::Empty) continue;
        const char letter = "pnbrqk"[engine.PieceAt(s)];
        squares[std::size_t(s)] = colour == ChessEngine::White ? char(letter - 'a' + 'A') : letter;
    }
    switch (CheckPosition(squares, engine.ColourToMove() == ChessEngine::White)) {
    case PositionFault::TooManyPieces:
        return "a side has more than 16 pieces";
    case PositionFault::TooManyPawns:
        return "a side has more than 8 pawns";
    case PositionFault::TooManyPromoted:
        return "a side has more queens, rooks, bishops or knights than its missing pawns allow";
    case PositionFault::ImpossibleCheck:
        return "the side to move is in check from more than two pieces";
    default:
        return {};
    }
}

// The fifty-move count of a FEN (its fifth field), 0 when it has none.
int HalfMoveField(const std::string& fen) {
    std::istringstream in(fen);
    std::string field;
    for (int i = 0; i < 5; ++i)
        if (!(in >> field)) return 0;
    try {
        return int(std::min(std::stoll(field), 1000LL));
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

void UciSession::Position(const std::vector<std::string>& words) {
    // Work on a copy so that a refused position leaves the one before.
    auto next = std::make_unique<ChessEngine>(*m_engine);
    std::vector<std::uint64_t> keys;
    int halfMoves = 0;
    size_t i = 1;
    if (i < words.size() && words[i] == "startpos") {
        next->SetFen(StartFen);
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
        halfMoves = HalfMoveField(fen);
    } else {
        Send("info string position needs 'startpos' or 'fen'");
        return;
    }
    const std::string why = Unreachable(*next);
    if (!why.empty()) {
        Send("info string position refused, no game reaches it: " + why +
             "; the previous position is kept");
        return;
    }
    if (i < words.size()) {
        if (words[i] != "moves") {
            Send("info string position: unexpected '" + words[i] + "'");
            return;
        }
        for (++i; i < words.size(); ++i) {
            const std::uint32_t move = next->FindMove(words[i]);
            const std::uint64_t before = next->PositionKey();
            if (move == 0 || !next->PlayMove(move)) {
                // Like other engines: the moves before it stand.
                Send("info string illegal move '" + words[i] + "' in " + next->Fen() +
                     ", the position before it is kept");
                break;
            }
            if (ChessEngine::MoveFlags(move) & (ChessEngine::MoveCapture | ChessEngine::MovePawn)) {
                keys.clear(); // no position before it can come again
                halfMoves = 0;
            } else {
                keys.push_back(before);
                ++halfMoves;
            }
        }
    }
    m_engine = std::move(next);
    m_gameKeys = std::move(keys);
    m_halfMoves = halfMoves;
}

} // namespace skaki
