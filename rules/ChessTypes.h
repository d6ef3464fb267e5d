#pragma once
// The chess types that the rules, the engine hand-off and the view share.

#include <cstdint>

namespace skaki {

// A square of the board: rank 8 first, each rank from file A to file H.
// None (0) is the off-board square; its lookup reads the position's sentinel.
enum Square : std::int8_t {
    None = 0,
    A8, B8, C8, D8, E8, F8, G8, H8,
    A7, B7, C7, D7, E7, F7, G7, H7,
    A6, B6, C6, D6, E6, F6, G6, H6,
    A5, B5, C5, D5, E5, F5, G5, H5,
    A4, B4, C4, D4, E4, F4, G4, H4,
    A3, B3, C3, D3, E3, F3, G3, H3,
    A2, B2, C2, D2, E2, F2, G2, H2,
    A1, B1, C1, D1, E1, F1, G1, H1,
};

// Castling rights, one bit each, kept together in one byte.
using CanStillCastle = std::uint8_t;
enum CastleRight : std::uint8_t {
    WhiteKingSide = 1,
    WhiteQueenSide = 2,
    BlackKingSide = 4,
    BlackQueenSide = 8,
};
constexpr CanStillCastle AllCastleRights =
    WhiteKingSide | WhiteQueenSide | BlackKingSide | BlackQueenSide;

// Priority of a board's engine thread; values above tpNormal are capped.
enum TThreadPriority : std::uint8_t {
    tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical
};

// "_", the 64 squares from A8 to H1, NUL.
constexpr int PosBufSize = 66;
constexpr const char InitialPosBuf[PosBufSize] =
    "_rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR";
constexpr const char InitialPosition[] =
    "rnbqkbnrpppppppp                                PPPPPPPPRNBQKBNR";

// One slot of the game record: a position and the move played from it.
struct MoveInfo {
    char PosStr[PosBufSize];
    CanStillCastle Castling;
    Square OldSq;
    Square NewSq;
    Square EnPassant;

    MoveInfo(); // a fresh slot: the initial position, all rights, no squares
};
static_assert(sizeof(MoveInfo) == 70, "MoveInfo keeps its 70-byte layout");

} // namespace skaki
