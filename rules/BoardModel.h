#pragma once
// The whole game of one board without any windowing: position and game
// state, the rules, making a move with its events, the game record with
// navigation, and the move-list text. Views learn of changed squares through
// BoardObserver; the engine is reached through the virtual hooks below,
// which do nothing here.

#include "rules/ChessTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace skaki {

// Told of every change of the squares a view shows, in the order the model
// makes them.
class BoardObserver {
public:
    virtual ~BoardObserver() = default;
    // One square now holds what PosBuf says (a piece or nothing).
    virtual void SquareChanged(Square sq) = 0;
    // Many squares changed at once. With the previous PosBuf only the squares
    // that differ from it need drawing; nullptr: anything may have changed.
    virtual void PositionChanged(const char* previous) = 0;
};

class BoardModel {
public:
    using MoveEvent = std::function<void(BoardModel* Sender, Square oldSq, Square newSq)>;
    using CaptureEvent =
        std::function<void(BoardModel* Sender, Square oldSq, Square newSq, char CapturedPiece)>;
    using PromotionEvent =
        std::function<void(BoardModel* Sender, Square oldSq, Square newSq, char& NewPiece)>;
    using NotifyEvent = std::function<void(BoardModel* Sender)>;
    using SquareEvent = std::function<void(BoardModel* Sender, Square sq)>;

    static constexpr int HistorySize = 512;

    BoardModel();
    virtual ~BoardModel();
    BoardModel(const BoardModel&) = delete;
    BoardModel& operator=(const BoardModel&) = delete;

    // --- Square helpers -------------------------------------------------
    static int XPos(Square sq);                      // file 1..8
    static int YPos(Square sq);                      // rank 1..8
    static Square MouseToSquare(int file, int rank); // None off the board
    int ColorOfPiece(Square sq) const {              // 1 white, 0 black, -1 otherwise
        // A value cast from outside 0..64 must not read beyond the buffer.
        if (sq < 0 || sq > 64) return -1;
        const char c = m_posBuf[sq];
        if (c >= 'B' && c <= 'R') return 1;
        if (c >= 'b' && c <= 'r') return 0;
        return -1;
    }
    static int ColorOfSquare(Square sq);             // 1 light, 0 dark

    // --- Game state -------------------------------------------------------
    const char* PosBuf() const { return m_posBuf; }
    std::string Position() const { return m_position; }
    void set_PosStr(const std::string& s);
    void NewGame();

    bool WhiteToMove() const { return m_whiteToMove.load(std::memory_order_relaxed); }
    void set_WhiteToMove(bool value);
    Square EnPassant() const { return m_enPassant.load(std::memory_order_relaxed); }
    void set_EnPassant(Square value);
    CanStillCastle CastlingAllowed() const {
        return m_castlingAllowed.load(std::memory_order_relaxed);
    }
    void set_CastlingAllowed(CanStillCastle value) { m_castlingAllowed = value; }
    int CurrentMove() const { return m_currentMove; }
    bool Thinking() const { return m_thinking.load(); }
    int SearchDepth() const { return m_searchDepth.load(); }
    void set_SearchDepth(int value);
    bool ComputerPlaysWhite() const { return m_computerPlaysWhite; }
    void set_ComputerPlaysWhite(bool value);
    bool ComputerPlaysBlack() const { return m_computerPlaysBlack; }
    void set_ComputerPlaysBlack(bool value);
    // While held, no computer side starts to move, whoever plays it: a game
    // that has ended keeps its players. Letting go wakes the computer.
    bool ComputerHeld() const { return m_computerHeld; }
    void set_ComputerHeld(bool value);
    TThreadPriority ThinkingPriority() const { return m_thinkingPriority; }
    void set_ThinkingPriority(TThreadPriority value);
    char PromotionPiece = 'q';

    // Observers are told in the order they were added; each one must be
    // removed before it dies. Adding one twice has no effect.
    void AddObserver(BoardObserver* observer);
    void RemoveObserver(BoardObserver* observer);

    // --- Rules --------------------------------------------------------------
    bool MoveIsLegal(Square from, Square to) const;
    // MoveIsLegal in its two halves, for a caller that tries many moves of
    // one position: whether the board takes a move at all now (no engine
    // thinking, room in the record, no repetition), and whether the rules
    // allow this one. MoveIsLegal is the two together.
    bool TakesMoves() const;
    bool MoveFollowsRules(Square from, Square to) const;
    bool CheckLegalPawnMove(Square from, Square to) const;
    bool CheckLegalKnightMove(Square from, Square to) const;
    bool CheckLegalBishopMove(Square from, Square to) const;
    bool CheckLegalRookMove(Square from, Square to) const;
    bool CheckLegalQueenMove(Square from, Square to) const;
    bool CheckLegalKingMove(Square from, Square to) const;
    bool WhiteInCheckAfter(Square from, Square to) const;
    bool BlackInCheckAfter(Square from, Square to) const;
    bool LegalMoveAvailable() const;
    bool CheckForThreefoldPosition() const;

    // --- Making a move ------------------------------------------------------
    bool Move(Square from, Square to);
    void DoPromotion(Square sq);

    MoveEvent OnLegalMove, OnCastle, OnCheck, OnMate, OnStaleMate;
    CaptureEvent OnCapture;
    PromotionEvent OnPromotion;
    NotifyEvent OnOnlyTwoKingsLeft, OnThreefoldPosition;
    SquareEvent OnIllegalMove; // raised by the drag input, never by Move

    // Move raises its events through these; each raises its On... event
    // above, so a derived board that overrides one and calls the base keeps
    // the host's event. Promotion is a filter a host may call from
    // OnPromotion, and IllegalMove is never raised by Move.
    virtual void Capture(BoardModel* Sender, Square oldSq, Square newSq, char CapturedPiece);
    virtual void Castle(BoardModel* Sender, Square oldSq, Square newSq);
    virtual void Check(BoardModel* Sender, Square oldSq, Square newSq);
    virtual void IllegalMove(BoardModel* Sender, Square sq);
    virtual void LegalMove(BoardModel* Sender, Square oldSq, Square newSq);
    virtual void Mate(BoardModel* Sender, Square oldSq, Square newSq);
    virtual void OnlyTwoKingsLeft(BoardModel* Sender);
    virtual void Promotion(BoardModel* Sender, Square oldSq, Square newSq, char& NewPiece);
    virtual void StaleMate(BoardModel* Sender, Square oldSq, Square newSq);
    virtual void ThreefoldPosition(BoardModel* Sender);
    // Whether a derived board hears the end-of-game handlers above for
    // itself; Move then makes the tests behind them even with no On... event
    // set, which a board nobody listens to (reading a file) leaves out.
    virtual bool HearsEndEvents() const { return false; }

    // --- Game record --------------------------------------------------------
    MoveInfo History[HistorySize];
    int FirstMove = 1;
    bool FirstWhiteToMove = true;
    // Half-moves since a capture or pawn move before the record's start (a
    // FEN's fifth field); the board counts on from it over the record.
    int FirstHalfMoveClock = 0;
    int LastMove = 1;
    bool LastWhiteToMove = true;

    bool GotoMove(int n, bool white);
    // The position before move n of the given side, counted in half-moves:
    // one apart along the record, so positions compare and step by it.
    static int HalfMoveIndex(int n, bool white) { return 2 * n + (white ? 0 : 1); }
    // True while the board shows a position of the record before its end:
    // the user is stepping through the game, and no computer side plays.
    bool ShowsEarlierPosition() const;
    // Makes the position shown the end of the record, so that a computer side
    // to move plays on from it.
    void CutRecordHere();
    // True at the position after Black's 255th move, from which the record
    // has no room for another move.
    bool RecordIsFull() const;
    bool MoveBackward();
    bool MoveForward();
    bool SetUpPosition(const MoveInfo& info, int n, bool white);
    MoveInfo GetMove(int n, bool white) const;
    std::vector<std::string> GetMoveList() const;
    // A move as the list writes it: "E2-E4", "??" for a square off the board.
    static std::string MoveText(Square from, Square to);

    // --- Engine -------------------------------------------------------------
    // Lets the engine search for the side to move when it has a legal move.
    void MoveNow();
    // What a wake-up does: starts the engine when the computer is to move,
    // nothing searches and the end of the record is shown.
    void WakeComputer();
    // Stops a running search and returns once the engine is idle (StopSearch),
    // then asks for a wake-up (RequestWake), so that the computer starts
    // again if the operation that cancelled leaves it to move. Without an
    // engine it does nothing. MoveNow stops through StopSearch alone: asking
    // for a wake-up there would loop at a mate.
    void CancelThinking();

protected:
    // Engine hooks, filled in by the board that owns an engine thread.
    virtual void StopSearch() {}        // stop and wait until idle
    virtual void ThinkingRequested() {} // Thinking has just become true
    virtual void RequestWake() {}       // run WakeComputer soon, from the event loop
    virtual void ApplyThinkingPriority() {}

    void NotifySquareChanged(Square sq);
    void NotifyPositionChanged(const char* previous);

    // The engine thread and the hand-off write Thinking directly.
    std::atomic<bool> m_thinking{false};
    std::atomic<int> m_searchDepth{3};
    char m_posBuf[PosBufSize];
    std::atomic<bool> m_whiteToMove{true};
    std::atomic<Square> m_enPassant{None};
    std::atomic<CanStillCastle> m_castlingAllowed{AllCastleRights};

private:
    // History covers move numbers 0 to 255; the position after Black's 255th
    // move has this index and is kept in m_finalSlot, beside the array.
    static constexpr int FinalIndex = HistorySize;
    // -1 when (n, white) has no slot
    static int SlotIndex(int n, bool white) {
        const int index = HalfMoveIndex(n, white);
        return n < 0 || index > FinalIndex ? -1 : index;
    }
    MoveInfo* Slot(int index);               // nullptr when the index has none
    const MoveInfo* Slot(int index) const;
    bool InRecord(int n, bool white) const;
    bool ReachedSlotFits() const;
    // A hash of what the repetition test compares of a slot (its PosStr up
    // to the last square), kept for every slot as WriteSlot fills it (the
    // board alone writes its record; History is there to be read): the
    // test then looks closer only at slots with the same hash as the
    // current one, and decides on their whole placements, as before.
    static std::uint32_t PlacementKey(const char* posStr);
    // MoveIsLegal for squares on the board, without its refusals while the
    // engine thinks, after a repetition or with the record full.
    bool MovePassesRules(Square from, Square to) const;
    bool RulesAllow(Square from, Square to) const;
    bool AnyMovePassesRules() const;
    bool KingAttackedAfter(Square from, Square to, bool whiteKing) const;
    void RefreshPosition();
    void WriteSlot(int index);

    // True while Move raises its events up to the recording of the position
    // reached: the end slot then holds the move being made rather than a
    // position nobody has moved from yet.
    bool m_endSlotHoldsMove = false;
    // Move's events may run nested event loops (sounds, questions); a
    // message that arrives there must not start the engine on a half-made
    // move. Move wakes the engine itself at its end.
    int m_movesUnderWay = 0;
    MoveInfo m_finalSlot;
    std::uint32_t m_slotKeys[FinalIndex + 1];
    // The last move the rules allowed, with all they looked at: Move asks
    // again about the move its caller (the SAN reader, the drag input) has
    // just asked about, and the rules answer alike for the same squares,
    // side to move and rights.
    struct AllowedMove {
        char Squares[64];
        Square From = None, To = None, EnPassant = None;
        CanStillCastle Castling = 0;
        bool White = true;
    };
    mutable AllowedMove m_allowed;
    std::string m_position;
    int m_currentMove = 1;
    bool m_computerPlaysWhite = false;
    bool m_computerPlaysBlack = false;
    bool m_computerHeld = false;
    TThreadPriority m_thinkingPriority = tpLower;
    std::vector<BoardObserver*> m_observers;
};

} // namespace skaki
