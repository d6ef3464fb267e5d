#pragma once
// A position to analyse, in the board's own terms, so that its best line can
// be written in the game's notation.

#include "rules/ChessTypes.h"

#include <string>
#include <vector>

namespace skaki {

class BoardModel;

struct AnalysisPosition {
    MoveInfo Info; // squares, castling rights, en-passant square
    bool WhiteToMove = true;
    int MoveNumber = 1;

    // The position the board shows.
    static AnalysisPosition shownOn(const BoardModel& board);
    // The record's start and the position after each of its half-moves.
    static std::vector<AnalysisPosition> ofRecord(const BoardModel& board);
    // Equal for positions that are searched alike.
    std::string key() const;
};

} // namespace skaki
