/*
 * Turns the position a board shows, or each position of its record, into values that can be
 * analysed apart from the board, with a key for recognising equal ones.
 */
#include "game/AnalysisPosition.h"

#include "rules/BoardModel.h"

#include <cstring>

namespace skaki {

AnalysisPosition AnalysisPosition::shownOn(const BoardModel& board) {
    AnalysisPosition position;
    std::memcpy(position.Info.PosStr, board.PosBuf(), PosBufSize);
    position.Info.Castling = board.CastlingAllowed();
    position.Info.EnPassant = board.EnPassant();
    position.WhiteToMove = board.WhiteToMove();
    position.MoveNumber = board.CurrentMove();
    return position;
}

std::vector<AnalysisPosition> AnalysisPosition::ofRecord(const BoardModel& board) {
    std::vector<AnalysisPosition> positions;
    const int first = BoardModel::HalfMoveIndex(board.FirstMove, board.FirstWhiteToMove);
    const int last = BoardModel::HalfMoveIndex(board.LastMove, board.LastWhiteToMove);
    // Half-moves count two to a move number, White's being even: index 6 is White's move 3 and
    // index 7 Black's. The first slot marked "init" ends the list.
    for (int index = first; index <= last; ++index) {
        AnalysisPosition position;
        position.MoveNumber = index / 2;
        position.WhiteToMove = index % 2 == 0;
        position.Info = board.GetMove(position.MoveNumber, position.WhiteToMove);
        if (std::memcmp(position.Info.PosStr, "init", 4) == 0) break;
        position.Info.OldSq = position.Info.NewSq = None;
        positions.push_back(position);
    }
    // A record without a move may hold an older slot than the board shows
    // (a placement set from a game file).
    if (positions.size() == 1) positions[0] = shownOn(board);
    return positions;
}

// The 64 squares, then one character each for side, castling rights and en passant: 67 in all. The
// move number is left out, so a position met again later in a game gives the same key.
std::string AnalysisPosition::key() const {
    std::string key(Info.PosStr + 1, 64);
    key += WhiteToMove ? 'w' : 'b';
    key += static_cast<char>('A' + Info.Castling);
    key += static_cast<char>('A' + Info.EnPassant);
    return key;
}

} // namespace skaki
