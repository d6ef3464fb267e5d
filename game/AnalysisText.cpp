#include "game/AnalysisText.h"

#include "rules/BoardModel.h"
#include "rules/SanNotation.h"

#include <cstdlib>
#include <memory>

namespace skaki {

std::string EvaluationText(const PgnEval& eval, bool mated) {
    if (mated) return "Ματ";
    if (eval.MateIn != 0)
        return "Ματ σε " + std::to_string(std::abs(eval.MateIn)) +
               (eval.MateIn > 0 ? " (λευκά)" : " (μαύρα)");
    const std::string text = eval.Text();
    return eval.Centipawns > 0 ? "+" + text : text;
}

namespace {

// One place for the notation of the line, so that it can follow the
// program's notation setting.
std::string MoveInNotation(BoardModel& board, const PgnMove& move) {
    return SanNotation::Play(board, move);
}

} // namespace

std::string AnalysisLineText(const AnalysisPosition& from, const std::vector<PgnMove>& line) {
    auto board = std::make_unique<BoardModel>();
    // The record starts at move 1 whatever the position's number, which the
    // board's record could not always hold; the numbers are added back.
    MoveInfo info = from.Info;
    info.PosStr[0] = '_';
    if (!board->SetUpPosition(info, 1, from.WhiteToMove)) return {};
    const int offset = from.MoveNumber - 1;
    std::string text;
    bool first = true;
    for (const PgnMove& move : line) {
        const int number = board->CurrentMove() + offset;
        const bool white = board->WhiteToMove();
        const std::string san = MoveInNotation(*board, move);
        if (san.empty()) break;
        if (!text.empty()) text += ' ';
        if (white)
            text += std::to_string(number) + ". ";
        else if (first)
            text += std::to_string(number) + "... ";
        text += san;
        first = false;
    }
    return text;
}

} // namespace skaki
