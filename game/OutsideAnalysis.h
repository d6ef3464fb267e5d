#pragma once
// The live analysis by an outside UCI engine: the position is given to it
// for an endless search, and each of its info lines with a depth and a score
// becomes a report in the terms of the built-in engine's (White's side, the
// line in the board's moves). Faults end its process and are told once, in
// words for the user. All on the GUI thread.

#include "game/AnalysisEngine.h"
#include "game/OutsideEngine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace skaki {

// The report an info line makes for the position searched; nothing for a
// line without depth and score, or for a second line of a multi-line search.
// The line holds the engine's moves as far as the rules take them.
std::optional<AnalysisReport> ReportOfInfo(const UciInfo& info, const AnalysisPosition& position);

class OutsideAnalysis {
public:
    using ReportHandler = std::function<void(const AnalysisReport&)>;
    // After it the process is gone; the handler must not delete this object.
    using FaultHandler = std::function<void(const std::string& text)>;
    // With no line at all for this long the engine is taken for hung.
    static constexpr int SilenceMs = 60000;

    OutsideAnalysis(EngineCommand command, OutsideEngine::PostToGuiThread post,
                    OutsideEngine::Bounds bounds = {}, int silenceMs = SilenceMs);
    OutsideAnalysis(const OutsideAnalysis&) = delete;
    OutsideAnalysis& operator=(const OutsideAnalysis&) = delete;

    void setHandlers(ReportHandler onReport, FaultHandler onFault);
    const EngineCommand& command() const { return m_engine.command(); }

    // Replaces the search; positionLine is the "position …" command for it.
    void analyse(const AnalysisPosition& position, std::string positionLine);
    // The search is called off; the process stays for the next.
    void stop();
    // The process ends.
    void end();
    bool running() const { return m_engine.running(); }
    bool searching() const { return m_engine.searching(); }
    std::string name() const { return m_engine.name(); }

private:
    OutsideEngine m_engine;
    int m_silenceMs;
    AnalysisPosition m_position;
    ReportHandler m_onReport;
    FaultHandler m_onFault;
};

} // namespace skaki
