/*
 * Keeps the game record as numbered slots, one for each side's turn, and moves the board back and
 * forth along it. WriteSlot stores the current position in a slot, and GotoMove copies a slot back
 * to the board. The record runs from FirstMove and FirstWhiteToMove to LastMove and
 * LastWhiteToMove. GotoMove and GetMove ask InRecord before they read a slot, since slots beyond
 * those ends can still hold an earlier game. SetUpPosition starts a new record from a given
 * position.
 */
#include "rules/BoardModel.h"

#include <cstring>

namespace skaki {

// FinalIndex has a slot of its own outside History. An index that fits neither gives null.
MoveInfo* BoardModel::Slot(int index) {
    if (index == FinalIndex) return &m_finalSlot;
    return index >= 0 && index < HistorySize ? &History[index] : nullptr;
}

const MoveInfo* BoardModel::Slot(int index) const {
    return const_cast<BoardModel*>(this)->Slot(index);
}

// The key has to be rewritten together with the position, because the repetition test compares
// keys first and passes over a slot whose key differs. OldSq and NewSq are left as they were.
void BoardModel::WriteSlot(int index) {
    MoveInfo* slot = Slot(index);
    if (!slot) return;
    std::memcpy(slot->PosStr, m_posBuf, PosBufSize);
    m_slotKeys[index] = PlacementKey(slot->PosStr);
    slot->Castling = CastlingAllowed();
    slot->EnPassant = EnPassant();
}

bool BoardModel::ShowsEarlierPosition() const {
    return InRecord(CurrentMove(), WhiteToMove()) &&
           SlotIndex(CurrentMove(), WhiteToMove()) < SlotIndex(LastMove, LastWhiteToMove);
}

// Later slots keep their contents, but InRecord turns them away once the end has moved here.
void BoardModel::CutRecordHere() {
    if (!InRecord(CurrentMove(), WhiteToMove())) return;
    LastMove = CurrentMove();
    LastWhiteToMove = WhiteToMove();
    RequestWake();
}

bool BoardModel::RecordIsFull() const {
    return SlotIndex(CurrentMove(), WhiteToMove()) >= FinalIndex;
}

// If the record ends at move 12 with White to move, White's turn 12 is inside and Black's turn 12
// is not. A start with Black to move shuts out White's turn of that number in the same way.
bool BoardModel::InRecord(int n, bool white) const {
    if (SlotIndex(n, white) < 0) return false;
    if (n > LastMove || (n == LastMove && LastWhiteToMove && !white)) return false;
    if (n < FirstMove || (n == FirstMove && !FirstWhiteToMove && white)) return false;
    return true;
}

// Thinking is cancelled even when the turn lies outside the record and the call returns false. The
// ends of the record stay put, so MoveForward can return to later turns.
bool BoardModel::GotoMove(int n, bool white) {
    CancelThinking();
    const MoveInfo* slot = InRecord(n, white) ? Slot(SlotIndex(n, white)) : nullptr;
    if (!slot) return false;
    m_currentMove = n;
    m_whiteToMove = white;
    char previous[PosBufSize];
    std::memcpy(previous, m_posBuf, PosBufSize);
    std::memcpy(m_posBuf + 1, slot->PosStr + 1, 64);
    m_enPassant = slot->EnPassant;
    m_castlingAllowed = slot->Castling;
    RefreshPosition();
    NotifyPositionChanged(previous);
    return true;
}

bool BoardModel::MoveBackward() {
    return WhiteToMove() ? GotoMove(m_currentMove - 1, false) : GotoMove(m_currentMove, true);
}

bool BoardModel::MoveForward() {
    return WhiteToMove() ? GotoMove(m_currentMove, false) : GotoMove(m_currentMove + 1, true);
}

bool BoardModel::SetUpPosition(const MoveInfo& info, int n, bool white) {
    CancelThinking();
    if (n < 0 || n > 200) return false;
    if (info.EnPassant != None && !((info.EnPassant >= A6 && info.EnPassant <= H6) ||
                                    (info.EnPassant >= A3 && info.EnPassant <= H3)))
        return false;
    // strchr also finds the NUL that ends its list, so a NUL square is refused separately. The
    // board's position and record are still unchanged here.
    for (int k = 1; k <= 64; ++k)
        if (info.PosStr[k] == '\0' || !std::strchr(" pnbrqkPNBRQK", info.PosStr[k])) return false;

    std::memcpy(m_posBuf + 1, info.PosStr + 1, 64);
    m_whiteToMove = white;
    FirstWhiteToMove = white;
    m_currentMove = n;
    FirstMove = n;
    FirstHalfMoveClock = 0;
    m_castlingAllowed = info.Castling;
    m_enPassant = info.EnPassant;
    // The record starts over here, so the repetition test, navigation and
    // the move list see this position and nothing of an earlier game.
    const int index = SlotIndex(n, white);
    WriteSlot(index);
    // WriteSlot does not touch the move squares, so a move left from an earlier game is cleared
    // here.
    Slot(index)->OldSq = None;
    Slot(index)->NewSq = None;
    LastMove = n;
    LastWhiteToMove = white;
    m_endSlotHoldsMove = false;
    RefreshPosition();
    NotifyPositionChanged(nullptr);
    return true;
}

MoveInfo BoardModel::GetMove(int n, bool white) const {
    if (InRecord(n, white)) return *Slot(SlotIndex(n, white));
    MoveInfo init;
    std::memset(init.PosStr, 0, PosBufSize);
    std::memcpy(init.PosStr, "init", 4);
    return init;
}

std::string BoardModel::MoveText(Square from, Square to) {
    const auto square = [](Square sq) -> std::string {
        if (sq < 1 || sq > 64) return "??";
        return {static_cast<char>('A' + XPos(sq) - 1), static_cast<char>('0' + YPos(sq))};
    };
    return square(from) + "-" + square(to);
}

std::vector<std::string> BoardModel::GetMoveList() const {
    std::vector<std::string> lines;
    // Outside Move the end slot is the position reached, from which nothing
    // has been played, so the list ends before it.
    const int lastIndex = SlotIndex(LastMove, LastWhiteToMove) - (m_endSlotHoldsMove ? 0 : 1);
    const int firstIndex = SlotIndex(FirstMove, FirstWhiteToMove);
    if (firstIndex < 0 || lastIndex < firstIndex) return lines;
    for (int n = FirstMove; 2 * n <= lastIndex; ++n) {
        for (const bool white : {true, false}) {
            const int index = SlotIndex(n, white);
            if (index > lastIndex) return lines;
            // A record that starts with Black to move at 12 opens with the row "12.  ...   ", and
            // Black's move follows in its own row.
            if (n == FirstMove && white && !FirstWhiteToMove) {
                lines.push_back(std::to_string(n) + ".  ...   ");
                continue;
            }
            const MoveInfo& slot = *Slot(index);
            std::string line = white ? std::to_string(n) + ". " : std::string(14, ' ');
            line += MoveText(slot.OldSq, slot.NewSq);
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace skaki
