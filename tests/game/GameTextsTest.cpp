// What the user is told of a text the readers refuse: the readers' codes
// turned into the program's Greek sentences, word for word.

#include "game/GameTexts.h"

#include "rules/PgnReader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace skaki;

namespace {

// Gives the reader a text it must refuse, then turns the error it filled in into the user's
// sentence. The number is handed to the reader as the game's number and comes back after
// "Παιχνίδι"; the default of 1 suits the table below.
std::string MessageFor(const std::string& text, int number = 1) {
    PgnGame game;
    PgnError error;
    // ASSERT_FALSE cannot be used here because it returns no value from a function that must
    // return a string. If the reader accepts the text, the test is marked failed but still goes on
    // to the message.
    EXPECT_FALSE(PgnReader::Read(text, number, game, error)) << text;
    return PgnErrorMessage(error);
}

TEST(PgnErrorMessage, NamesGameMoveAndText) {
    // After 4... dxc6 White's king still stands on e1, two ranks from e3, so the fault falls on
    // White's fifth move. The 7 is passed in to show that the sentence takes the game's number
    // from the caller.
    EXPECT_EQ(MessageFor("1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Bxc6 dxc6 5. Ke3 *", 7),
              "Παιχνίδι 7, κίνηση 5 (άσπρα): η κίνηση \"Ke3\" δεν επιτρέπεται σε αυτή τη θέση.");
    // An error that was never filled in gives no sentence at all.
    EXPECT_EQ(PgnErrorMessage(PgnError()), "");
}

TEST(PgnErrorMessage, SaysEveryKindOfFault) {
    // Two rows depend on the play before the fault. Ng5 is open to the knights on both f3 and e4.
    // In the knight shuffle the starting position counts as the first occurrence, 2... Ng8 brings
    // the second and 4... Ng8 the third, so 5. Nf3 comes too late.
    const struct {
        const char* text;
        // Faults in a tag or starting position name only the game, while faults among the moves
        // add the move number and side. An unclosed variation is placed in the main line: "1. e4
        // (1. d4 d5" reports Black's first move, the one due after e4.
        const char* message;
    } rows[] = {
        {"{nothing else}", "Το κείμενο δεν περιέχει κανένα παιχνίδι σε μορφή PGN."},
        {"[Event London]\n1. e4 *",
         "Παιχνίδι 1: η ετικέτα \"[Event London]\" δεν είναι γραμμένη σωστά."},
        {"1. e4 e5 2. Nf3 Zq4 *", "Παιχνίδι 1, κίνηση 2 (μαύρα): το \"Zq4\" δεν είναι κίνηση."},
        {"1. Nc3 d5 2. Nf3 d4 3. Ne4 e5 4. Ng5 *",
         "Παιχνίδι 1, κίνηση 4 (άσπρα): η κίνηση \"Ng5\" ταιριάζει σε περισσότερα από ένα "
         "κομμάτια."},
        {"1. Nf3 Nf6 2. Ng1 Ng8 3. Nf3 Nf6 4. Ng1 Ng8 5. Nf3 *",
         "Παιχνίδι 1, κίνηση 5 (άσπρα): η θέση επαναλήφθηκε τρεις φορές και το παιχνίδι έληξε "
         "ισοπαλία· η κίνηση \"Nf3\" δεν μπορεί να γίνει."},
        {"1. e4 (1. d4) ) e5 *",
         "Παιχνίδι 1, κίνηση 1 (μαύρα): η παρένθεση \")\" κλείνει χωρίς να έχει ανοίξει."},
        // Where an unfinished text broke off.
        {"1. e4 e5 {the end is", "Παιχνίδι 1, κίνηση 2 (άσπρα): το κείμενο τελειώνει απότομα, "
                                 "μέσα σε σχόλιο (\"{the end is\")."},
        {"1. e4 (1. d4 d5", "Παιχνίδι 1, κίνηση 1 (μαύρα): το κείμενο τελειώνει απότομα, μέσα "
                            "σε παραλλαγή (\"(1. d4 d5\")."},
        {"[Event \"London\"]\n[White \"Ander",
         "Παιχνίδι 1: το κείμενο τελειώνει απότομα, μέσα σε ετικέτα (\"[White \"Ander\")."},
        {"[Event \"London\"]\n\n1. e4 e5 2. Nf3\n",
         "Παιχνίδι 1, κίνηση 2 (μαύρα): το κείμενο τελειώνει απότομα, πριν από το αποτέλεσμα "
         "του παιχνιδιού (\"1. e4 e5 2. Nf3\")."},
        // A FEN tag: the FEN reader's reason, or the record's limit.
        {"[SetUp \"1\"]\n[FEN \"8/8/8 w - - 0 1\"]\n1. Kb1 *",
         "Παιχνίδι 1: η αρχική θέση \"8/8/8 w - - 0 1\" δεν είναι δυνατή. Η διάταξη των "
         "κομματιών στη θέση FEN δεν είναι σωστή: χρειάζονται οκτώ σειρές των οκτώ "
         "τετραγώνων."},
        {"[FEN \"8/8/8/8/8/8/8/K7 w - - 0 1\"]\n1. Kb1 *",
         "Παιχνίδι 1: η αρχική θέση \"8/8/8/8/8/8/8/K7 w - - 0 1\" δεν είναι δυνατή. Κάθε "
         "πλευρά πρέπει να έχει ακριβώς έναν βασιλιά."},
        {"[FEN \"k7/8/8/8/8/8/8/K7 w - - 0 4000\"]\n1. Kb1 *",
         "Παιχνίδι 1: η αρχική θέση \"k7/8/8/8/8/8/8/K7 w - - 0 4000\" δεν είναι δυνατή. Ο "
         "αριθμός κίνησης είναι μεγαλύτερος απ' όσους χωράει ο κατάλογος κινήσεων."},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MessageFor(row.text), row.message) << row.text;
}

TEST(FenFaultText, SaysWhyAFenTextIsRefused) {
    // The first two rows miss the field count from either side, with none and with seven. The e3
    // row fails because a pawn can only have just passed e3 when Black is to move. In the last,
    // the queen on e7 checks Black's king with White to move.
    const struct {
        const char* fen;
        const char* reason;
    } rows[] = {
        {"", "Η θέση FEN πρέπει να έχει από ένα έως έξι πεδία."},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra", "Η θέση FEN πρέπει να έχει από ένα έως έξι πεδία."},
        {"4k3/8/8/8/8/8/8/4K3 x - - 0 1",
         "Στη θέση FEN η σειρά παιξίματος πρέπει να είναι \"w\" ή \"b\"."},
        {"4k3/8/8/8/8/8/8/4K3 w KX - 0 1",
         "Τα δικαιώματα ροκέ στη θέση FEN πρέπει να είναι \"-\" ή γράμματα από τα \"KQkq\"."},
        {"4k3/8/8/8/8/8/8/4K3 w - e3 0 1",
         "Το τετράγωνο en passant της θέσης FEN δεν ταιριάζει με τη σειρά παιξίματος."},
        {"4k3/8/8/8/8/8/8/4K3 w - - -1 1", "Ο μετρητής κινήσεων της θέσης FEN δεν είναι αριθμός."},
        {"4k3/8/8/8/8/8/8/4K3 w - - 0 x", "Ο αριθμός κίνησης της θέσης FEN δεν είναι αριθμός."},
        {"4k3/4Q3/8/8/8/8/8/4K3 w - - 0 1",
         "Ο βασιλιάς της πλευράς που δεν παίζει βρίσκεται σε σαχ."},
    };
    for (const auto& row : rows) {
        // Both are made anew for each row, so a reason left from an earlier row cannot pass for
        // this one's.
        FenPosition fen;
        FenError why;
        EXPECT_FALSE(FenPosition::Read(row.fen, fen, &why)) << row.fen;
        EXPECT_EQ(FenFaultText(why), row.reason) << row.fen;
    }
    EXPECT_EQ(FenFaultText(FenError()), "");
}

TEST(PositionFaultText, OneSentenceForEachFault) {
    EXPECT_EQ(PositionFaultText(PositionFault::None), "");
    // The list is kept by hand: a fault added to the enum goes unchecked until it is added here
    // too.
    const PositionFault faults[] = {
        PositionFault::KingCount,       PositionFault::PawnOnEdgeRank,
        PositionFault::TooManyPieces,   PositionFault::TooManyPawns,
        PositionFault::TooManyPromoted, PositionFault::WaitingSideInCheck,
        PositionFault::ImpossibleCheck, PositionFault::BothKingsInCheck,
    };
    std::set<std::string> seen;
    for (const PositionFault fault : faults) {
        const std::string text = PositionFaultText(fault);
        EXPECT_FALSE(text.empty()) << int(fault);
        EXPECT_EQ(text.back(), '.') << text;
        // Inserting a text already in the set yields false, so two faults sharing one sentence
        // fail here.
        EXPECT_TRUE(seen.insert(text).second) << text;
    }
    // Extra pieces can only come from promoted pawns: a second queen, for example, needs at least
    // one of the eight pawns gone.
    EXPECT_EQ(PositionFaultText(PositionFault::TooManyPromoted),
              "Μια πλευρά έχει περισσότερες βασίλισσες, πύργους, αξιωματικούς ή άλογα από όσα "
              "επιτρέπουν οι στρατιώτες που της λείπουν.");
}

// Letters of either case are tried, and an unknown letter comes back unchanged rather than as an
// empty name.
TEST(PieceName, IsGreekForEveryPieceAndTheLetterOtherwise) {
    EXPECT_EQ(PieceName('p'), "Στρατιώτης");
    EXPECT_EQ(PieceName('N'), "'Αλογο");
    EXPECT_EQ(PieceName('q'), "Βασίλισσα");
    EXPECT_EQ(PieceName('x'), "x");
}

} // namespace
