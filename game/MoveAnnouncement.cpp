#include "game/MoveAnnouncement.h"

#include "rules/BoardModel.h"

namespace skaki {

namespace {

std::string SquareText(Square sq) {
    if (sq < 1 || sq > 64) return "??";
    return {static_cast<char>('A' + BoardModel::XPos(sq) - 1),
            static_cast<char>('0' + BoardModel::YPos(sq))};
}

} // namespace

std::string MoveAnnouncement::moveText(Square from, Square to) {
    return SquareText(from) + "-" + SquareText(to);
}

std::vector<std::string> MoveAnnouncement::lettersOf(Square from, Square to) {
    std::vector<std::string> files;
    for (const char c : moveText(from, to))
        files.push_back(std::string(1, c) + ".wav");
    return files;
}

std::string MoveAnnouncement::castling(Square kingTo) {
    return kingTo == G1 || kingTo == G8 ? "Oo.wav" : "Ooo.wav";
}

} // namespace skaki
