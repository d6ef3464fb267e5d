#include "app/windows/HintWindow.h"

#include "app/widgets/Label3D.h"
#include "app/windows/MainWindow.h"
#include "app/windows/WindowLook.h"
#include "board/TChessBoard.h"
#include "game/EngineTexts.h"
#include "game/GameState.h"
#include "game/GameTexts.h"
#include "game/OutsideEngine.h"
#include "rules/FenPosition.h"
#include "rules/PgnGame.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace skaki {

namespace {
constexpr int TextMargin = 2;
constexpr int HintSquare = 29;
} // namespace

HintWindow::HintWindow(QWidget* parent) : ToolWindow(parent) {
    setWindowTitle(QStringLiteral("Βοήθεια"));
    setFont(windowFont(11));

    adviceLabel = new Label3D(QStringLiteral("Το πρόγραμμα σας συμβουλεύει την κίνηση:"), this);

    hintText = new QPlainTextEdit(this);
    hintText->setReadOnly(true);
    hintText->setFrameShape(QFrame::NoFrame);
    hintText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hintText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hintText->document()->setDocumentMargin(TextMargin);
    hintText->setFont(windowFont(12, true));
    // One line of the move, at least as large as the box has always been.
    hintText->setMinimumWidth(283);
    hintText->setFixedHeight(std::max(21, hintText->fontMetrics().height() + 2 * TextMargin));
    makeBlack(hintText);

    hintBoard = new TChessBoard(this);
    // A hidden hint board handles window messages too; with a computer side
    // it would search for nobody. askForHint gives it its side.
    hintBoard->set_ComputerPlaysWhite(false);
    hintBoard->set_ComputerPlaysBlack(false);
    hintBoard->set_WhiteToMove(true);
    hintBoard->set_CastlingAllowed(AllCastleRights);
    hintBoard->set_DisplayCoords(West | North | East | South);
    hintBoard->set_SearchDepth(4);
    hintBoard->set_ResizeMaxSize(1000);
    hintBoard->set_SizeOfBorder(24);
    hintBoard->set_StandardSize(Size40);
    hintBoard->set_SizeOfSquare(HintSquare);
    // The main board's wooden set; the board draws it at its small squares.
    const QImage wooden(QStringLiteral(":/pieces/Wooden36.bmp"));
    hintBoard->set_CustomPieceSet(wooden.isNull() ? nullptr : &wooden);
    hintBoard->set_PosStr(InitialPosition);
    hintBoard->set_BorderColor(QColor(0, 128, 64));
    hintBoard->set_SquareColorDark(QColor(128, 64, 0));
    hintBoard->set_SquareColorLight(QColor(255, 255, 128));
    QFont coords(QStringLiteral("Sans Serif"));
    coords.setStyleHint(QFont::SansSerif);
    coords.setPixelSize(9);
    hintBoard->set_CoordFont(coords, Qt::white);
    hintBoard->set_ThinkingPriority(tpLower);
    // Its squares and border make its size.
    hintBoard->setFixedSize(hintBoard->size());
    hintBoard->OnLegalMove = [this](BoardModel*, Square, Square) { showHintMove(); };

    auto* layout = windowColumn(this, {12, 6, 10, 7});
    layout->addWidget(adviceLabel, 0, Qt::AlignLeft);
    layout->addSpacing(3);
    layout->addWidget(hintText);
    layout->addSpacing(9);
    layout->addWidget(hintBoard, 0, Qt::AlignLeft);
    layout->activate();
}

HintWindow::~HintWindow() = default;

void HintWindow::setHintPlayer(const Player& player) {
    const bool outside = player.kind == Player::Kind::OutsideEngine;
    if (m_outside && (!outside || m_outside->command() != player.engine)) {
        m_outside->end();
        m_retired = std::move(m_outside);
    }
    m_hintPlayer = outside ? player : Player::builtInEngine(4);
}

void HintWindow::askForHint() {
    hintText->clear();
    hintBoard->setArrow(None, None);
    if (!m_mainBoard) return;
    const bool white = m_mainBoard->WhiteToMove();
    // Where the main game's board takes no move there is nothing to suggest:
    // the box says why rather than staying empty.
    QString why;
    const GameState state = StateOf(*m_mainBoard);
    using R = GameEnd::Reason;
    if (state.end == R::Mate || state.end == R::StaleMate || state.end == R::Threefold)
        why = QString::fromStdString(GameStateText(state));
    else if (m_mainBoard->RecordIsFull())
        why = QString::fromStdString(RecordFullText());
    const bool outside = m_hintPlayer.kind == Player::Kind::OutsideEngine;
    hintBoard->set_ComputerPlaysWhite(white && !outside && why.isEmpty());
    hintBoard->set_ComputerPlaysBlack(!white && !outside && why.isEmpty());
    if (m_outside) m_outside->stop();
    m_askedKey.clear();
    hintText->clear();
    // A fresh record for every hint: the suggestions never fill it up, and
    // no earlier hint can be navigated back to.
    hintBoard->NewGame();
    hintBoard->set_PosStr(m_mainBoard->Position());
    hintBoard->set_WhiteToMove(white);
    // The main game's rights, so that a castling or en-passant hint is one
    // the main game allows.
    hintBoard->set_CastlingAllowed(m_mainBoard->CastlingAllowed());
    hintBoard->set_EnPassant(m_mainBoard->EnPassant());
    if (!why.isEmpty())
        hintText->setPlainText(why);
    else if (outside && hintBoard->Model().LegalMoveAvailable())
        askOutsideEngine(white);
}

void HintWindow::askOutsideEngine(bool white) {
    m_retired.reset();
    if (!m_outside) {
        m_outside =
            std::make_unique<OutsideEngine>(m_hintPlayer.engine, &TChessBoard::PostToGuiThread);
        OutsideEngine::Handlers handlers;
        handlers.bestMove = [this](const PgnMove& move, const std::string& text) {
            // Only for the position it was asked about.
            if (m_askedKey.empty() || m_askedKey != hintBoard->Model().PositionKey()) return;
            m_askedKey.clear();
            if (!NamesItsPromotion(hintBoard->Model(), move) ||
                !hintBoard->Model().MovePromotingTo(move.From, move.To, move.Promotion))
                outsideEngineFailed(EngineFaultText(OutsideEngine::Fault::IllegalMove,
                                                    m_outside ? m_outside->name() : "", text));
        };
        handlers.fault = [this](OutsideEngine::Fault fault, const std::string& detail) {
            const std::string name = m_outside ? m_outside->name() : m_hintPlayer.engine.path;
            if (m_outside) m_retired = std::move(m_outside);
            if (m_askedKey.empty()) return; // nothing was asked of it
            outsideEngineFailed(EngineFaultText(fault, name, detail));
        };
        m_outside->setHandlers(std::move(handlers));
    }
    m_outside->setLevel(m_hintPlayer.level);
    // The position shown on the main board, with its record's moves when it
    // is the end of the record, so that the engine knows the repetitions.
    const std::string position = m_mainBoard->ShowsEarlierPosition()
                                     ? "position fen " + FenPosition::Of(*m_mainBoard).Text()
                                     : UciPositionLine(PgnGame::FromRecord(*m_mainBoard));
    const UciLimit limit = EngineLevelLimit(m_hintPlayer.level, m_outsideMoveTimeMs);
    m_askedKey = hintBoard->Model().PositionKey();
    m_outside->search(position, UciGoLine({}, limit),
                      OutsideEngine::SearchBound({}, white, limit, m_outside->bounds()));
}

void HintWindow::outsideEngineFailed(const std::string& text) {
    if (m_message)
        m_message(QString::fromStdString(text) +
                  QStringLiteral(" Τη βοήθεια δίνει η ενσωματωμένη μηχανή."));
    const bool white = hintBoard->WhiteToMove();
    hintBoard->set_ComputerPlaysWhite(white);
    hintBoard->set_ComputerPlaysBlack(!white);
}

void HintWindow::showHintMove() {
    const std::vector<std::string> lines = MoveListLines(hintBoard->Model(), m_notation);
    if (lines.empty()) return;
    hintText->setPlainText(MainWindow::moveTextOfLine(QString::fromStdString(lines.back())));
    // The slot of the move being made names its squares.
    const MoveInfo move = hintBoard->GetMove(hintBoard->LastMove, hintBoard->LastWhiteToMove);
    hintBoard->setArrow(move.OldSq, move.NewSq);
}

void HintWindow::hideEvent(QHideEvent* event) {
    ToolWindow::hideEvent(event);
    // A search still running lands as the built-in engine's does.
    if (m_outside && m_askedKey.empty()) {
        m_outside->end();
        m_retired = std::move(m_outside);
    }
}

void HintWindow::showEvent(QShowEvent* event) {
    ToolWindow::showEvent(event);
    if (!event->spontaneous()) askForHint();
}

} // namespace skaki
