#include "game/AnalysisText.h"

#include "rules/BoardModel.h"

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

// The move in the notation, then played; empty when the board refuses it.
std::string PlayInNotation(BoardModel& board, const PgnMove& move, Notation notation) {
    std::string text = WriteMove(board, move, notation);
    if (text.empty()) return text;
    const char previous = board.PromotionPiece;
    if (move.Promotion) board.PromotionPiece = move.Promotion;
    const bool moved = board.Move(move.From, move.To);
    board.PromotionPiece = previous;
    return moved ? text : std::string();
}

} // namespace

std::string AnalysisLineText(const AnalysisPosition& from, const std::vector<PgnMove>& line,
                             Notation notation) {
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
        const std::string san = PlayInNotation(*board, move, notation);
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
