#include "rules/BoardModel.h"

#include <cctype>
#include <optional>

namespace skaki {

namespace {

// The castling rights that a piece leaving or reaching a square takes away.
CanStillCastle RightsLostAt(Square sq) {
    switch (sq) {
    case A1:
        return WhiteQueenSide;
    case H1:
        return WhiteKingSide;
    case E1:
        return WhiteKingSide | WhiteQueenSide;
    case A8:
        return BlackQueenSide;
    case H8:
        return BlackKingSide;
    case E8:
        return BlackKingSide | BlackQueenSide;
    default:
        return 0;
    }
}

} // namespace

void BoardModel::DoPromotion(Square sq) {
    if (sq < 1 || sq > 64) return;
    const auto letter = static_cast<unsigned char>(PromotionPiece);
    char piece = PromotionPiece;
    if (YPos(sq) == 8) piece = static_cast<char>(std::toupper(letter));
    if (YPos(sq) == 1) piece = static_cast<char>(std::tolower(letter));
    m_posBuf[sq] = piece;
    RefreshPosition();
    NotifySquareChanged(sq);
}

bool BoardModel::Move(Square from, Square to) {
    if (!MoveIsLegal(from, to)) return false;
    struct UnderWay {
        int& count;
        explicit UnderWay(int& c) : count(c) { ++count; }
        ~UnderWay() { --count; }
    };
    std::optional<UnderWay> underWay(std::in_place, m_movesUnderWay);

    // MoveIsLegal has made sure that this slot and the next one exist.
    const int played = SlotIndex(m_currentMove, WhiteToMove());
    WriteSlot(played);
    History[played].OldSq = from;
    History[played].NewSq = to;
    LastMove = m_currentMove;
    LastWhiteToMove = WhiteToMove();
    m_endSlotHoldsMove = true;

    if (!WhiteToMove()) ++m_currentMove;
    m_whiteToMove = !WhiteToMove();

    const char captured = m_posBuf[to];
    const char piece = m_posBuf[from];
    m_posBuf[to] = piece;
    m_posBuf[from] = ' ';
    RefreshPosition();
    NotifySquareChanged(from);
    NotifySquareChanged(to);

    LegalMove(this, from, to);
    if (captured != ' ') Capture(this, from, to, captured);

    if ((piece == 'P' || piece == 'p') && (YPos(to) == 8 || YPos(to) == 1)) {
        if (OnPromotion) OnPromotion(this, from, to, PromotionPiece);
        DoPromotion(to);
    }

    const Square oldEnPassant = EnPassant();
    if (to == oldEnPassant) {
        Square taken = None;
        if (YPos(to) == 6 && piece == 'P') taken = MouseToSquare(XPos(to), 5);
        if (YPos(to) == 3 && piece == 'p') taken = MouseToSquare(XPos(to), 4);
        if (taken != None) {
            Capture(this, from, to, m_posBuf[taken]);
            m_posBuf[taken] = ' ';
            NotifySquareChanged(taken);
        }
    }

    if ((piece == 'P' && YPos(from) == 2 && YPos(to) == 4) ||
        (piece == 'p' && YPos(from) == 7 && YPos(to) == 5))
        m_enPassant = static_cast<Square>((from + to) / 2);
    else
        m_enPassant = None;

    auto castleRook = [&](Square corner, Square beside, char rook) {
        m_posBuf[beside] = rook;
        m_posBuf[corner] = ' ';
        NotifySquareChanged(corner);
        NotifySquareChanged(beside);
        Castle(this, from, to);
    };
    if (piece == 'K' && from == E1) {
        if (to == G1) castleRook(H1, F1, 'R');
        if (to == C1) castleRook(A1, D1, 'R');
    }
    if (piece == 'k' && from == E8) {
        if (to == G8) castleRook(H8, F8, 'r');
        if (to == C8) castleRook(A8, D8, 'r');
    }

    m_castlingAllowed = CastlingAllowed() & ~(RightsLostAt(from) | RightsLostAt(to));

    // Repetition and the record's capacity are not the rules' business here:
    // only a real absence of moves ends the game as mate or stalemate. The
    // search for a move, the dearest test of all, is made only for an event
    // that may hear of it, and before any handler can change the position;
    // a board that nobody listens to (reading a file) makes none of them.
    const bool hears = HearsEndEvents();
    if (hears || OnCheck || OnMate || OnStaleMate) {
        const bool inCheck = WhiteToMove() ? WhiteInCheckAfter(to, to) : BlackInCheckAfter(to, to);
        const bool needed = hears || (inCheck ? (OnCheck || OnMate) : bool(OnStaleMate));
        const bool canMove = !needed || AnyMovePassesRules();
        if (inCheck) {
            Check(this, from, to);
            if (!canMove) Mate(this, from, to);
        } else if (!canMove) {
            StaleMate(this, from, to);
        }
    }

    if (hears || OnOnlyTwoKingsLeft) {
        bool bareKings = true;
        for (int k = 1; k <= 64 && bareKings; ++k)
            bareKings = m_posBuf[k] == ' ' || m_posBuf[k] == 'K' || m_posBuf[k] == 'k';
        if (bareKings) OnlyTwoKingsLeft(this);
    }

    const int reached = SlotIndex(m_currentMove, WhiteToMove());
    if (reached >= 0) {
        WriteSlot(reached);
        LastMove = m_currentMove;
        LastWhiteToMove = WhiteToMove();
    }
    m_endSlotHoldsMove = false;
    RefreshPosition();

    if ((hears || OnThreefoldPosition) && CheckForThreefoldPosition()) ThreefoldPosition(this);

    underWay.reset();
    if (!Thinking() && !ComputerHeld() && (WhiteToMove() ? ComputerPlaysWhite() : ComputerPlaysBlack()))
        MoveNow();
    return true;
}

} // namespace skaki
