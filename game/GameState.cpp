/*
 * Judges the position a board shows and puts the verdict into a Greek sentence. StateOf tries its
 * tests in a fixed order and the first that holds gives the reason and the result: no legal move,
 * threefold repetition, an end told from outside, too little material, fifty moves. If none holds,
 * the end stays None and the game goes on. GameStateText works from the finished GameState alone
 * and needs no board.
 */
#include "game/GameState.h"

#include "rules/BoardModel.h"
#include "rules/FenPosition.h"

#include <cstring>
#include <memory>

namespace skaki {

namespace {

bool SideToMoveInCheck(const BoardModel& board) {
    const char king = board.WhiteToMove() ? 'K' : 'k';
    // Squares run from 1 to 64 in the buffer, so the search starts at index 1 and the distance
    // from the buffer's start is the Square itself. A board without that king counts as not in
    // check.
    const void* found = std::memchr(board.PosBuf() + 1, king, 64);
    if (!found) return false;
    const auto sq = static_cast<Square>(static_cast<const char*>(found) - board.PosBuf());
    // The king's square is given as both start and goal, so the question is about the position as
    // it stands.
    return board.WhiteToMove() ? board.WhiteInCheckAfter(sq, sq) : board.BlackInCheckAfter(sq, sq);
}

// Whether the side to move has a move by the rules alone: a board of the
// position by itself, so that neither a thinking engine nor a full record
// reads as the end of the game.
bool HasLegalMove(const BoardModel& board) {
    MoveInfo info;
    std::memcpy(info.PosStr, board.PosBuf(), PosBufSize);
    info.Castling = board.CastlingAllowed();
    info.EnPassant = board.EnPassant();
    const auto fresh = std::make_unique<BoardModel>();
    // A position that SetUpPosition refuses counts as having a move, so StateOf does not call it
    // mate or stalemate.
    return !fresh->SetUpPosition(info, 1, board.WhiteToMove()) || fresh->LegalMoveAvailable();
}

enum class Material { Enough, BareKings, TooFew };

// Too few pieces for either side ever to mate: a lone minor piece beside
// the kings, or bishops only, all on squares of one colour.
Material MaterialOf(const char* pos) {
    int minors = 0, knights = 0, bishopColours = 0;
    for (int q = 1; q <= 64; ++q) {
        switch (pos[q]) {
        case ' ':
        case 'K':
        case 'k':
            break;
        case 'N':
        case 'n':
            ++minors;
            ++knights;
            break;
        case 'B':
        case 'b':
            ++minors;
            // One bit for each square colour a bishop stands on; 3 means both. Two bishops on one
            // colour leave a single bit set and give TooFew below, while one on each colour gives
            // Enough.
            bishopColours |= 1 << BoardModel::ColorOfSquare(static_cast<Square>(q));
            break;
        default:
            // A pawn, rook or queen settles the matter at once, whatever else stands on the board.
            return Material::Enough;
        }
    }
    if (minors == 0) return Material::BareKings;
    if (minors == 1) return Material::TooFew;
    if (knights == 0 && bishopColours != 3) return Material::TooFew;
    return Material::Enough;
}

constexpr int FiftyMovesInHalfMoves = 100;

// Any text but "1-0" reads as a win for Black, so a draw must be sorted out before the call.
std::string Winner(const std::string& result) {
    return result == "1-0" ? "κερδίζουν τα άσπρα" : "κερδίζουν τα μαύρα";
}

std::string WinnerFirst(const std::string& result) {
    return result == "1-0" ? "Κερδίζουν τα άσπρα" : "Κερδίζουν τα μαύρα";
}

} // namespace

GameState StateOf(const BoardModel& board, const GameEnd& ended) {
    using R = GameEnd::Reason;
    GameState state;
    state.whiteToMove = board.WhiteToMove();
    state.check = SideToMoveInCheck(board);
    const auto over = [&](R reason, std::string result) {
        state.end = reason;
        state.result = std::move(result);
        return state;
    };
    // Tested before the draws, so a mate given on the hundredth half-move is a mate and not a
    // fifty-move draw.
    if (!HasLegalMove(board)) {
        // The side to move is the one mated: with White to move, Black has won.
        if (state.check) return over(R::Mate, state.whiteToMove ? "0-1" : "1-0");
        return over(R::StaleMate, "1/2-1/2");
    }
    if (board.CheckForThreefoldPosition()) return over(R::Threefold, "1/2-1/2");
    // A fallen flag or a recorded result belongs to the last position; when the user steps back,
    // the earlier one is judged by itself.
    const bool atEnd = !board.ShowsEarlierPosition();
    if (atEnd && (ended.reason == R::Time || ended.reason == R::Recorded))
        return over(ended.reason, ended.result);
    switch (MaterialOf(board.PosBuf())) {
    case Material::BareKings:
        return over(R::BareKings, "1/2-1/2");
    case Material::TooFew:
        return over(R::InsufficientMaterial, "1/2-1/2");
    case Material::Enough:
        break;
    }
    if (FenPosition::Of(board).HalfMoveClock >= FiftyMovesInHalfMoves)
        return over(R::FiftyMoves, "1/2-1/2");
    return state;
}

std::string GameStateText(const GameState& state) {
    using R = GameEnd::Reason;
    const std::string draw = "ισοπαλία (1/2-1/2)";
    const std::string result = " (" + state.result + ")";
    switch (state.end) {
    case R::None:
        // The one case that leaves the switch: the game goes on, and the side to move is named
        // below.
        break;
    case R::Mate:
        return "Ματ! " + WinnerFirst(state.result) + result;
    case R::StaleMate:
        return "Πατ! Ισοπαλία (1/2-1/2)";
    case R::Threefold:
        return "Τριπλή επανάληψη της θέσης: " + draw;
    case R::BareKings:
        return "Έμειναν μόνο οι δύο βασιλιάδες: " + draw;
    case R::InsufficientMaterial:
        return "Δεν μένουν αρκετά κομμάτια για ματ: " + draw;
    case R::FiftyMoves:
        return "Κανόνας των 50 κινήσεων: " + draw;
    case R::Time:
        if (state.result == "1-0")
            return "Ο χρόνος των μαύρων τελείωσε: κερδίζουν τα άσπρα" + result;
        if (state.result == "0-1")
            return "Ο χρόνος των άσπρων τελείωσε: κερδίζουν τα μαύρα" + result;
        // A result that names no winner is told as a draw.
        return "Ο χρόνος τελείωσε: " + draw;
    case R::Recorded:
        if (state.result == "1-0" || state.result == "0-1")
            return "Το παιχνίδι έληξε: " + Winner(state.result) + result;
        return "Το παιχνίδι έληξε: " + draw;
    }
    const std::string side = state.whiteToMove ? "Παίζουν τα άσπρα" : "Παίζουν τα μαύρα";
    return state.check ? "Σαχ! " + side : side;
}

} // namespace skaki
