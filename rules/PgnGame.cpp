#include "rules/PgnGame.h"

#include "rules/BoardModel.h"

#include <cstring>
#include <memory>

namespace skaki {

std::string PgnGame::Tag(std::string_view name) const {
    for (const auto& [key, value] : Tags)
        if (key == name) return value;
    return {};
}

void PgnGame::SetTag(std::string_view name, std::string_view value) {
    for (auto& [key, old] : Tags)
        if (key == name) {
            old = value;
            return;
        }
    Tags.emplace_back(name, value);
}

std::string PgnGame::DecidedResult(const BoardModel& board) {
    bool bareKings = true;
    for (int k = 1; k <= 64 && bareKings; ++k)
        bareKings = std::strchr(" Kk", board.PosBuf()[k]) != nullptr;
    if (bareKings) return "1/2-1/2";
    // A board of the position alone, so that neither a full record nor a
    // thinking engine reads as the end of the game.
    MoveInfo info;
    std::memcpy(info.PosStr, board.PosBuf(), PosBufSize);
    info.Castling = board.CastlingAllowed();
    info.EnPassant = board.EnPassant();
    const auto fresh = std::make_unique<BoardModel>();
    if (!fresh->SetUpPosition(info, 1, board.WhiteToMove()) || fresh->LegalMoveAvailable())
        return "*";
    const char king = board.WhiteToMove() ? 'K' : 'k';
    const void* found = std::memchr(board.PosBuf() + 1, king, 64);
    if (!found) return "*";
    const auto sq = static_cast<Square>(static_cast<const char*>(found) - board.PosBuf());
    const bool inCheck =
        board.WhiteToMove() ? board.WhiteInCheckAfter(sq, sq) : board.BlackInCheckAfter(sq, sq);
    if (!inCheck) return "1/2-1/2";
    return board.WhiteToMove() ? "0-1" : "1-0";
}

PgnGame PgnGame::FromRecord(const BoardModel& board) {
    PgnGame game;
    int n = board.FirstMove;
    bool white = board.FirstWhiteToMove;
    const MoveInfo first = board.GetMove(n, white);
    if (std::memcmp(first.PosStr, "init", 4) == 0) return game;
    game.Start.Info = first;
    game.Start.Info.OldSq = game.Start.Info.NewSq = None;
    game.Start.WhiteToMove = white;
    game.Start.MoveNumber = n;
    game.Start.HalfMoveClock = board.FirstHalfMoveClock;
    // Without a move the record's one slot may be older than the board (a
    // placement set from a game file); the position shown is the start.
    if (n == board.LastMove && white == board.LastWhiteToMove) {
        game.Start = FenPosition::Of(board);
        game.Result = DecidedResult(board);
        return game;
    }

    // The end slot holds the position reached, from which nothing was played.
    while (n < board.LastMove || (n == board.LastMove && white && !board.LastWhiteToMove)) {
        const MoveInfo slot = board.GetMove(n, white);
        if (white) {
            white = false;
        } else {
            white = true;
            ++n;
        }
        if (slot.OldSq < 1 || slot.OldSq > 64 || slot.NewSq < 1 || slot.NewSq > 64) break;
        PgnMove move{slot.OldSq, slot.NewSq, 0};
        const char piece = slot.PosStr[slot.OldSq];
        const int rank = BoardModel::YPos(slot.NewSq);
        if ((piece == 'P' && rank == 8) || (piece == 'p' && rank == 1)) {
            const char now = board.GetMove(n, white).PosStr[slot.NewSq];
            move.Promotion = static_cast<char>(now | 0x20);
            if (!std::strchr("qrbn", move.Promotion)) move.Promotion = 'q';
        }
        game.Moves.push_back(move);
    }

    // The result of the record's last position, not of the one shown.
    auto end = std::make_unique<BoardModel>();
    if (game.PlayOn(*end) == game.Moves.size()) game.Result = DecidedResult(*end);
    return game;
}

std::size_t PgnGame::PlayOn(BoardModel& board) const {
    if (!Start.SetUp(board)) return 0;
    const char previous = board.PromotionPiece;
    std::size_t played = 0;
    for (const PgnMove& move : Moves) {
        board.PromotionPiece = move.Promotion ? move.Promotion : 'q';
        if (!board.Move(move.From, move.To)) break;
        ++played;
    }
    board.PromotionPiece = previous;
    return played;
}

} // namespace skaki
