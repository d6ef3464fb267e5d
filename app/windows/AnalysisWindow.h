#pragma once
// The analysis window: for the position on the board, the evaluation from
// White's side, the depth reached and the best line, deepening as the search
// goes on; below it the graph of the whole game, a click on which shows that
// position. It analyses only while it is shown, the position shown with the
// built-in engine or an outside one chosen for it.

#include "app/windows/ToolWindow.h"
#include "game/EngineCommand.h"
#include "game/Notation.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace skaki {

class EvaluationGraph;
class Game;
class GameAnalysis;

class AnalysisWindow : public ToolWindow {
    Q_OBJECT
public:
    explicit AnalysisWindow(QWidget* parent = nullptr);
    ~AnalysisWindow() override;

    QLabel* evaluationText;
    QLabel* depthText;
    QLabel* lineText;
    QLabel* stateText; // why the analysis waits, when it does
    QPushButton* copyButton;
    EvaluationGraph* graph;

    // The game analysed; the main window gives it at start.
    void setGame(Game* game);
    GameAnalysis* analysis() const { return m_analysis.get(); }
    // The notation the best line is written in.
    void setNotation(Notation notation);
    // The outside engine for the position shown; none: the built-in one.
    void setOutsideEngine(const std::optional<EngineCommand>& command);
    // Where an outside engine's fault is told.
    void setMessageSink(std::function<void(const QString&)> sink) { m_message = std::move(sink); }

    // The best line to the clipboard.
    void copyLine();
    // The graph's half-move clicked: the board shows the position after it.
    void showHalfMove(int halfMove);

signals:
    // The graph's points or blunders changed.
    void graphChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refreshLive();
    void refreshGraph();

    Game* m_game = nullptr;
    Notation m_notation = Notation::San;
    std::optional<EngineCommand> m_outsideEngine;
    std::function<void(const QString&)> m_message;
    std::unique_ptr<GameAnalysis> m_analysis;
    QTimer* m_computerWatch;
};

} // namespace skaki
