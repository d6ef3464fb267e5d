#include "rules/SanNotation.h"

#include "rules/BoardModel.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace skaki {

namespace {

// BoardModel's XPos and YPos where the compiler can see them.
inline int File(Square sq) {
    return (sq - 1) % 8 + 1;
}
inline int Rank(Square sq) {
    return 8 - (sq - 1) / 8;
}

char Kind(char piece) {
    return static_cast<char>(piece | 0x20); // lower case
}

std::string SquareName(Square sq) {
    return {static_cast<char>('a' + File(sq) - 1), static_cast<char>('0' + Rank(sq))};
}

bool IsCastling(char piece, Square from, Square to) {
    return Kind(piece) == 'k' && (from == E1 || from == E8) && Rank(from) == Rank(to) &&
           (File(to) - File(from) == 2 || File(to) - File(from) == -2);
}

bool ReachesLastRank(char piece, Square to) {
    return (piece == 'P' && Rank(to) == 8) || (piece == 'p' && Rank(to) == 1);
}

bool SideInCheck(const BoardModel& board) {
    // A king "moving" onto its own square is asked whether it stands in check.
    const char king = board.WhiteToMove() ? 'K' : 'k';
    const void* found = std::memchr(board.PosBuf() + 1, king, 64);
    if (!found) return false;
    const auto sq = static_cast<Square>(static_cast<const char*>(found) - board.PosBuf());
    return board.WhiteToMove() ? board.WhiteInCheckAfter(sq, sq) : board.BlackInCheckAfter(sq, sq);
}

// False where a piece of that kind cannot go from one square to the other
// on an empty board, castling included: MoveIsLegal would refuse the move,
// and this answers without its look at the whole game.
bool MightReach(char kind, Square from, Square to) {
    const int dx = std::abs(File(from) - File(to));
    const int dy = std::abs(Rank(from) - Rank(to));
    switch (kind) {
    case 'p':
        return dx <= 1 && (dy == 1 || dy == 2);
    case 'n':
        return (dx == 1 && dy == 2) || (dx == 2 && dy == 1);
    case 'b':
        return dx == dy && dx > 0;
    case 'r':
        return (dx == 0) != (dy == 0);
    case 'q':
        return (dx == dy && dx > 0) || ((dx == 0) != (dy == 0));
    case 'k':
        return (dx <= 1 && dy <= 1) || (dx == 2 && dy == 0);
    default:
        return true;
    }
}

} // namespace

std::string SanNotation::MoveText(const BoardModel& board, const PgnMove& move) {
    const char* buf = board.PosBuf();
    const char piece = buf[move.From];
    if (IsCastling(piece, move.From, move.To)) return File(move.To) == 7 ? "O-O" : "O-O-O";
    const bool capture =
        buf[move.To] != ' ' || (Kind(piece) == 'p' && move.To == board.EnPassant());
    std::string text;
    if (Kind(piece) == 'p') {
        if (capture) text += static_cast<char>('a' + File(move.From) - 1);
    } else {
        text += static_cast<char>(piece & ~0x20);
        // The least that tells this piece from others of its kind that
        // could go there too: the file, else the rank, else both.
        bool other = false, sameFile = false, sameRank = false;
        for (int s = 1; s <= 64; ++s) {
            const auto sq = static_cast<Square>(s);
            if (sq == move.From || buf[sq] != piece || !board.MoveIsLegal(sq, move.To)) continue;
            other = true;
            sameFile |= File(sq) == File(move.From);
            sameRank |= Rank(sq) == Rank(move.From);
        }
        if (other && (!sameFile || sameRank)) text += static_cast<char>('a' + File(move.From) - 1);
        if (sameFile) text += static_cast<char>('0' + Rank(move.From));
    }
    if (capture) text += 'x';
    text += SquareName(move.To);
    if (ReachesLastRank(piece, move.To)) {
        text += '=';
        text += static_cast<char>((move.Promotion ? move.Promotion : 'q') & ~0x20);
    }
    return text;
}

std::string SanNotation::CheckSign(const BoardModel& board) {
    if (!SideInCheck(board)) return "";
    // A repeated position was never a mate, or the game would have ended the
    // first time it stood on the board.
    if (board.CheckForThreefoldPosition() || board.LegalMoveAvailable()) return "+";
    // LegalMoveAvailable also says no when the board's record is full or its
    // engine thinks; a fresh board of the same position tells a real mate.
    MoveInfo info;
    std::memcpy(info.PosStr, board.PosBuf(), PosBufSize);
    info.Castling = board.CastlingAllowed();
    info.EnPassant = board.EnPassant();
    const auto fresh = std::make_unique<BoardModel>();
    if (!fresh->SetUpPosition(info, 1, board.WhiteToMove())) return "+";
    return fresh->LegalMoveAvailable() ? "+" : "#";
}

std::string SanNotation::Play(BoardModel& board, const PgnMove& move) {
    if (!board.MoveIsLegal(move.From, move.To)) return "";
    std::string text = MoveText(board, move);
    const char previous = board.PromotionPiece;
    if (move.Promotion) board.PromotionPiece = move.Promotion;
    const bool moved = board.Move(move.From, move.To);
    board.PromotionPiece = previous;
    if (!moved) return "";
    return text + CheckSign(board);
}

SanNotation::ReadResult SanNotation::Read(const BoardModel& board, std::string_view text,
                                          PgnMove& move) {
    // Signs and annotations at the end say nothing about the move.
    while (!text.empty() && text.back() != '\0' && std::strchr("+#!?", text.back()))
        text.remove_suffix(1);
    if (text.size() > 4 && text.substr(text.size() - 4) == "e.p.") text.remove_suffix(4);
    if (text.empty() || text.size() > 12) return ReadResult::NotAMove;

    const bool white = board.WhiteToMove();
    const char* buf = board.PosBuf();
    char letter = 0; // upper-case piece letter, 0 for none given
    int fromFile = 0, fromRank = 0;
    Square to = None;
    char promotion = 0;

    // "0" and "o" stand for the letter O as well.
    const auto castles = [&](std::string_view sign) {
        if (text.size() != sign.size()) return false;
        for (std::size_t k = 0; k < text.size(); ++k) {
            const char c = text[k] == '0' || text[k] == 'o' ? 'O' : text[k];
            if (c != sign[k]) return false;
        }
        return true;
    };
    const bool kingSide = castles("O-O");
    if (kingSide || castles("O-O-O")) {
        letter = 'K';
        fromFile = 5;
        fromRank = white ? 1 : 8;
        to = BoardModel::MouseToSquare(kingSide ? 7 : 3, fromRank);
    } else {
        std::size_t i = 0;
        if (text[0] != '\0' && std::strchr("NBRQK", text[0])) letter = text[i++];
        // The target is the last square named; whatever stands before it
        // narrows down the piece that moves.
        std::size_t target = std::string_view::npos;
        for (std::size_t k = i; k + 1 < text.size(); ++k)
            if (text[k] >= 'a' && text[k] <= 'h' && text[k + 1] >= '1' && text[k + 1] <= '8')
                target = k;
        if (target == std::string_view::npos) return ReadResult::NotAMove;
        for (std::size_t k = i; k < target; ++k) {
            const char c = text[k];
            if (c >= 'a' && c <= 'h' && !fromFile && !fromRank)
                fromFile = c - 'a' + 1;
            else if (c >= '1' && c <= '8' && !fromRank)
                fromRank = c - '0';
            else if ((c != 'x' && c != ':' && c != '-') || k + 1 != target)
                return ReadResult::NotAMove;
        }
        to = BoardModel::MouseToSquare(text[target] - 'a' + 1, text[target + 1] - '0');
        std::string_view rest = text.substr(target + 2);
        if (!rest.empty() && (rest[0] == '=' || rest[0] == '/')) rest.remove_prefix(1);
        if (rest.size() == 3 && rest[0] == '(' && rest[2] == ')') rest = rest.substr(1, 1);
        if (rest.size() == 1 && rest[0] != '\0' && std::strchr("QRBNqrbn", rest[0]))
            promotion = Kind(rest[0]);
        else if (!rest.empty())
            return ReadResult::NotAMove;
    }

    // Without a piece letter a square named whole ("e2e4", "g1f3") moves
    // whatever stands there; otherwise it is a pawn.
    const bool anyPiece = !letter && fromFile && fromRank;
    const char wanted = letter ? (white ? letter : Kind(letter)) : (white ? 'P' : 'p');
    // What MoveIsLegal asks of the position whatever the move is asked once.
    if (!board.TakesMoves()) return ReadResult::NoSuchMove;
    PgnMove found;
    int matches = 0;
    const auto consider = [&](Square sq) {
        if (fromFile && File(sq) != fromFile) return;
        if (fromRank && Rank(sq) != fromRank) return;
        if (!MightReach(Kind(buf[sq]), sq, to) || !board.MoveFollowsRules(sq, to)) return;
        found = {sq, to, 0};
        ++matches;
    };
    if (anyPiece) {
        const Square sq = BoardModel::MouseToSquare(fromFile, fromRank);
        if (board.ColorOfPiece(sq) == (white ? 1 : 0)) consider(sq);
    } else {
        for (const char* at = buf + 1; (at = static_cast<const char*>(
                                            std::memchr(at, wanted, std::size_t(buf + 65 - at))));
             ++at)
            consider(static_cast<Square>(at - buf));
    }
    if (matches == 0) return ReadResult::NoSuchMove;
    if (matches > 1) return ReadResult::Ambiguous;
    if (ReachesLastRank(buf[found.From], to))
        found.Promotion = promotion ? promotion : 'q';
    else if (promotion)
        return ReadResult::NoSuchMove;
    move = found;
    return ReadResult::Ok;
}

} // namespace skaki
