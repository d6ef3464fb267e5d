#pragma once
// The engine thread of one board: waits idle, searches a copy of the board's
// position when asked, and hands the best move back through a callback.

#include <memory>

class ChessThread {
public:
    ChessThread() = default;
};
