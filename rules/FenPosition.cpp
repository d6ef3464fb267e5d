/*
 * Turns FEN text into a position and back, and carries positions to and from a board. Read splits
 * the text into fields, checks them in order and hands over a result only when the whole position
 * also passes CheckPosition; SetUp can then start a board's record from it. In the other
 * direction, Of takes a board's current position and works out the half-move clock from the game
 * record, and Text writes the six fields. Positions use the board's buffer layout, a sentinel and
 * then 64 squares, so they are copied without conversion.
 */
#include "rules/FenPosition.h"

#include "rules/BoardModel.h"
#include "rules/PositionCheck.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace skaki {

namespace {

// A start clock beyond any game, kept small enough that counting the
// record's half-moves on from it cannot overflow.
constexpr int LargestHalfMoveClock = 1 << 20;

constexpr const char* PieceLetters = "pnbrqkPNBRQK";

// Runs of blanks count as one separator, so no field is ever empty. The views point into the
// caller's text and are valid only as long as it is.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() &&
               (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' &&
               text[i] != '\n')
            ++i;
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

// Returns false in every case, so a caller can report the fault and leave in one statement. A null
// error pointer means the reason is not wanted.
bool Fail(FenError* error, FenFault what, PositionFault position = PositionFault::None) {
    if (error) *error = FenError{what, position};
    return false;
}

// The whole field must be used up, so "12x" fails, as do a negative number and one too large for
// an int.
bool ReadNumber(std::string_view field, int& value) {
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    return ec == std::errc() && ptr == end && value >= 0;
}

// Here file is the next square to fill, and 9 means the rank is full. For "4P3" it goes from 1 to
// 5, then 6, then 9. Digits only skip squares, so the caller must have filled them with blanks
// beforehand.
bool ReadPlacement(std::string_view field, char* squares) {
    int rank = 8, file = 1;
    for (const char c : field) {
        if (c == '/') {
            if (file != 9 || rank == 1) return false;
            --rank;
            file = 1;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 9) return false;
        } else if (c != '\0' && std::strchr(PieceLetters, c)) {
            if (file > 8) return false;
            squares[BoardModel::MouseToSquare(file, rank)] = c;
            ++file;
        } else {
            return false;
        }
    }
    return rank == 1 && file == 9;
}

// The rights whose king and rook still stand at home.
CanStillCastle UsableRights(const char* sq, CanStillCastle rights) {
    CanStillCastle usable = 0;
    if (sq[E1] == 'K' && sq[H1] == 'R') usable |= rights & WhiteKingSide;
    if (sq[E1] == 'K' && sq[A1] == 'R') usable |= rights & WhiteQueenSide;
    if (sq[E8] == 'k' && sq[H8] == 'r') usable |= rights & BlackKingSide;
    if (sq[E8] == 'k' && sq[A8] == 'r') usable |= rights & BlackQueenSide;
    return usable;
}

} // namespace

FenPosition FenPosition::Initial() {
    return FenPosition();
}

// From one to six fields are accepted. Without a castling or en passant field there are no rights
// and no square. On failure out is left untouched.
bool FenPosition::Read(std::string_view text, FenPosition& out, FenError* error) {
    const auto fields = Fields(text);
    if (fields.empty() || fields.size() > 6) return Fail(error, FenFault::FieldCount);

    FenPosition fen;
    // A fresh slot holds the initial position, whose pieces would show through wherever the
    // placement skips squares. The sentinel at index 0 stays.
    std::memset(fen.Info.PosStr + 1, ' ', 64);
    if (!ReadPlacement(fields[0], fen.Info.PosStr)) return Fail(error, FenFault::Placement);
    const char* sq = fen.Info.PosStr;

    if (fields.size() > 1) {
        if (fields[1] != "w" && fields[1] != "b") return Fail(error, FenFault::SideToMove);
        fen.WhiteToMove = fields[1] == "w";
    }

    fen.Info.Castling = 0;
    if (fields.size() > 2 && fields[2] != "-") {
        for (const char c : fields[2]) {
            CanStillCastle right = 0;
            switch (c) {
            case 'K':
                right = WhiteKingSide;
                break;
            case 'Q':
                right = WhiteQueenSide;
                break;
            case 'k':
                right = BlackKingSide;
                break;
            case 'q':
                right = BlackQueenSide;
                break;
            default:
                return Fail(error, FenFault::Castling);
            }
            fen.Info.Castling |= right;
        }
        // A right without its king or rook at home is dropped quietly, while an unknown letter
        // fails the whole text.
        fen.Info.Castling = UsableRights(sq, fen.Info.Castling);
    }

    fen.Info.EnPassant = None;
    if (fields.size() > 3 && fields[3] != "-") {
        const std::string_view ep = fields[3];
        const int rank = fen.WhiteToMove ? 6 : 3;
        if (ep.size() != 2 || ep[0] < 'a' || ep[0] > 'h' || ep[1] != '0' + rank)
            return Fail(error, FenFault::EnPassant);
        const int file = ep[0] - 'a' + 1;
        const int dir = fen.WhiteToMove ? -1 : 1; // towards the pawn that passed
        const char pawn = fen.WhiteToMove ? 'p' : 'P';
        // With White to move and "e6", this asks for a black pawn on e5 and for e6 and e7 to be
        // empty, as they are after e7-e5. A well-formed square that does not fit is ignored, not
        // refused.
        if (sq[BoardModel::MouseToSquare(file, rank + dir)] == pawn &&
            sq[BoardModel::MouseToSquare(file, rank)] == ' ' &&
            sq[BoardModel::MouseToSquare(file, rank - dir)] == ' ')
            fen.Info.EnPassant = BoardModel::MouseToSquare(file, rank);
    }

    if (fields.size() > 4 && !ReadNumber(fields[4], fen.HalfMoveClock))
        return Fail(error, FenFault::HalfMoveClock);
    if (fields.size() > 5) {
        if (!ReadNumber(fields[5], fen.MoveNumber)) return Fail(error, FenFault::MoveNumber);
        if (fen.MoveNumber == 0) fen.MoveNumber = 1;
    }
    // The engine relies on a position a real game can reach.
    if (const PositionFault fault =
            CheckPosition(std::string_view(fen.Info.PosStr + 1, 64), fen.WhiteToMove);
        fault != PositionFault::None)
        return Fail(error, FenFault::Position, fault);
    out = fen;
    return true;
}

std::string FenPosition::Text() const {
    std::string text;
    for (int rank = 8; rank >= 1; --rank) {
        int blanks = 0;
        for (int file = 1; file <= 8; ++file) {
            const char c = Info.PosStr[BoardModel::MouseToSquare(file, rank)];
            if (c == ' ') {
                ++blanks;
                continue;
            }
            // The count of blanks is written before the piece that ends the run, and again after
            // the last file, so a lone white pawn on file E gives "4P3".
            if (blanks) text += static_cast<char>('0' + blanks);
            blanks = 0;
            text += c;
        }
        if (blanks) text += static_cast<char>('0' + blanks);
        if (rank > 1) text += '/';
    }
    text += WhiteToMove ? " w " : " b ";
    const CanStillCastle c = Info.Castling;
    if (c & WhiteKingSide) text += 'K';
    if (c & WhiteQueenSide) text += 'Q';
    if (c & BlackKingSide) text += 'k';
    if (c & BlackQueenSide) text += 'q';
    if (!(c & AllCastleRights)) text += '-';
    text += ' ';
    if (Info.EnPassant == None) {
        text += '-';
    } else {
        text += static_cast<char>('a' + BoardModel::XPos(Info.EnPassant) - 1);
        text += static_cast<char>('0' + BoardModel::YPos(Info.EnPassant));
    }
    text += ' ' + std::to_string(HalfMoveClock) + ' ' + std::to_string(MoveNumber);
    return text;
}

FenPosition FenPosition::Of(const BoardModel& board) {
    FenPosition fen;
    std::memcpy(fen.Info.PosStr, board.PosBuf(), PosBufSize);
    // Rights that a placement set by hand has left without their king or
    // rook are not written: other programs refuse such a FEN.
    fen.Info.Castling = UsableRights(fen.Info.PosStr, board.CastlingAllowed());
    fen.Info.EnPassant = board.EnPassant();
    fen.WhiteToMove = board.WhiteToMove();
    fen.MoveNumber = board.CurrentMove();
    // The board keeps no clock of its own: count back over the record to the
    // last pawn move or capture.
    int n = board.CurrentMove();
    bool white = board.WhiteToMove();
    // Each pass steps back one turn: from White's turn 5 to Black's turn 4, or from Black's turn 5
    // to White's turn 5.
    for (;;) {
        if (white) --n;
        white = !white;
        const MoveInfo slot = board.GetMove(n, white);
        // Before the record's start GetMove returns a fresh slot without move squares, and that is
        // what ends the walk when no pawn move or capture does.
        if (slot.OldSq < 1 || slot.OldSq > 64 || slot.NewSq < 1 || slot.NewSq > 64) {
            // Back at the record's start: the clock it started with counts too.
            fen.HalfMoveClock += board.FirstHalfMoveClock;
            break;
        }
        // The slot holds the position before its move, so the moving piece is still on OldSq and a
        // captured one on NewSq. An en passant capture finds NewSq empty but is caught as a pawn
        // move.
        const char piece = slot.PosStr[slot.OldSq];
        if (piece == 'P' || piece == 'p' || slot.PosStr[slot.NewSq] != ' ') break;
        ++fen.HalfMoveClock;
    }
    return fen;
}

// The half-move clock is not compared, so SetUp has to hand it over for the initial position too.
bool FenPosition::IsInitial() const {
    return WhiteToMove && MoveNumber == 1 && Info.Castling == AllCastleRights &&
           Info.EnPassant == None && std::memcmp(Info.PosStr + 1, InitialPosition, 64) == 0;
}

bool FenPosition::SetUp(BoardModel& board) const {
    if (IsInitial()) {
        board.NewGame();
        board.FirstHalfMoveClock = std::min(HalfMoveClock, LargestHalfMoveClock);
        return true;
    }
    // A move number above 200 passes Read but is refused here. The clock must be set after this
    // call, which resets it to 0.
    if (!board.SetUpPosition(Info, MoveNumber, WhiteToMove)) return false;
    board.FirstHalfMoveClock = std::min(HalfMoveClock, LargestHalfMoveClock);
    return true;
}

} // namespace skaki
