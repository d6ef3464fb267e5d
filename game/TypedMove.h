#pragma once
// A move the user types on the keyboard ("e4", "Nf3", "Ιf3", "e2e4",
// "E2-E4", "O-O", "e8=Β"), read against the legal moves of the position
// shown. English and Greek piece letters are both taken, and so are the
// letters a Greek keyboard layout gives on the keys of the files.

#include "rules/PgnMove.h"

#include <string>
#include <string_view>

namespace skaki {

class BoardModel;

struct TypedMove {
    enum class Outcome {
        Ok,
        Empty,            // nothing but blanks
        NotAMove,         // no move in any notation
        NoSuchMove,       // no legal move of the position fits it
        Ambiguous,        // more than one legal move fits it
        ComputerThinking, // every move waits until the computer has played
    };

    Outcome outcome = Outcome::Empty;
    PgnMove move;
    // The text named the piece a pawn becomes; without it the user is asked.
    bool promotionGiven = false;

    static TypedMove Read(const BoardModel& board, std::string_view text);
    // The text with blanks taken out, Greek letters turned into the ones
    // the notation reader knows.
    static std::string Normalised(std::string_view text);
};

} // namespace skaki
