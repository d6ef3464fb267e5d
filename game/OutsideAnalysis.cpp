/*
 * Runs an endless analysis in an outside UCI engine and turns its info lines into reports with
 * scores from White's side. The constructor ties the engine's handlers to this object; analyse
 * stores the position and starts the search, and each info line is then read against that position
 * by ReportOfInfo. Reports and faults are dropped while no handler is set, so setHandlers belongs
 * before analyse.
 */
#include "game/OutsideAnalysis.h"

#include "game/EngineTexts.h"
#include "rules/BoardModel.h"

#include <memory>

namespace skaki {

std::optional<AnalysisReport> ReportOfInfo(const UciInfo& info, const AnalysisPosition& position) {
    if (!info.depth || (!info.scoreCp && !info.scoreMate)) return std::nullopt;
    // With several lines of play only the best is reported; a missing number counts as the first.
    if (info.multiPv && *info.multiPv != 1) return std::nullopt;
    AnalysisReport report;
    report.depth = *info.depth;
    if (info.nodes && *info.nodes > 0) report.nodes = static_cast<std::uint64_t>(*info.nodes);
    // UCI scores are the side to move's.
    const int sign = position.WhiteToMove ? 1 : -1;
    if (info.scoreMate) {
        // Mate in 0 means the side to move is already mated: with White to move the score is minus
        // Infinity. There is no line to replay.
        if (*info.scoreMate == 0) {
            report.mated = true;
            report.eval.Centipawns = -sign * ChessEngine::Infinity;
            return report;
        }
        report.eval.MateIn = sign * *info.scoreMate;
    } else {
        report.eval.Centipawns = sign * *info.scoreCp;
    }
    auto board = std::make_unique<BoardModel>();
    MoveInfo start = position.Info;
    start.PosStr[0] = '_';
    // The score still stands when the position cannot be set up; only the line stays empty.
    if (!board->SetUpPosition(start, 1, position.WhiteToMove)) return report;
    for (const std::string& word : info.pv) {
        const std::optional<PgnMove> move = ParseUciMove(word);
        // The first word that cannot be read or played ends the line, and the moves before it are
        // kept.
        if (!move || !NamesItsPromotion(*board, *move)) break;
        // Must be set before Move, which takes only the two squares.
        if (move->Promotion) board->PromotionPiece = move->Promotion;
        if (!board->Move(move->From, move->To)) break;
        report.line.push_back(*move);
    }
    return report;
}

OutsideAnalysis::OutsideAnalysis(EngineCommand command, OutsideEngine::PostToGuiThread post,
                                 OutsideEngine::Bounds bounds, int silenceMs)
    : m_engine(std::move(command), std::move(post), bounds), m_silenceMs(silenceMs) {
    OutsideEngine::Handlers handlers;
    handlers.info = [this](const UciInfo& info) {
        if (auto report = ReportOfInfo(info, m_position); report && m_onReport)
            m_onReport(*report);
    };
    // An endless search ends only when told to; a bestmove of its own (a
    // search the engine could not go on with) leaves the last report standing.
    handlers.bestMove = [](const PgnMove&, const std::string&) {};
    handlers.fault = [this](OutsideEngine::Fault fault, const std::string& detail) {
        if (m_onFault) m_onFault(EngineFaultText(fault, m_engine.name(), detail));
    };
    m_engine.setHandlers(std::move(handlers));
}

void OutsideAnalysis::setHandlers(ReportHandler onReport, FaultHandler onFault) {
    m_onReport = std::move(onReport);
    m_onFault = std::move(onFault);
}

void OutsideAnalysis::analyse(const AnalysisPosition& position, std::string positionLine) {
    // Stored before the search starts, because the info handler reads it. Both arguments must
    // describe the same position, or scores and lines would be read against the wrong board.
    m_position = position;
    m_engine.analyse(std::move(positionLine), m_silenceMs);
}

void OutsideAnalysis::stop() {
    m_engine.stop();
}

void OutsideAnalysis::end() {
    m_engine.end();
}

} // namespace skaki
