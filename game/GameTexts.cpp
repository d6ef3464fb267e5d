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
    }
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
        return PositionFaultText(error.Position);
    case FenFault::BeyondRecord:
        return "Ο αριθμός κίνησης είναι μεγαλύτερος απ' όσους χωράει ο κατάλογος κινήσεων.";
    }
    return "";
}

namespace {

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
    std::string where = "Παιχνίδι " + std::to_string(error.Game);
    if (error.MoveNumber > 0)
        where += ", κίνηση " + std::to_string(error.MoveNumber) +
                 (error.White ? " (άσπρα)" : " (μαύρα)");
    const std::string quoted = "\"" + error.Text + "\"";
    switch (error.What) {
    case PgnError::None:
        return {};
    case PgnError::NoGame:
        return "Το κείμενο δεν περιέχει κανένα παιχνίδι σε μορφή PGN.";
    case PgnError::BadTag:
        return where + ": η ετικέτα " + quoted + " δεν είναι γραμμένη σωστά.";
    case PgnError::BadFen:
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
    case GameEnd::Reason::Time:
        break;
    }
    return "";
}

std::string RecordFullText() {
    return "Το παιχνίδι έφτασε την 255η κίνηση των μαύρων, όσες χωρά ο κατάλογος κινήσεων, "
           "και δεν δέχεται άλλες κινήσεις. Ξεκινήστε νέο παιχνίδι ή πηγαίνετε πίσω σε "
           "προηγούμενη κίνηση.";
}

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

std::string ComputerPlayerName() {
    return "Υπολογιστής";
}

} // namespace skaki
