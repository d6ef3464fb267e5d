#pragma once
// Why a PGN text could not be read, and where: the game, the move and the
// text that failed. What the user is told is the game layer's.

#include "rules/FenPosition.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace skaki {

struct PgnError {
    enum Kind {
        None,
        NoGame,          // the text holds no game at all
        BadTag,          // a tag line that is not [Name "value"]
        BadFen,          // the FEN tag's position cannot be read or held
        NotAMove,        // a word in the moves that is no move
        NoSuchMove,      // a move that the position does not allow
        Ambiguous,       // a move that more than one piece could make
        RecordFull,      // the game is longer than the board's record
        AfterRepetition, // a move after the third repetition of a position
        Unterminated,    // the text ends inside a comment, variation or tag
        Unbalanced,      // a variation closed that was never opened
    };

    // Where an Unterminated text broke off.
    enum Part : std::uint8_t { NoPart, InTag, InComment, InVariation, BeforeResult };

    Kind What = None;
    int Game = 1;       // counted from 1
    int MoveNumber = 0; // 0 when the fault lies before the moves
    bool White = true;  // whose move it was
    std::string Text;   // the text that failed, shortened and printable
    Part Open = NoPart; // with Unterminated
    FenError Fen;       // with BadFen: why the FEN tag was refused
    // Text made fit for a message: control bytes become '?', and it is cut
    // to a few dozen bytes without splitting a character.
    static std::string Printable(std::string_view text);
};

} // namespace skaki
