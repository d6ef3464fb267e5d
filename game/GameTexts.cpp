/*
 * Turns fault codes, game ends, pieces and positions into Greek sentences for the user. Functions
 * taking an enum answer with a switch, and an empty text means there is nothing to say. The fault
 * texts nest: PgnErrorMessage adds FenFaultText for a bad starting position, which in turn hands a
 * position's fault to PositionFaultText. The spoken texts at the end are built from the board's
 * letters through SquareText, which both the single square and the whole position use. Nothing is
 * kept between calls.
 */
#include "game/GameTexts.h"

namespace skaki {

std::string PositionFaultText(PositionFault fault) {
    switch (fault) {
    case PositionFault::None:
        return "";
    case PositionFault::KingCount:
        return "Κάθε πλευρά πρέπει να έχει ακριβώς έναν βασιλιά.";
    case PositionFault::PawnOnEdgeRank:
        return "Ένας στρατιώτης δεν μπορεί να βρίσκεται στην πρώτη ή στην τελευταία γραμμή.";
    case PositionFault::TooManyPieces:
        return "Μια πλευρά έχει περισσότερα από 16 κομμάτια.";
    case PositionFault::TooManyPawns:
        return "Μια πλευρά έχει περισσότερους από 8 στρατιώτες.";
    case PositionFault::TooManyPromoted:
        return "Μια πλευρά έχει περισσότερες βασίλισσες, πύργους, αξιωματικούς ή "
               "άλογα από όσα επιτρέπουν οι στρατιώτες που της λείπουν.";
    case PositionFault::WaitingSideInCheck:
        return "Ο βασιλιάς της πλευράς που δεν παίζει βρίσκεται σε σαχ.";
    case PositionFault::ImpossibleCheck:
        return "Ο βασιλιάς της πλευράς που παίζει δέχεται σαχ από περισσότερα από δύο "
               "κομμάτια.";
    case PositionFault::BothKingsInCheck:
        return "Και οι δύο βασιλιάδες βρίσκονται σε σαχ.";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new fault is left without a sentence.
    return "";
}

std::string FenFaultText(const FenError& error) {
    switch (error.What) {
    case FenFault::None:
        return "";
    case FenFault::FieldCount:
        return "Η θέση FEN πρέπει να έχει από ένα έως έξι πεδία.";
    case FenFault::Placement:
        return "Η διάταξη των κομματιών στη θέση FEN δεν είναι σωστή: χρειάζονται "
               "οκτώ σειρές των οκτώ τετραγώνων.";
    case FenFault::SideToMove:
        return "Στη θέση FEN η σειρά παιξίματος πρέπει να είναι \"w\" ή \"b\".";
    case FenFault::Castling:
        return "Τα δικαιώματα ροκέ στη θέση FEN πρέπει να είναι \"-\" ή "
               "γράμματα από τα \"KQkq\".";
    case FenFault::EnPassant:
        return "Το τετράγωνο en passant της θέσης FEN δεν ταιριάζει με τη σειρά "
               "παιξίματος.";
    case FenFault::HalfMoveClock:
        return "Ο μετρητής κινήσεων της θέσης FEN δεν είναι αριθμός.";
    case FenFault::MoveNumber:
        return "Ο αριθμός κίνησης της θέσης FEN δεν είναι αριθμός.";
    case FenFault::Position:
        // The FEN was well formed but its position was refused, so the inner fault gives the
        // sentence.
        return PositionFaultText(error.Position);
    case FenFault::BeyondRecord:
        return "Ο αριθμός κίνησης είναι μεγαλύτερος απ' όσους χωράει ο κατάλογος κινήσεων.";
    }
    return "";
}

namespace {

// Gives a fragment, not a sentence: PgnErrorMessage sets it between a comma and the quoted text.
const char* OpenPartText(PgnError::Part part) {
    switch (part) {
    case PgnError::NoPart:
        return "";
    case PgnError::InTag:
        return "μέσα σε ετικέτα";
    case PgnError::InComment:
        return "μέσα σε σχόλιο";
    case PgnError::InVariation:
        return "μέσα σε παραλλαγή";
    case PgnError::BeforeResult:
        return "πριν από το αποτέλεσμα του παιχνιδιού";
    }
    return "";
}

} // namespace

std::string PgnErrorMessage(const PgnError& error) {
    // The opening that most messages share. Game 2, move 14, with White false gives "Παιχνίδι 2,
    // κίνηση 14 (μαύρα)"; a move number of 0 leaves the move out, as for a fault met before any
    // move.
    std::string where = "Παιχνίδι " + std::to_string(error.Game);
    if (error.MoveNumber > 0)
        where += ", κίνηση " + std::to_string(error.MoveNumber) +
                 (error.White ? " (άσπρα)" : " (μαύρα)");
    const std::string quoted = "\"" + error.Text + "\"";
    switch (error.What) {
    case PgnError::None:
        return {};
    // With no game found there is no game to number, so the shared opening is left out.
    case PgnError::NoGame:
        return "Το κείμενο δεν περιέχει κανένα παιχνίδι σε μορφή PGN.";
    case PgnError::BadTag:
        return where + ": η ετικέτα " + quoted + " δεν είναι γραμμένη σωστά.";
    case PgnError::BadFen:
        // Two sentences: the first quotes the refused position, the second says what is wrong with
        // it.
        return where + ": η αρχική θέση " + quoted + " δεν είναι δυνατή. " +
               FenFaultText(error.Fen);
    case PgnError::NotAMove:
        return where + ": το " + quoted + " δεν είναι κίνηση.";
    case PgnError::NoSuchMove:
        return where + ": η κίνηση " + quoted + " δεν επιτρέπεται σε αυτή τη θέση.";
    case PgnError::Ambiguous:
        return where + ": η κίνηση " + quoted + " ταιριάζει σε περισσότερα από ένα κομμάτια.";
    case PgnError::RecordFull:
        return where + ": το παιχνίδι είναι πολύ μεγάλο· ο κατάλογος κινήσεων δεν χωράει την " +
               "κίνηση " + quoted + ".";
    case PgnError::AfterRepetition:
        return where + ": η θέση επαναλήφθηκε τρεις φορές και το παιχνίδι έληξε ισοπαλία· η " +
               "κίνηση " + quoted + " δεν μπορεί να γίνει.";
    case PgnError::Unterminated:
        return where + ": το κείμενο τελειώνει απότομα, " + OpenPartText(error.Open) + " (" +
               quoted + ").";
    case PgnError::Unbalanced:
        return where + ": η παρένθεση " + quoted + " κλείνει χωρίς να έχει ανοίξει.";
    }
    return {};
}

// The caller must take an empty text as no question. Fifty moves and insufficient material give
// one too, besides None and Recorded.
std::string EndOfGameQuestion(GameEnd::Reason reason) {
    switch (reason) {
    case GameEnd::Reason::Mate:
        return "Ματ! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;";
    case GameEnd::Reason::StaleMate:
        return "Ισοπαλία! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;";
    case GameEnd::Reason::Threefold:
        return "Η ίδια κίνηση επαναλήφθηκε τρεις φορές. Το παιχνίδι λήγει ισοπαλία. Θέλετε "
               "να ξεκινήσετε ένα νέο παιχνίδι;";
    case GameEnd::Reason::BareKings:
        return "'Eμειναν μόνο δύο βασιλιάδες. Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;";
    case GameEnd::Reason::None:
    case GameEnd::Reason::Recorded:
    case GameEnd::Reason::FiftyMoves:
    case GameEnd::Reason::InsufficientMaterial:
    case GameEnd::Reason::Time: // TimeOutQuestion names the side
        break;
    }
    return "";
}

// The flagged side is named in the genitive ("the time of") and its opponent in the nominative, as
// the subject of "cannot mate". With whiteFlagged and drawn both true, White's time is over but
// Black cannot mate.
std::string TimeOutQuestion(bool whiteFlagged, bool drawn) {
    const std::string side = whiteFlagged ? "των άσπρων" : "των μαύρων";
    const std::string other = whiteFlagged ? "τα μαύρα" : "τα άσπρα";
    if (drawn)
        return "Ο χρόνος " + side + " τελείωσε, αλλά " + other +
               " δεν μπορούν να κάνουν ματ: ισοπαλία! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;";
    return "Ο χρόνος " + side + " τελείωσε! Θέλετε να ξεκινήσετε ένα νέο παιχνίδι;";
}

// The limit of 255 moves is written out in the sentence, so it must be changed by hand if the
// record's capacity changes.
std::string RecordFullText() {
    return "Το παιχνίδι έφτασε την 255η κίνηση των μαύρων, όσες χωρά ο κατάλογος κινήσεων, "
           "και δεν δέχεται άλλες κινήσεις. Ξεκινήστε νέο παιχνίδι ή πηγαίνετε πίσω σε "
           "προηγούμενη κίνηση.";
}

// Both cases of a letter give the same name, so the colour is not told. A king's letter has no
// case of its own here and comes back unchanged.
std::string PieceName(char piece) {
    switch (piece) {
    case 'P':
    case 'p':
        return "Στρατιώτης";
    case 'B':
    case 'b':
        return "Αξιωματικός";
    case 'R':
    case 'r':
        return "Πύργος";
    case 'Q':
    case 'q':
        return "Βασίλισσα";
    case 'N':
    case 'n':
        return "'Αλογο";
    default:
        return std::string(1, piece);
    }
}

std::string BlackToMoveInFileText() {
    return "Ο βασιλιάς των μαύρων βρίσκεται σε σαχ: η θέση ανοίχτηκε με τα μαύρα να παίζουν.";
}

// The tag is text from the file and passes through PgnError::Printable before it is shown; the
// result after the moves is put in as it is given.
std::string ResultTagDisagreesText(const std::string& tag, const std::string& moves) {
    return "Η ετικέτα Result του παιχνιδιού (\"" + PgnError::Printable(tag) + "\") διαφέρει από το αποτέλεσμα μετά "
           "τις κινήσεις (\"" + moves + "\"): κρατήθηκε το αποτέλεσμα μετά τις κινήσεις.";
}

std::string ComputerPlayerName() {
    return "Υπολογιστής";
}

} // namespace skaki

namespace skaki {

// The text is quoted just as the caller passes it. The empty, thinking and Ok outcomes do not use
// it.
std::string TypedMoveFaultText(TypedMove::Outcome outcome, const std::string& text) {
    const std::string quoted = "\"" + text + "\"";
    switch (outcome) {
    case TypedMove::Outcome::Ok:
        return "";
    case TypedMove::Outcome::Empty:
        return "Γράψτε μια κίνηση, π.χ. \"e4\", \"Ιf3\", \"e2e4\" ή \"O-O\".";
    case TypedMove::Outcome::NotAMove:
        return "Το " + quoted +
               " δεν είναι κίνηση. Γράψτε π.χ. \"e4\", \"Ιf3\", \"e2e4\" ή \"O-O\".";
    case TypedMove::Outcome::NoSuchMove:
        return "Η κίνηση " + quoted + " δεν επιτρέπεται σε αυτή τη θέση.";
    case TypedMove::Outcome::Ambiguous:
        return "Η κίνηση " + quoted +
               " ταιριάζει σε περισσότερα από ένα κομμάτια· γράψτε και τη στήλη ή τη "
               "γραμμή του κομματιού, π.χ. \"Ιbd2\".";
    case TypedMove::Outcome::ComputerThinking:
        return "Ο υπολογιστής σκέφτεται· περιμένετε την κίνησή του.";
    }
    return "";
}

namespace {

// Squares count from A8 = 1 along each rank down to H1 = 64. E4 is 37, so n is 36: 36 % 8 = 4
// gives 'e' and 36 / 8 = 4 gives '8' - 4 = '4'. The square must lie within that range, or the
// characters mean nothing.
std::string SquareText(Square sq) {
    const int n = sq - 1;
    return {static_cast<char>('a' + n % 8), static_cast<char>('8' - n / 8)};
}

// The piece's name with its colour, the adjective agreeing with it.
std::string ColouredPieceName(char piece) {
    const bool white = piece >= 'A' && piece <= 'Z';
    // Setting bit 0x20 makes an ASCII capital small ('N' becomes 'n'), so one case serves both
    // colours. A blank already has that bit and falls to the default, the empty square.
    switch (piece | 0x20) {
    case 'p':
        return white ? "λευκός στρατιώτης" : "μαύρος στρατιώτης";
    case 'n':
        return white ? "λευκός ίππος" : "μαύρος ίππος";
    case 'b':
        return white ? "λευκός αξιωματικός" : "μαύρος αξιωματικός";
    case 'r':
        return white ? "λευκός πύργος" : "μαύρος πύργος";
    case 'q':
        return white ? "λευκή βασίλισσα" : "μαύρη βασίλισσα";
    case 'k':
        return white ? "λευκός βασιλιάς" : "μαύρος βασιλιάς";
    default:
        return "κενό";
    }
}

// Lists one side's pieces by kind, from the king down to the pawns. The board is scanned once for
// each kind, which gives that order without any sorting. A side without pieces gets just its
// heading and the full stop.
std::string SideText(const char* posBuf, bool white) {
    static constexpr struct {
        char kind;
        const char* letter; // the Greek piece letter and its blank; none for pawns
    } Kinds[] = {{'k', "Ρ "}, {'q', "Β "}, {'r', "Π "}, {'b', "Α "}, {'n', "Ι "}, {'p', ""}};
    std::string text = white ? "Λευκά:" : "Μαύρα:";
    // Kept across all the kinds, so only the first piece of the whole side goes without a comma.
    bool first = true;
    for (const auto& kind : Kinds)
        // From the side's own first rank onward, file by file.
        for (int row = 0; row < 8; ++row)
            for (int file = 0; file < 8; ++file) {
                // Ranks count from 0 here. For White, row 0 is rank 0 and file 0 gives square 7 *
                // 8 + 1 = 57, A1; for Black, row 0 is rank 7 and gives square 1, A8.
                const int rank = white ? row : 7 - row;
                const auto sq = static_cast<Square>((7 - rank) * 8 + file + 1);
                const char piece = posBuf[sq];
                if (piece == ' ' || (piece | 0x20) != kind.kind) continue;
                // The kind was compared without regard to case; the case now tells whether the
                // piece belongs to this side.
                if ((piece >= 'A' && piece <= 'Z') != white) continue;
                text += first ? " " : ", ";
                first = false;
                text += kind.letter + SquareText(sq);
            }
    return text + ".";
}

} // namespace

std::string SquareSpokenName(Square sq, char piece) {
    // Keeps None and anything else off the board away from SquareText, which does not check its
    // square.
    if (sq < A8 || sq > H1) return "";
    return SquareText(sq) + ", " + ColouredPieceName(piece);
}

// The buffer is indexed by Square, from 1 to 64, unlike the squares given to CanStillMate, which
// start at 0.
std::string PositionSpokenText(const char* posBuf, bool whiteToMove) {
    return SideText(posBuf, true) + " " + SideText(posBuf, false) +
           (whiteToMove ? " Παίζουν τα λευκά." : " Παίζουν τα μαύρα.");
}

} // namespace skaki
