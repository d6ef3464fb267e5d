#include "rules/PgnError.h"

namespace skaki {

namespace {

constexpr std::size_t ShownBytes = 40;

} // namespace

std::string PgnError::Printable(std::string_view text) {
    std::string shown;
    std::size_t end = text.size() <= ShownBytes ? text.size() : ShownBytes;
    // Never end in the middle of a UTF-8 character.
    if (end < text.size())
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        shown += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    if (end < text.size()) shown += "...";
    return shown;
}

std::string PgnError::Message() const {
    std::string where = "Παιχνίδι " + std::to_string(Game);
    if (MoveNumber > 0)
        where += ", κίνηση " + std::to_string(MoveNumber) + (White ? " (άσπρα)" : " (μαύρα)");
    const std::string quoted = "\"" + Text + "\"";
    switch (What) {
    case None:
        return {};
    case NoGame:
        return "Το κείμενο δεν περιέχει κανένα παιχνίδι σε μορφή PGN.";
    case BadTag:
        return where + ": η ετικέτα " + quoted + " δεν είναι γραμμένη σωστά.";
    case BadFen:
        return where + ": η αρχική θέση " + quoted + " δεν είναι δυνατή. " + Reason;
    case NotAMove:
        return where + ": το " + quoted + " δεν είναι κίνηση.";
    case NoSuchMove:
        return where + ": η κίνηση " + quoted + " δεν επιτρέπεται σε αυτή τη θέση.";
    case Ambiguous:
        return where + ": η κίνηση " + quoted + " ταιριάζει σε περισσότερα από ένα κομμάτια.";
    case RecordFull:
        return where + ": το παιχνίδι είναι πολύ μεγάλο· ο κατάλογος κινήσεων δεν χωράει την " +
               "κίνηση " + quoted + ".";
    case AfterRepetition:
        return where + ": η θέση επαναλήφθηκε τρεις φορές και το παιχνίδι έληξε ισοπαλία· η " +
               "κίνηση " + quoted + " δεν μπορεί να γίνει.";
    case Unterminated:
        return where + ": το κείμενο τελειώνει απότομα, " + Reason + " (" + quoted + ").";
    case Unbalanced:
        return where + ": η παρένθεση " + quoted + " κλείνει χωρίς να έχει ανοίξει.";
    }
    return {};
}

} // namespace skaki
