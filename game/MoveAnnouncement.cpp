/*
 * Builds the names of the sound files for a move's letters and for castling.
 */
#include "game/MoveAnnouncement.h"

#include "rules/BoardModel.h"

namespace skaki {

std::vector<std::string> MoveAnnouncement::lettersOf(Square from, Square to) {
    std::vector<std::string> files;
    for (const char c : BoardModel::MoveText(from, to))
        files.push_back(std::string(1, c) + ".wav");
    return files;
}

// Any square but G1 and G8 counts as the queen's side, so ask only about a castling move.
std::string MoveAnnouncement::castling(Square kingTo) {
    return kingTo == G1 || kingTo == G8 ? "Oo.wav" : "Ooo.wav";
}

} // namespace skaki
