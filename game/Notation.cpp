/*
 * Writes moves as coordinates or as algebraic text with English or Greek piece letters. WriteMove
 * takes one move of the current position, MoveListLines every move of the record. Both copy the
 * position before the move into a scratch board with SetUp and let San write the move there, so
 * the caller's board is only read. SetUp has to come before each call of San.
 */
#include "game/Notation.h"

#include "rules/BoardModel.h"
#include "rules/GreekPieceLetters.h"
#include "rules/SanNotation.h"

#include <cstring>
#include <memory>

namespace skaki {

namespace {

// The board of one slot's position, with a record of its own.
bool SetUp(BoardModel& scratch, const MoveInfo& slot, bool white) {
    MoveInfo info = slot;
    // The slot also holds the move made from it; that is cleared, since only the position before
    // the move is wanted.
    info.OldSq = info.NewSq = None;
    return scratch.SetUpPosition(info, 1, white);
}

std::string San(BoardModel& scratch, const PgnMove& move, Notation notation) {
    const std::string san = SanNotation::Play(scratch, move);
    return notation == Notation::GreekSan ? WithGreekPieceLetters(san) : san;
}

bool OnBoard(Square sq) {
    return sq >= A8 && sq <= H1;
}

} // namespace

std::string WriteMove(const BoardModel& board, const PgnMove& move, Notation notation) {
    // Checked first, so that no square off the board reaches the rules.
    if (!OnBoard(move.From) || !OnBoard(move.To)) return {};
    MoveInfo slot;
    std::memcpy(slot.PosStr, board.PosBuf(), PosBufSize);
    slot.Castling = board.CastlingAllowed();
    slot.EnPassant = board.EnPassant();
    const auto scratch = std::make_unique<BoardModel>();
    if (!SetUp(*scratch, slot, board.WhiteToMove())) return {};
    // Coordinates can be written for any two squares, so legality has to be asked here; in
    // algebraic notation a refused move comes back empty from San.
    if (notation == Notation::Coordinates)
        return scratch->MoveIsLegal(move.From, move.To) ? BoardModel::MoveText(move.From, move.To)
                                                        : std::string();
    return San(*scratch, move, notation);
}

std::string WithGreekPieceLetters(std::string_view san) {
    std::string out;
    // A Greek letter takes two bytes in UTF-8 where the English one takes one. The 4 is only spare
    // room: a longer text still fits.
    out.reserve(san.size() + 4);
    for (const char c : san) {
        bool replaced = false;
        for (const auto& letter : GreekPieceLetters)
            if (c == letter.english) {
                out += letter.greek;
                replaced = true;
                break;
            }
        if (!replaced) out += c;
    }
    return out;
}

std::vector<std::string> MoveListLines(const BoardModel& board, Notation notation) {
    std::vector<std::string> lines = board.GetMoveList();
    if (notation == Notation::Coordinates || lines.empty()) return lines;
    const auto scratch = std::make_unique<BoardModel>();
    int n = board.FirstMove;
    bool white = board.FirstWhiteToMove;
    // A record that starts with Black begins with White's "..." line.
    std::size_t k = white ? 0 : 1;
    for (; k < lines.size(); ++k) {
        // Lines alternate from White's at index 0, and must keep step with the slots that n and
        // white walk through.
        const bool whiteLine = k % 2 == 0;
        if (whiteLine != white) break; // lines and slots out of step: keep the rest
        const MoveInfo slot = board.GetMove(n, white);
        const int nextN = white ? n : n + 1;
        const MoveInfo next = board.GetMove(nextN, !white);
        std::string& line = lines[k];
        // The move starts two characters after this point. In "12. E2-E4" the find gives 2 and the
        // move starts at 4; Black's 14 blanks give 12 + 2 = 14.
        const std::size_t point = white ? line.find(". ") : 12;
        PgnMove move{slot.OldSq, slot.NewSq, 0};
        if (OnBoard(move.From)) {
            const char piece = slot.PosStr[move.From];
            const int rank = BoardModel::YPos(move.To);
            if ((piece == 'P' && rank == 8) || (piece == 'p' && rank == 1)) {
                // The next slot shows the piece chosen; while the move is
                // still being made there is none yet.
                const char chosen =
                    next.PosStr[0] == '_' ? next.PosStr[move.To] : board.PromotionPiece;
                move.Promotion = static_cast<char>(chosen | 0x20);
                // Any other letter, such as a pawn or a blank, is written as a queen.
                if (!std::strchr("qrbn", move.Promotion)) move.Promotion = 'q';
            }
        }
        std::string text;
        if (OnBoard(move.From) && OnBoard(move.To) && SetUp(*scratch, slot, white))
            text = San(*scratch, move, notation);
        // A slot the rules cannot replay (a placement changed by hand) keeps
        // its coordinates.
        if (!text.empty() && point != std::string::npos && point + 2 <= line.size())
            line = line.substr(0, point + 2) + text;
        // White's move 5 is followed by Black's move 5, and that by White's move 6.
        n = nextN;
        white = !white;
    }
    return lines;
}

} // namespace skaki
