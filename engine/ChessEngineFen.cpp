// Setting up the working position: the board's letters, FEN in and out,
// and moves as coordinate text.

#include "engine/ChessEngine.h"

#include <cstring>
#include <sstream>
#include <vector>

namespace skaki {

namespace {

// The order matches the piece numbers from Pawn (0) to King, so a piece indexes its letter and, in
// FindMove, a letter's offset is its piece.
constexpr const char* PieceLetters = "pnbrqk";

int PieceOfLetter(char c) {
    switch (c) {
    case 'P':
    case 'p':
        return ChessEngine::Pawn;
    case 'N':
    case 'n':
        return ChessEngine::Knight;
    case 'B':
    case 'b':
        return ChessEngine::Bishop;
    case 'R':
    case 'r':
        return ChessEngine::Rook;
    case 'Q':
    case 'q':
        return ChessEngine::Queen;
    case 'K':
    case 'k':
        return ChessEngine::King;
    default:
        return ChessEngine::Empty;
    }
}

// Gives -1 for any text that is not one file letter a to h and one rank digit.
int ParseSquare(std::string_view text) {
    if (text.size() != 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8')
        return -1;
    // Square 0 is a8 and 63 is h1, so "e4" gives 8 * 4 + 4 = 36.
    return 8 * ('8' - text[1]) + (text[0] - 'a');
}

} // namespace

// Off-board squares become "-", which Fen relies on when EpSquare is -1.
std::string ChessEngine::SquareName(int square) {
    if (square < 0 || square > 63) return "-";
    return {char('a' + square % 8), char('8' - square / 8)};
}

// Castling appears as the king's own step, such as "e1g1"; a promotion adds a lower-case letter
// for either colour, such as "e7e8q".
std::string ChessEngine::MoveText(std::uint32_t move) {
    std::string text = SquareName(MoveFrom(move)) + SquareName(MoveTo(move));
    if (MoveFlags(move) & MovePromote) {
        int p = MovePromotion(move);
        if (p >= Knight && p <= Queen) text += PieceLetters[p];
    }
    return text;
}

// Takes 64 letters from a8 to h1, with any non-piece letter meaning an empty square. The two
// square arrays must be filled first: the checks on castling and en passant read them, and so do
// the rebuilds at the end.
void ChessEngine::LoadPosition(const char* squares, bool whiteToMove, unsigned castleRights,
                               int epSquare) {
    for (int s = 0; s < 64; ++s) {
        char c = squares[s];
        int piece = PieceOfLetter(c);
        SquarePiece[s] = piece;
        SquareColour[s] = piece == Empty ? Empty : (c >= 'A' && c <= 'Z') ? White : Black;
    }
    SideToMove = whiteToMove ? White : Black;
    OtherSide = SideToMove ^ 1;
    auto holds = [this](int s, int colour, int piece) {
        return SquareColour[s] == colour && SquarePiece[s] == piece;
    };
    // A right survives only with king and rook on their home squares. The generator lists a
    // castling move for each right without looking at the board, and making it puts down a rook
    // without checking that one stood in the corner.
    CastleRights = 0;
    if ((castleRights & 1) && holds(60, White, King) && holds(63, White, Rook)) CastleRights |= 1;
    if ((castleRights & 2) && holds(60, White, King) && holds(56, White, Rook)) CastleRights |= 2;
    if ((castleRights & 4) && holds(4, Black, King) && holds(7, Black, Rook)) CastleRights |= 4;
    if ((castleRights & 8) && holds(4, Black, King) && holds(0, Black, Rook)) CastleRights |= 8;
    // Only the square behind a pawn that has just double-stepped counts;
    // taking en passant elsewhere would remove some other piece.
    EpSquare = -1;
    // Squares 16 to 23 are rank 6 and 40 to 47 rank 3. For e6 (20) with White to move, the black
    // pawn must stand on e5 (28). A square that fails is dropped without an error.
    if (whiteToMove && epSquare >= 16 && epSquare <= 23) {
        if (SquareColour[epSquare] == Empty && holds(epSquare + 8, Black, Pawn))
            EpSquare = epSquare;
    } else if (!whiteToMove && epSquare >= 40 && epSquare <= 47) {
        if (SquareColour[epSquare] == Empty && holds(epSquare - 8, White, Pawn))
            EpSquare = epSquare;
    }
    Ply = 0;
    PlyStart[0] = 0;
    PlyEnd[0] = 0;
    // -1 means not yet worked out, so Refused takes the full exposure test until NoteCheck has
    // run.
    CheckKnown[0] = -1;
    RebuildBits();
    RecountTables();
}

// Everything is parsed into locals and LoadPosition comes last, so a refused FEN leaves the
// current position as it was. The error pointer may be null.
bool ChessEngine::SetFen(std::string_view fen, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::vector<std::string> fields;
    {
        std::istringstream in{std::string(fen)};
        for (std::string field; in >> field;)
            fields.push_back(field);
    }
    if (fields.size() < 2 || fields.size() > 6)
        return fail("FEN needs 2 to 6 fields, found " + std::to_string(fields.size()));
    char squares[64];
    // s is the next square to fill and rank counts rows from the top, so 8 * (rank + 1) is where
    // the current row ends.
    int s = 0, rank = 0;
    for (char c : fields[0]) {
        if (c == '/') {
            if (s != 8 * (rank + 1))
                return fail("FEN rank " + std::to_string(8 - rank) + " does not hold 8 squares");
            ++rank;
            if (rank > 7) return fail("FEN placement has more than 8 ranks");
        } else if (c >= '1' && c <= '8') {
            for (int k = 0; k < c - '0'; ++k) {
                // Tested for each square, not once per digit, so s never runs past the row or the
                // array.
                if (s >= 8 * (rank + 1))
                    return fail("FEN rank " + std::to_string(8 - rank) + " holds too many squares");
                squares[s++] = ' ';
            }
        } else if (std::strchr("PNBRQKpnbrqk", c) && c != '\0') {
            if (s >= 8 * (rank + 1))
                return fail("FEN rank " + std::to_string(8 - rank) + " holds too many squares");
            squares[s++] = c;
        } else {
            return fail(std::string("FEN placement has an unknown character '") + c + "'");
        }
    }
    // No slash follows the last row, so a short one is caught only here, as are missing ranks.
    if (rank != 7 || s != 64) return fail("FEN placement does not describe 8 ranks of 8 squares");
    bool whiteToMove;
    if (fields[1] == "w")
        whiteToMove = true;
    else if (fields[1] == "b")
        whiteToMove = false;
    else
        return fail("FEN side to move must be 'w' or 'b', not '" + fields[1] + "'");
    unsigned castle = 0;
    if (fields.size() > 2 && fields[2] != "-") {
        for (char c : fields[2]) {
            const char* at = std::strchr("KQkq", c);
            if (!at || c == '\0')
                return fail("FEN castling field '" + fields[2] + "' is not made of KQkq");
            // The letter's place gives the bit LoadPosition expects: 'k' is at index 2, hence 4.
            unsigned bit = 1u << (at - "KQkq");
            if (castle & bit)
                return fail("FEN castling field '" + fields[2] + "' repeats a letter");
            castle |= bit;
        }
    }
    int ep = -1;
    if (fields.size() > 3 && fields[3] != "-") {
        ep = ParseSquare(fields[3]);
        // Either rank passes whoever is to move; LoadPosition then ignores a square of the wrong
        // side.
        if (ep < 0 || (fields[3][1] != '3' && fields[3][1] != '6'))
            return fail("FEN en-passant field '" + fields[3] + "' is not a square on rank 3 or 6");
    }
    // The counters are checked for digits but not kept; Fen writes "0 1" in their place.
    for (size_t i = 4; i < fields.size(); ++i)
        for (char c : fields[i])
            if (c < '0' || c > '9')
                return fail("FEN move counter '" + fields[i] + "' is not a number");
    LoadPosition(squares, whiteToMove, castle, ep);
    return true;
}

std::string ChessEngine::Fen() const {
    std::string fen;
    for (int row = 0; row < 8; ++row) {
        int gap = 0;
        for (int file = 0; file < 8; ++file) {
            int s = 8 * row + file;
            if (SquareColour[s] == Empty) {
                ++gap;
                continue;
            }
            // A run of empty squares is written before the piece that ends it, or after the row: a
            // lone white pawn on the e-file gives "4P3".
            if (gap) fen += char('0' + gap), gap = 0;
            char c = PieceLetters[SquarePiece[s]];
            fen += SquareColour[s] == White ? char(c - 'a' + 'A') : c;
        }
        if (gap) fen += char('0' + gap);
        if (row < 7) fen += '/';
    }
    fen += SideToMove == White ? " w " : " b ";
    std::string castle;
    if (CastleRights & 1) castle += 'K';
    if (CastleRights & 2) castle += 'Q';
    if (CastleRights & 4) castle += 'k';
    if (CastleRights & 8) castle += 'q';
    fen += castle.empty() ? "-" : castle;
    fen += ' ';
    fen += SquareName(EpSquare);
    fen += " 0 1";
    return fen;
}

// Returns 0 for malformed, unlisted or illegal text. It regenerates the current ply's list,
// replacing what was there.
std::uint32_t ChessEngine::FindMove(std::string_view text) {
    if (text.size() != 4 && text.size() != 5) return 0;
    const int from = ParseSquare(text.substr(0, 2)), to = ParseSquare(text.substr(2, 2));
    if (from < 0 || to < 0) return 0;
    int promotion = 0;
    if (text.size() == 5) {
        const char* at = std::strchr(PieceLetters, text[4]);
        // Offset 0 is the pawn, which like the king is no promotion piece.
        if (!at || text[4] == '\0' || at == PieceLetters || text[4] == 'k') return 0;
        promotion = int(at - PieceLetters);
    }
    GenerateMoves();
    for (int i = 0; i < MovesAtPly(); ++i) {
        std::uint32_t m = MoveAtPly(i);
        // Promotion entries carry a piece, so "e7e8" without its letter matches none of them.
        if (MoveFrom(m) != from || MoveTo(m) != to || MovePromotion(m) != promotion) continue;
        // Generated moves may leave the king in check; making the move and taking it back settles
        // that.
        if (!DoMove(m)) return 0;
        UndoMove();
        return m;
    }
    return 0;
}

bool ChessEngine::PlayMove(std::uint32_t move) {
    if (!DoMove(move)) return false;
    // The move becomes part of the root position: forget its undo record.
    Ply = 0;
    PlyStart[0] = 0;
    PlyEnd[0] = 0;
    // Place reset the entry of the ply it moved to, so entry 0 still describes the position before
    // the move, and its pins and evasions would be wrong now.
    CheckKnown[0] = -1;
    return true;
}

std::uint64_t ChessEngine::Perft(int depth) {
    if (depth < 0) return 0;
    // DoMove refuses at Ply MaxPly - 1, so a deeper request would count nothing; it is answered
    // for the greatest depth that fits.
    if (depth > MaxPly - 1 - Ply) depth = MaxPly - 1 - Ply;
    return PerftAt(depth);
}

std::uint64_t ChessEngine::PerftAt(int depth) {
    if (depth == 0) return 1;
    // Lets Refused use the check and pin data instead of a full test per move; Place clears it for
    // each new ply.
    NoteCheck();
    GenerateMoves();
    // The last level only needs the number of legal moves, so most are tested without being made.
    if (depth == 1) return CountLegalMoves();
    std::uint64_t nodes = 0;
    // Deeper plies write their moves from PlyEnd[Ply] onwards, so this range stays intact during
    // the recursion.
    for (int i = PlyStart[Ply]; i < PlyEnd[Ply]; ++i) {
        if (!DoMove(MoveStack.Move[i])) continue;
        nodes += PerftAt(depth - 1);
        UndoMove();
    }
    return nodes;
}

} // namespace skaki
