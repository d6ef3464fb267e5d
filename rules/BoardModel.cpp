#include "rules/BoardModel.h"

#include "rules/Placement.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace skaki {

MoveInfo::MoveInfo() : Castling(AllCastleRights), OldSq(None), NewSq(None), EnPassant(None) {
    std::memcpy(PosStr, InitialPosBuf, PosBufSize);
}

BoardModel::BoardModel() {
    std::fill(std::begin(m_slotKeys), std::end(m_slotKeys), PlacementKey(InitialPosBuf));
    std::memcpy(m_posBuf, InitialPosBuf, PosBufSize);
    RefreshPosition();
}

BoardModel::~BoardModel() = default;

// Squares are numbered from 1 at a8 along each rank to 64 at h1, so 9 is a7 and gives file 1.
int BoardModel::XPos(Square sq) {
    return ((sq - 1) % 8) + 1;
}

int BoardModel::YPos(Square sq) {
    return 8 - ((sq - 1) / 8);
}

// The inverse of XPos and YPos: file 5, rank 1 gives 7 * 8 + 5 = 61, which is e1. A point off the
// board gives None.
Square BoardModel::MouseToSquare(int file, int rank) {
    if (file < 1 || file > 8 || rank < 1 || rank > 8) return None;
    return static_cast<Square>((8 - rank) * 8 + file);
}

int BoardModel::ColorOfSquare(Square sq) {
    // Column and row of equal parity make a light square, 1: a8 has 0 and 0, while b8 has 1 and 0
    // and is dark.
    return ((sq - 1) % 2) == (((sq - 1) / 8) % 2) ? 1 : 0;
}

void BoardModel::AddObserver(BoardObserver* observer) {
    if (!observer) return;
    for (BoardObserver* o : m_observers)
        if (o == observer) return;
    m_observers.push_back(observer);
}

void BoardModel::RemoveObserver(BoardObserver* observer) {
    std::erase(m_observers, observer);
}

// Copies of the list: an observer may add or remove observers while it is told.
void BoardModel::NotifySquareChanged(Square sq) {
    if (m_observers.empty()) return; // a board read from a file has none
    const std::vector<BoardObserver*> observers = m_observers;
    for (BoardObserver* o : observers)
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
            o->SquareChanged(sq);
}

void BoardModel::NotifyPositionChanged(const char* previous) {
    const std::vector<BoardObserver*> observers = m_observers;
    for (BoardObserver* o : observers)
        if (std::find(m_observers.begin(), m_observers.end(), o) != m_observers.end())
            o->PositionChanged(previous);
}

void BoardModel::RefreshPosition() {
    m_position.assign(m_posBuf + 1, 64);
}

void BoardModel::set_PosStr(const std::string& s) {
    CancelThinking();
    const std::string squares = PlacementFromText(s);
    std::memcpy(m_posBuf + 1, squares.data(), 64);
    RefreshPosition();
    NotifyPositionChanged(nullptr);
}

void BoardModel::NewGame() {
    CancelThinking();
    std::memcpy(m_posBuf, InitialPosBuf, PosBufSize);
    m_whiteToMove = true;
    m_currentMove = 1;
    FirstMove = 1;
    FirstWhiteToMove = true;
    FirstHalfMoveClock = 0;
    LastMove = 1;
    LastWhiteToMove = true;
    m_endSlotHoldsMove = false;
    m_enPassant = None;
    m_castlingAllowed = AllCastleRights;
    // An earlier SetUpPosition may have left another placement in the first
    // slot, which navigation to it would otherwise bring back.
    WriteSlot(SlotIndex(1, true));
    RefreshPosition();
    NotifyPositionChanged(nullptr);
}

void BoardModel::set_WhiteToMove(bool value) {
    CancelThinking();
    // The en-passant square belongs to the move just made by the other side;
    // after a change of sides no pawn may take there.
    const bool changed = value != WhiteToMove();
    if (changed) m_enPassant = None;
    m_whiteToMove = value;
    // No square changes, but what a view marks for the side to move (the
    // move that led here, a king in check) does.
    if (changed) NotifyPositionChanged(m_posBuf);
}

void BoardModel::set_EnPassant(Square value) {
    CancelThinking();
    if ((value >= A6 && value <= H6) || (value >= A3 && value <= H3)) m_enPassant = value;
}

void BoardModel::set_SearchDepth(int value) {
    m_searchDepth = value < 1 ? 1 : (value > 10 ? 10 : value);
}

void BoardModel::set_ComputerPlaysWhite(bool value) {
    CancelThinking();
    m_computerPlaysWhite = value;
}

void BoardModel::set_ComputerPlaysBlack(bool value) {
    CancelThinking();
    m_computerPlaysBlack = value;
}

void BoardModel::set_ComputerHeld(bool value) {
    if (value == m_computerHeld) return;
    CancelThinking();
    m_computerHeld = value;
}

void BoardModel::set_ThinkingPriority(TThreadPriority value) {
    m_thinkingPriority = value > tpNormal ? tpNormal : value;
    ApplyThinkingPriority();
}

void BoardModel::MoveNow() {
    StopSearch();
    if (LegalMoveAvailable()) {
        m_thinking = true;
        ThinkingRequested();
    }
}

void BoardModel::WakeComputer() {
    // Stepping through the record must not let the computer play over it.
    if (Thinking() || m_computerHeld || m_movesUnderWay > 0 || ShowsEarlierPosition()) return;
    if (WhiteToMove() ? m_computerPlaysWhite : m_computerPlaysBlack) MoveNow();
}

void BoardModel::CancelThinking() {
    StopSearch();
    RequestWake();
}

// Move raises its events through these, so a derived board hears them
// without taking the host's place.
void BoardModel::Capture(BoardModel* sender, Square oldSq, Square newSq, char capturedPiece) {
    if (OnCapture) OnCapture(sender, oldSq, newSq, capturedPiece);
}
void BoardModel::Castle(BoardModel* sender, Square oldSq, Square newSq) {
    if (OnCastle) OnCastle(sender, oldSq, newSq);
}
void BoardModel::Check(BoardModel* sender, Square oldSq, Square newSq) {
    if (OnCheck) OnCheck(sender, oldSq, newSq);
}
void BoardModel::IllegalMove(BoardModel*, Square) {}
void BoardModel::LegalMove(BoardModel* sender, Square oldSq, Square newSq) {
    if (OnLegalMove) OnLegalMove(sender, oldSq, newSq);
}
void BoardModel::Mate(BoardModel* sender, Square oldSq, Square newSq) {
    if (OnMate) OnMate(sender, oldSq, newSq);
}
void BoardModel::OnlyTwoKingsLeft(BoardModel* sender) {
    if (OnOnlyTwoKingsLeft) OnOnlyTwoKingsLeft(sender);
}
void BoardModel::StaleMate(BoardModel* sender, Square oldSq, Square newSq) {
    if (OnStaleMate) OnStaleMate(sender, oldSq, newSq);
}
void BoardModel::ThreefoldPosition(BoardModel* sender) {
    if (OnThreefoldPosition) OnThreefoldPosition(sender);
}

void BoardModel::Promotion(BoardModel*, Square, Square, char& NewPiece) {
    // strchr also finds the terminating zero, so '\0' needs its own test. NewPiece is a reference:
    // the caller sees the queen put in place of an invalid choice.
    if (NewPiece == '\0' || !std::strchr("NBRQnbrq", NewPiece)) NewPiece = 'q';
    PromotionPiece = NewPiece;
}

} // namespace skaki
