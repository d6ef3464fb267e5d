#include "engine/ComputerBoard.h"

#include "engine/ChessThread.h"

#include <utility>

namespace skaki {

ComputerBoard::ComputerBoard(PostToGuiThread post)
    : m_post(std::move(post)), m_alive(std::make_shared<ComputerBoard*>(this)) {
    m_thread = std::make_shared<ChessThread>(
        m_posBuf, m_whiteToMove, m_enPassant, m_castlingAllowed, m_thinking, m_searchDepth,
        [this](Square oldSq, Square newSq, char promotion) {
            return MovePromotingTo(oldSq, newSq, promotion);
        },
        m_post);
    m_thread->OnMoveRefused = [this] {
        // Waiting for an engine whose moves the board refuses would stall the
        // game for good: the user takes over the side instead.
        if (WhiteToMove())
            set_ComputerPlaysWhite(false);
        else
            set_ComputerPlaysBlack(false);
        EngineMoveRefused();
    };
    m_thread->SetPriority(ThinkingPriority());
    ChessThread::Start(m_thread);
}

ComputerBoard::~ComputerBoard() {
    m_alive.reset();
    m_thread->Detach();
}

bool ComputerBoard::MovePromotingTo(Square oldSq, Square newSq, char promotion) {
    if (promotion == '\0') return Move(oldSq, newSq);
    // The piece holds for this move only: the host's PromotionPiece comes
    // back afterwards unless an OnPromotion handler set another one.
    const char before = PromotionPiece;
    PromotionPiece = promotion;
    const bool played = Move(oldSq, newSq);
    if (PromotionPiece == promotion) PromotionPiece = before;
    return played;
}

void ComputerBoard::StopSearch() {
    m_thread->AbortSearch();
}

void ComputerBoard::ThinkingRequested() {
    m_thread->Wake();
}

void ComputerBoard::EngineMoveRefused() {
    if (OnEngineMoveRefused) OnEngineMoveRefused(this);
}

void ComputerBoard::RequestWake() {
    if (m_wakePending) return;
    m_wakePending = true;
    m_post([alive = std::weak_ptr<ComputerBoard*>(m_alive)] {
        if (const auto board = alive.lock()) {
            (*board)->m_wakePending = false;
            (*board)->WakeComputer();
        }
    });
}

void ComputerBoard::ApplyThinkingPriority() {
    m_thread->SetPriority(ThinkingPriority());
}

std::string ComputerBoard::PositionKey() const {
    std::string key(m_posBuf + 1, 64);
    key += WhiteToMove() ? 'w' : 'b';
    key += static_cast<char>('a' + CastlingAllowed());
    key += static_cast<char>('A' + EnPassant());
    return key;
}

} // namespace skaki
