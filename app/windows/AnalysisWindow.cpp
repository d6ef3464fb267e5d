/*
 * Shows what a GameAnalysis finds about the game: the live evaluation, depth and best line, and a
 * graph with a point for each half-move. setGame creates the analysis and hooks its callbacks to
 * refreshLive and refreshGraph, which read the results back into the widgets. Showing and hiding
 * the window switch the analysis and the watch timer on and off. Notation and outside engine are
 * kept here too, so they can be set before there is a game.
 */
#include "app/windows/AnalysisWindow.h"

#include "app/widgets/EvaluationGraph.h"
#include "app/windows/WindowLook.h"
#include "board/TChessBoard.h"
#include "game/Game.h"
#include "game/GameAnalysis.h"

#include <QAction>
#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace skaki {

namespace {

// The game's engine may start between the game's events (a wake-up after
// the players changed); this often the window looks whether it thinks.
constexpr int ComputerWatchMs = 250;

} // namespace

AnalysisWindow::AnalysisWindow(QWidget* parent)
    : ToolWindow(parent), m_computerWatch(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Ανάλυση"));

    evaluationText = new QLabel(this);
    depthText = new QLabel(this);
    lineText = new QLabel(this);
    lineText->setWordWrap(true);
    lineText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lineText->setMinimumWidth(scaledPixels(260));
    // Room for four lines, fixed, so that the window and its graph stay where
    // they are as the line grows with the depth; the copy takes it whole.
    lineText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lineText->setFixedHeight(lineText->fontMetrics().lineSpacing() * 4 + 2);
    stateText = new QLabel(this);
    copyButton = new QPushButton(QStringLiteral("Αντιγραφή γραμμής"), this);
    copyButton->setToolTip(
        QStringLiteral("Αντιγραφή της καλύτερης συνέχειας στο clipboard (Ctrl+C)"));
    graph = new EvaluationGraph(this);
    graph->setToolTip(QStringLiteral("Η εκτίμηση μετά από κάθε κίνηση· κλικ για μετάβαση"));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Εκτίμηση:"), evaluationText);
    fields->addRow(QStringLiteral("Βάθος:"), depthText);
    fields->addRow(QStringLiteral("Καλύτερη συνέχεια:"), lineText);
    auto* layout = windowColumn(this, {8, 8, 8, 8}, 6);
    layout->addLayout(fields);
    layout->addWidget(stateText);
    layout->addWidget(copyButton, 0, Qt::AlignLeft);
    layout->addWidget(graph, 1);

    connect(copyButton, &QPushButton::clicked, this, &AnalysisWindow::copyLine);
    auto* copy = new QAction(this);
    copy->setShortcut(QKeySequence::Copy);
    addAction(copy);
    // The shortcut stays enabled when the button is not, so copyLine itself checks for an empty
    // line.
    connect(copy, &QAction::triggered, this, &AnalysisWindow::copyLine);
    connect(graph, &EvaluationGraph::halfMoveClicked, this, &AnalysisWindow::showHalfMove);
    m_computerWatch->setInterval(ComputerWatchMs);
    connect(m_computerWatch, &QTimer::timeout, this, [this] {
        // The timer runs whenever the window is shown, even if no game has been given yet.
        if (m_analysis) m_analysis->followComputer();
    });
    layOutNow(this);
    refreshLive();
}

// Defined here because deleting the GameAnalysis needs its full type, which the header only
// declares.
AnalysisWindow::~AnalysisWindow() = default;

// The game is used by pointer from here on, so it must outlive its use by this window or be
// replaced by another call first. The old analysis is destroyed before the new one is built, so
// two never run side by side. Null leaves the window without an analysis.
void AnalysisWindow::setGame(Game* game) {
    m_game = game;
    m_analysis.reset();
    if (!game) return;
    m_analysis = std::make_unique<GameAnalysis>(*game, &TChessBoard::PostToGuiThread);
    m_analysis->setNotation(m_notation);
    m_analysis->setOutsideEngine(m_outsideEngine);
    m_analysis->onOutsideFault = [this](const std::string& text) {
        // The sink is looked up when the fault happens, so it may be set after the game; calling
        // an empty std::function would throw.
        if (m_message)
            m_message(QString::fromStdString(text) +
                      QStringLiteral(" Την ανάλυση κάνει η ενσωματωμένη μηχανή."));
    };
    // These callbacks change widgets, so they must run on the GUI thread.
    m_analysis->onLiveChanged = [this] { refreshLive(); };
    m_analysis->onGraphChanged = [this] { refreshGraph(); };
    // Activated last, once the notation, engine and callbacks are in place. A window not yet shown
    // stays inactive until showEvent.
    m_analysis->setActive(isVisible());
    refreshGraph();
}

void AnalysisWindow::setNotation(Notation notation) {
    m_notation = notation;
    if (m_analysis) m_analysis->setNotation(notation);
    // The analysis writes the line's text, so it is read again to appear in the new notation at
    // once.
    refreshLive();
}

void AnalysisWindow::setOutsideEngine(const std::optional<EngineCommand>& command) {
    m_outsideEngine = command;
    if (m_analysis) m_analysis->setOutsideEngine(command);
    refreshLive();
}

void AnalysisWindow::showEvent(QShowEvent* event) {
    ToolWindow::showEvent(event);
    if (m_analysis) m_analysis->setActive(true);
    m_computerWatch->start();
    // Brings the labels and graph up to date with whatever changed while the window was hidden.
    refreshLive();
    refreshGraph();
}

void AnalysisWindow::hideEvent(QHideEvent* event) {
    // Hidden or closed, it holds no processor.
    m_computerWatch->stop();
    if (m_analysis) m_analysis->setActive(false);
    ToolWindow::hideEvent(event);
}

void AnalysisWindow::refreshLive() {
    // Without an analysis or a live result the fields show a dash, the line is empty and the copy
    // button is off.
    const bool known = m_analysis && m_analysis->live();
    evaluationText->setText(known ? QString::fromStdString(m_analysis->evaluationText())
                                  : QStringLiteral("—"));
    depthText->setText(known ? QString::fromStdString(m_analysis->depthText())
                             : QStringLiteral("—"));
    lineText->setText(known ? QString::fromStdString(m_analysis->lineText()) : QString());
    copyButton->setEnabled(known && !lineText->text().isEmpty());
    stateText->setText(m_analysis && m_analysis->paused()
                           ? QStringLiteral("Σε αναμονή όσο σκέφτεται ο υπολογιστής")
                           : QString());
    // The graph follows the position shown.
    if (m_game) {
        const int first =
            BoardModel::HalfMoveIndex(m_game->board().FirstMove, m_game->board().FirstWhiteToMove);
        const int shown =
            BoardModel::HalfMoveIndex(m_game->board().CurrentMove(), m_game->board().WhiteToMove());
        // Point k stands for the position after half-move k, counted from 0, hence the extra 1. At
        // the game's start both indexes are equal and the result is -1, before the first point;
        // one half-move later it is 0. Subtracting first keeps this right for games that start at
        // a later move or with Black to move.
        graph->setCurrent(shown - first - 1);
    }
}

void AnalysisWindow::refreshGraph() {
    if (!m_analysis) return;
    std::vector<std::optional<int>> values;
    for (int k = 0; k < m_analysis->halfMoves(); ++k) {
        const auto eval = m_analysis->evaluationAfter(k);
        // A half-move without an evaluation still gets an empty entry; leaving it out would shift
        // all later points away from their half-moves.
        values.push_back(eval ? std::optional<int>(GameAnalysis::graphValue(*eval)) : std::nullopt);
    }
    graph->setPoints(std::move(values), m_analysis->blunders(), GameAnalysis::GraphLimit);
    // Sent at every refresh, even when the points are the same as before.
    emit graphChanged();
}

void AnalysisWindow::copyLine() {
    if (!lineText->text().isEmpty()) QGuiApplication::clipboard()->setText(lineText->text());
}

void AnalysisWindow::showHalfMove(int halfMove) {
    if (m_game) m_game->showHalfMove(halfMove);
}

} // namespace skaki
