#pragma once
// What the analysis shows in words: an evaluation, and a line of moves from
// a position in the notation the program writes.

#include "game/AnalysisPosition.h"
#include "game/Notation.h"
#include "rules/PgnEval.h"
#include "rules/PgnMove.h"

#include <string>
#include <vector>

namespace skaki {

// "+0.35", "-1.20", "0.00"; "Ματ σε 3 (λευκά)" for a mate White forces;
// "Ματ" where the side to move is mated.
std::string EvaluationText(const PgnEval& eval, bool mated);

// The moves from the position with their numbers ("12. Nf3 Nc6 13. Bb5",
// "12... Nc6 13. Bb5") in the notation, as far as they are legal one after
// another.
std::string AnalysisLineText(const AnalysisPosition& from, const std::vector<PgnMove>& line,
                             Notation notation = Notation::San);

} // namespace skaki
