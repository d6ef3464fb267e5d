#include "ComputerBoard.h"

#include "ChessThread.h"

#include <utility>

ComputerBoard::ComputerBoard(PostToGuiThread post, bool designing) : FPost(std::move(post)) {
    (void)designing;
}

ComputerBoard::~ComputerBoard() = default;

void ComputerBoard::StopSearch() {}

void ComputerBoard::ThinkingRequested() {}

void ComputerBoard::RequestMessage() {}

void ComputerBoard::ApplyThinkingPriority() {}
