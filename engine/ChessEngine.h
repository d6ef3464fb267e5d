#pragma once
// The computer player's search: a working position of its own, pseudo-legal
// move generation, evaluation and an iterative-deepening alpha-beta search.
// All storage lives inside the object; a search allocates nothing.
// (Public face agreed between the engine and the engine thread; the engine
// keeps its internals to itself.)

#include <atomic>
#include <cstdint>

class ChessEngine {
public:
    // stopRequest: raised by another thread to make a running search give up.
    explicit ChessEngine(const std::atomic<bool>* stopRequest = nullptr);

    // Copies a position in the board's terms: 64 piece letters from A8 to H1
    // ("PNBRQK" white, "pnbrqk" black, anything else empty), the side to move,
    // castle bits 1 = e1-g1, 2 = e1-c1, 4 = e8-g8, 8 = e8-c8, and the
    // en-passant square as engine square 0..63 (0 = a8) or -1.
    void LoadPosition(const char* squares, bool whiteToMove, unsigned castleRights, int epSquare);

    // PrepareEvaluation, clears the history table, then IterativeDeepening
    // up to searchDepth, read again before every iteration.
    void Search(const std::atomic<int>& searchDepth);

    // First move of the principal line at the root; engine squares.
    std::uint32_t BestMove() const;
    static int MoveFrom(std::uint32_t move) { return move & 0xff; }
    static int MoveTo(std::uint32_t move) { return (move >> 8) & 0xff; }
    static int MovePromotion(std::uint32_t move) { return (move >> 16) & 0xff; }

    bool Stopped() const; // the stop request was seen during the last search
    std::uint64_t Nodes() const;
};
