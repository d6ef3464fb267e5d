#include "ComputerBoard.h"

#include "ChessThread.h"

#include <utility>

ComputerBoard::ComputerBoard(PostToGuiThread post, bool designing)
    : FPost(std::move(post)), FAlive(std::make_shared<ComputerBoard*>(this)) {
    if (designing) return;
    FThread = std::make_shared<ChessThread>(
        FPosBuf, FWhiteToMove, FEnPassant, FCastlingAllowed, FThinking, FSearchDepth,
        [this](Square oldSq, Square newSq) { return Move(oldSq, newSq); }, FPost);
    FThread->OnMoveRefused = [this] { EngineMoveRefused(); };
    FThread->OnTerminate = [this] { FinishedThread(this); };
    FThread->SetPriority(ThinkingPriority());
    ChessThread::Start(FThread);
}

ComputerBoard::~ComputerBoard() {
    FAlive.reset();
    if (FThread) FThread->Detach();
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
