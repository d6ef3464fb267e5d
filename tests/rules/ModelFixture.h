#pragma once
// Helpers shared by the model tests: positions from piece lists, moves from
// their text, an event listener, and a board whose engine hooks are visible.

#include "rules/BoardModel.h"

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace skaki {}
using namespace skaki;

// A board that lets a test play the engine's part.
class TestBoard : public BoardModel {
public:
    void SetThinking(bool value) { m_thinking = value; }
    int ThinkingRequests = 0;
    int StopRequests = 0;
    int MessageRequests = 0;
    bool ClearThinkingWhenRequested = false;

protected:
    void StopSearch() override { ++StopRequests; }
    void RequestWake() override { ++MessageRequests; }
    void ThinkingRequested() override {
        ++ThinkingRequests;
        if (ClearThinkingWhenRequested) m_thinking = false;
    }
};

// "E2" -> E2; anything else -> None.
inline Square Sq(const std::string& text) {
    if (text.size() != 2) return None;
    const char f = static_cast<char>(text[0] & ~0x20), r = text[1];
    if (f < 'A' || f > 'H' || r < '1' || r > '8') return None;
    return BoardModel::MouseToSquare(f - 'A' + 1, r - '0');
}

// A 64-character placement from tokens such as "Ke1 pd5" (letter, square).
inline std::string Placement(const std::string& pieces) {
    std::string board(64, ' ');
    std::istringstream tokens(pieces);
    std::string token;
    while (tokens >> token) {
        const Square sq = token.size() == 3 ? Sq(token.substr(1)) : None;
        if (sq != None) board[sq - 1] = token[0];
    }
    return board;
}

inline MoveInfo Info(const std::string& placement, CanStillCastle castling = 0, Square ep = None) {
    MoveInfo info;
    std::memcpy(info.PosStr + 1, placement.data(), 64);
    info.Castling = castling;
    info.EnPassant = ep;
    return info;
}

// Sets the board up from a piece list; the record starts there.
inline bool Arrange(BoardModel& board, const std::string& pieces, bool whiteToMove = true,
                    CanStillCastle castling = 0, Square ep = None, int n = 1) {
    return board.SetUpPosition(Info(Placement(pieces), castling, ep), n, whiteToMove);
}

// Plays "E2-E4 E7-E5 ..." and returns how many moves were made.
inline int Play(BoardModel& board, const std::string& moves) {
    int made = 0;
    for (std::size_t i = 0; i + 5 <= moves.size(); i += 6) {
        if (!board.Move(Sq(moves.substr(i, 2)), Sq(moves.substr(i + 3, 2)))) return made;
        ++made;
    }
    return made;
}

// Writes down every event a board raises, as short words.
struct EventLog {
    std::vector<std::string> Events;

    void Attach(BoardModel& b) {
        b.OnLegalMove = [this](BoardModel*, Square, Square) { Events.push_back("legal"); };
        b.OnCapture = [this](BoardModel*, Square, Square, char piece) {
            Events.push_back(std::string("capture ") + piece);
        };
        b.OnPromotion = [this](BoardModel*, Square, Square, char&) {
            Events.push_back("promotion");
        };
        b.OnCastle = [this](BoardModel*, Square, Square) { Events.push_back("castle"); };
        b.OnCheck = [this](BoardModel*, Square, Square) { Events.push_back("check"); };
        b.OnMate = [this](BoardModel*, Square, Square) { Events.push_back("mate"); };
        b.OnStaleMate = [this](BoardModel*, Square, Square) { Events.push_back("stalemate"); };
        b.OnOnlyTwoKingsLeft = [this](BoardModel*) { Events.push_back("bare kings"); };
        b.OnThreefoldPosition = [this](BoardModel*) { Events.push_back("threefold"); };
    }
};

// Two kings walking their own rings of 20 and 17 squares: the pair of
// places repeats only after 340 moves, so no placement comes three times.
inline const std::vector<std::string>& WhiteRing() {
    static const std::vector<std::string> ring = {"A1", "B1", "C1", "D1", "E1", "F1", "G1",
                                                  "H1", "H2", "H3", "H4", "G4", "F4", "E4",
                                                  "D4", "C4", "B4", "A4", "A3", "A2"};
    return ring;
}
inline const std::vector<std::string>& BlackRing() {
    static const std::vector<std::string> ring = {"A8", "B8", "C8", "D8", "E8", "F8",
                                                  "G8", "H8", "H7", "H6", "G6", "F6",
                                                  "E6", "D6", "C6", "B6", "A7"};
    return ring;
}

// The half-move number `half` (0 = White's first) of the kings' walk.
inline bool WalkStep(BoardModel& board, int half) {
    const auto& ring = half % 2 == 0 ? WhiteRing() : BlackRing();
    const int k = half / 2;
    const auto n = static_cast<int>(ring.size());
    return board.Move(Sq(ring[k % n]), Sq(ring[(k + 1) % n]));
}
