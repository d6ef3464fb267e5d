/*
 * Supplies Greek wording for the English texts that Qt's own dialogs and menus ask for. A fixed
 * table of pairs is copied into m_texts when the translator is built, and each later request is
 * one lookup there by the exact English text. Texts that are not in the table come back as a null
 * string, which tells Qt to try another translator or show the English. The object has an effect
 * only once it is installed on the application, and an entry is added by extending the table
 * alone.
 */
#include "app/platform/GreekTranslator.h"

namespace skaki {

namespace {

// One table row. The English must match Qt's source text character for character, including
// ampersands, colons, dots and line breaks: "Print" and "&Print" are separate rows, as are "Type"
// and "Type:". The Greek keeps placeholders such as %1, because Qt puts the file name in after
// translation, and places its own ampersand before the letter that is to be the shortcut. Long
// texts are split into adjacent literals that the compiler joins, so the space at the join has to
// stand inside one of them.
struct Text {
    const char* english;
    // UTF-8 like the English, since both are decoded with fromUtf8().
    const char* greek;
};

// Keyed by Qt's own wording alone: the same words mean the same in every
// dialog and menu of Qt's that the program shows.
constexpr Text Texts[] = {
    // Standard buttons.
    {"OK", "Εντάξει"},
    {"Cancel", "Άκυρο"},
    {"&Yes", "&Ναι"},
    {"&No", "&Όχι"},
    {"Yes to &All", "Ναι σε ό&λα"},
    {"N&o to All", "Όχι σε όλ&α"},
    {"Save", "Σώσιμο"},
    {"Save All", "Σώσιμο όλων"},
    {"Open", "'Ανοιγμα"},
    {"Close", "Κλείσιμο"},
    {"Apply", "Εφαρμογή"},
    {"Reset", "Επαναφορά"},
    {"Restore Defaults", "Επαναφορά προεπιλογών"},
    {"Help", "Βοήθεια"},
    {"Discard", "Απόρριψη"},
    {"Don't Save", "Χωρίς σώσιμο"},
    {"Close without Saving", "Κλείσιμο χωρίς σώσιμο"},
    {"Abort", "Διακοπή"},
    {"Retry", "Επανάληψη"},
    {"Ignore", "Παράβλεψη"},

    // Print dialog.
    {"Print", "Εκτύπωση"},
    {"&Print", "&Εκτύπωση"},
    {"Print To File ...", "Εκτύπωση σε αρχείο..."},
    {"&Options >>", "&Επιλογές >>"},
    {"&Options <<", "&Επιλογές <<"},
    {"Print to File (PDF)", "Εκτύπωση σε αρχείο (PDF)"},
    {"Local file", "Τοπικό αρχείο"},
    {"Write PDF file", "Εγγραφή αρχείου PDF"},
    {"Printer", "Εκτυπωτής"},
    {"&Name:", "Ό&νομα:"},
    {"P&roperties", "Ι&διότητες"},
    {"Location:", "Θέση:"},
    {"Preview", "Προεπισκόπηση"},
    {"Type:", "Τύπος:"},
    {"Output &file:", "Αρχείο &εξόδου:"},
    {"Copies", "Αντίτυπα"},
    {"Print range", "Περιοχή εκτύπωσης"},
    {"Print all", "Όλες οι σελίδες"},
    {"Pages from", "Σελίδες από"},
    {"to", "έως"},
    {"Pages", "Σελίδες"},
    {"Current Page", "Τρέχουσα σελίδα"},
    {"Selection", "Επιλογή"},
    {"Page Set:", "Σελίδες:"},
    {"All Pages", "Όλες οι σελίδες"},
    {"Odd Pages", "Μονές σελίδες"},
    {"Even Pages", "Ζυγές σελίδες"},
    {"Output Settings", "Ρυθμίσεις εξόδου"},
    {"Copies:", "Αντίτυπα:"},
    {"Collate", "Κατά σειρά"},
    {"Reverse", "Αντίστροφα"},
    {"Options", "Επιλογές"},
    {"Color Mode", "Χρώματα"},
    {"Color", "Έγχρωμα"},
    {"Grayscale", "Αποχρώσεις του γκρι"},
    {"Duplex Printing", "Εκτύπωση διπλής όψης"},
    {"None", "Καμία"},
    {"Long side", "Μεγάλη πλευρά"},
    {"Short side", "Μικρή πλευρά"},
    {"Page", "Σελίδα"},
    {"Double Sided Printing", "Εκτύπωση διπλής όψης"},
    {"Off", "Όχι"},
    {"Long side binding", "Βιβλιοδεσία στη μεγάλη πλευρά"},
    {"Short side binding", "Βιβλιοδεσία στη μικρή πλευρά"},
    {"Specify pages or ranges separated by commas. Ranges are specified by two numbers "
     "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Δώστε σελίδες ή περιοχές σελίδων χωρισμένες με κόμμα. Μια περιοχή είναι δύο αριθμοί "
     "με παύλα ανάμεσα. Π.χ. 3,5-7,9 τυπώνει τις σελίδες 3, 5, 6, 7 και 9."},
    {"Advanced", "Για προχωρημένους"},
    {"Printer Properties", "Ιδιότητες εκτυπωτή"},
    {"Job Options", "Επιλογές εργασίας"},
    {"File %1 is not writable.\nPlease choose a different file name.",
     "Το αρχείο %1 δεν μπορεί να γραφτεί.\nΔιαλέξτε άλλο όνομα αρχείου."},
    {"%1 already exists.\nDo you want to overwrite it?",
     "Το %1 υπάρχει ήδη.\nΘέλετε να το αντικαταστήσετε;"},
    {"Invalid Pages Definition", "Λανθασμένος ορισμός σελίδων"},
    {"Print Preview", "Προεπισκόπηση εκτύπωσης"},

    // Page set-up.
    {"Page Setup", "Ρύθμιση σελίδας"},
    {"Paper", "Χαρτί"},
    {"Page size:", "Μέγεθος σελίδας:"},
    {"Width:", "Πλάτος:"},
    {"Height:", "Ύψος:"},
    {"Paper source:", "Τροφοδοσία χαρτιού:"},
    {"Orientation", "Προσανατολισμός"},
    {"Portrait", "Κατακόρυφα"},
    {"Landscape", "Οριζόντια"},
    {"Reverse landscape", "Οριζόντια αντίστροφα"},
    {"Reverse portrait", "Κατακόρυφα αντίστροφα"},
    {"Margins", "Περιθώρια"},
    {"top margin", "επάνω περιθώριο"},
    {"left margin", "αριστερό περιθώριο"},
    {"right margin", "δεξί περιθώριο"},
    {"bottom margin", "κάτω περιθώριο"},
    {"Page Layout", "Διάταξη σελίδας"},
    {"Page order:", "Σειρά σελίδων:"},
    {"Pages per sheet:", "Σελίδες ανά φύλλο:"},
    {"Millimeters (mm)", "Χιλιοστά (mm)"},
    {"Inches (in)", "Ίντσες (in)"},
    {"Points (pt)", "Στιγμές (pt)"},
    {"Custom", "Προσαρμοσμένο"},
    {"Pica (P̸)", "Πίκα (P̸)"},
    {"Didot (DD)", "Ντιντό (DD)"},
    {"Cicero (CC)", "Σισερό (CC)"},
    {"Left to Right, Top to Bottom", "Από αριστερά προς τα δεξιά, από πάνω προς τα κάτω"},
    {"Left to Right, Bottom to Top", "Από αριστερά προς τα δεξιά, από κάτω προς τα πάνω"},
    {"Right to Left, Bottom to Top", "Από δεξιά προς τα αριστερά, από κάτω προς τα πάνω"},
    {"Right to Left, Top to Bottom", "Από δεξιά προς τα αριστερά, από πάνω προς τα κάτω"},
    {"Bottom to Top, Left to Right", "Από κάτω προς τα πάνω, από αριστερά προς τα δεξιά"},
    {"Bottom to Top, Right to Left", "Από κάτω προς τα πάνω, από δεξιά προς τα αριστερά"},
    {"Top to Bottom, Left to Right", "Από πάνω προς τα κάτω, από αριστερά προς τα δεξιά"},
    {"Top to Bottom, Right to Left", "Από πάνω προς τα κάτω, από δεξιά προς τα αριστερά"},

    // Colour dialog.
    {"Select Color", "Επιλογή χρώματος"},
    {"Hu&e:", "Από&χρωση:"},
    {"&Sat:", "&Κορεσμός:"},
    {"&Val:", "&Φωτεινότητα:"},
    {"&Red:", "Κόκκ&ινο:"},
    {"&Green:", "&Πράσινο:"},
    {"Bl&ue:", "&Μπλε:"},
    {"A&lpha channel:", "Δια&φάνεια:"},
    {"&HTML:", "&HTML:"},
    {"&Basic colors", "&Βασικά χρώματα"},
    {"&Custom colors", "&Δικά σας χρώματα"},
    {"&Add to Custom Colors", "Προσ&θήκη στα δικά σας χρώματα"},
    {"&Pick Screen Color", "&Χρώμα από την οθόνη"},

    // File dialog (its labels are set by the program's own dialogs).
    {"Name", "Όνομα"},
    {"Size", "Μέγεθος"},
    {"Type", "Τύπος"},
    {"Date Modified", "Ημερομηνία τροποποίησης"},
    {"Recent Places", "Πρόσφατες θέσεις"},
    {"Computer", "Υπολογιστής"},
    {"&Rename", "&Μετονομασία"},
    {"&Delete", "&Διαγραφή"},
    {"Show &hidden files", "Εμφάνιση &κρυφών αρχείων"},
    {"&New Folder", "&Νέος φάκελος"},
    {"New Folder", "Νέος φάκελος"},
    {"Folder", "Φάκελος"},
    {"File", "Αρχείο"},

    // Edit fields' context menu, and the rest of the file dialog.
    {"&Undo", "&Αναίρεση"},
    {"&Redo", "&Επανάληψη"},
    {"Cu&t", "Απο&κοπή"},
    {"&Copy", "Α&ντιγραφή"},
    {"&Paste", "Επι&κόλληση"},
    {"Delete", "Διαγραφή"},
    {"Select All", "Επιλογή όλων"},
    {"&OK", "&Εντάξει"},
    {"&Cancel", "&Άκυρο"},
    {"Yes", "Ναι"},
    {"No", "Όχι"},
    {"Drive", "Μονάδα δίσκου"},
    {"Create New Folder", "Νέος φάκελος"},
    {"Back", "Πίσω"},
    {"Forward", "Εμπρός"},
    {"Parent Directory", "Προηγούμενος φάκελος"},
    {"List View", "Λίστα"},
    {"Detail View", "Λεπτομέρειες"},
    {"Look in:", "Αναζήτηση σε:"},
    {"File &name:", "Όνομα &αρχείου:"},
    {"Files of type:", "Τύπος αρχείων:"},
    {"Are you sure you want to delete '%1'?", "Θέλετε σίγουρα να διαγράψετε το '%1';"},
};

} // namespace

// Fills the map once, so translate() only has to read it. Both texts are copied into QStrings, and
// the table is not consulted again. If the same English stood in two rows, the later one would
// replace the earlier, so a word cannot have two Greek forms for two dialogs.
GreekTranslator::GreekTranslator(QObject* parent) : QTranslator(parent) {
    // Decoding as UTF-8 matters for the keys too: "Pica (P̸)" holds a character outside ASCII and
    // would not be found if table and lookup decoded it differently.
    for (const Text& t : Texts)
        m_texts.insert(QString::fromUtf8(t.english), QString::fromUtf8(t.greek));
}

// Called by Qt for each text it wants translated. The context, the disambiguation and the plural
// count are left unnamed because the answer does not depend on them: "Open" gives the same Greek
// whichever class asks. This reaches beyond Qt's dialogs, as a text of the program's own that goes
// through tr() with the same English gets the Greek as well.
QString GreekTranslator::translate(const char*, const char* sourceText, const char*, int) const {
    // A null pointer is answered like an unknown text.
    if (!sourceText) return {};
    // For a missing key value() returns a default-built QString, which is null and not merely
    // empty. Qt tells the two apart: null means no translation here, while an empty text would be
    // taken as the translation and leave a blank label. So "Cancel" gives "Άκυρο", and "cancel",
    // which differs in case, gives null and stays English unless another translator knows it.
    return m_texts.value(QString::fromUtf8(sourceText));
}

} // namespace skaki
