/*
 * Reads captures straight from the record: a slot holds the position before a half-move together
 * with that move's two squares, so whatever stood on the target square is what fell.
 */
#include "game/CapturedPieces.h"

#include "rules/BoardModel.h"

#include <cctype>

namespace skaki {

std::vector<char> CapturedPieces::upTo(const BoardModel& board) {
    std::vector<char> taken;
    const int first = BoardModel::HalfMoveIndex(board.FirstMove, board.FirstWhiteToMove);
    const int shown = BoardModel::HalfMoveIndex(board.CurrentMove(), board.WhiteToMove());
    // The slot at shown holds the position on view, whose own move has not been made there, so it
    // is left out.
    for (int index = first; index < shown; ++index) {
        const bool white = index % 2 == 0;
        const MoveInfo slot = board.GetMove(index / 2, white);
        if (slot.PosStr[0] != '_') break; // outside the record
        if (slot.OldSq < 1 || slot.OldSq > 64 || slot.NewSq < 1 || slot.NewSq > 64) continue;
        const char mover = slot.PosStr[slot.OldSq];
        if (mover == ' ' || bool(std::isupper(static_cast<unsigned char>(mover))) != white)
            continue; // an old game's squares in a slot nobody moved from
        // A pawn going from e5 to an empty d6 has changed file, so it took en passant, and the
        // fallen pawn's colour follows from the mover's.
        const char target = slot.PosStr[slot.NewSq];
        if (target != ' ')
            taken.push_back(target);
        else if ((mover == 'P' || mover == 'p') &&
                 BoardModel::XPos(slot.OldSq) != BoardModel::XPos(slot.NewSq))
            taken.push_back(white ? 'p' : 'P'); // en passant
    }
    return taken;
}

} // namespace skaki
