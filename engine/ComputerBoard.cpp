#include "ComputerBoard.h"

#include "ChessThread.h"

#include <utility>

ComputerBoard::ComputerBoard(PostToGuiThread post, bool designing)
    : FPost(std::move(post)), FAlive(std::make_shared<ComputerBoard*>(this)) {
    if (designing) return;
    FThread = std::make_shared<ChessThread>(
        FPosBuf, FWhiteToMove, FEnPassant, FCastlingAllowed, FThinking, FSearchDepth,
        [this](Square oldSq, Square newSq, char promotion) {
            return MovePromotingTo(oldSq, newSq, promotion);
        },
        FPost);
    FThread->OnMoveRefused = [this] {
        // Waiting for an engine whose moves the board refuses would stall the
        // game for good: the user takes over the side instead.
        if (WhiteToMove())
            set_ComputerPlaysWhite(false);
        else
            set_ComputerPlaysBlack(false);
        EngineMoveRefused();
    };
    FThread->OnTerminate = [this] { FinishedThread(this); };
    FThread->SetPriority(ThinkingPriority());
    ChessThread::Start(FThread);
}

ComputerBoard::~ComputerBoard() {
    FAlive.reset();
    if (FThread) FThread->Detach();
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
    if (FThread) FThread->AbortSearch();
}

void ComputerBoard::ThinkingRequested() {
    if (FThread) FThread->Wake();
}

void ComputerBoard::RequestMessage() {
    if (!FThread) return;
    FPost([alive = std::weak_ptr<ComputerBoard*>(FAlive)] {
        if (const auto board = alive.lock()) (*board)->WndProc();
    });
}

void ComputerBoard::ApplyThinkingPriority() {
    if (FThread) FThread->SetPriority(ThinkingPriority());
}

std::string ComputerBoard::PositionKey() const {
    std::string key(FPosBuf + 1, 64);
    key += WhiteToMove() ? 'w' : 'b';
    key += static_cast<char>('a' + CastlingAllowed());
    key += static_cast<char>('A' + EnPassant());
    return key;
}
