/*
 * Builds the Greek sentence for a fault from the engine's name, the kind of fault and a detail.
 * The detail is read in two ways: as an errno in decimal for a failed start, and as the engine's
 * own words for a bad or illegal move. Both the name and the move go through ShownEngineName
 * before they enter the sentence, since an engine may send any bytes.
 */
#include "game/EngineTexts.h"

#include <cerrno>

namespace skaki {

namespace {

std::string Reason(const std::string& errnoText) {
    int error = 0;
    // stoi throws on text that is not a number; error then stays 0 and the default case shows the
    // text as it came.
    try {
        error = std::stoi(errnoText);
    } catch (...) {
    }
    switch (error) {
    case ENOENT:
        return "το αρχείο δεν υπάρχει";
    case EACCES:
    case EPERM:
        return "δεν επιτρέπεται η εκτέλεσή του";
    case ENOEXEC:
        return "δεν είναι πρόγραμμα";
    default:
        return "σφάλμα συστήματος " + errnoText;
    }
}

} // namespace

std::string EngineFaultText(OutsideEngine::Fault fault, const std::string& engineName,
                            const std::string& detail) {
    const std::string engine = "Η μηχανή «" + ShownEngineName(engineName) + "»";
    // Made for every fault but used only by the two move cases; an empty detail becomes "?".
    const std::string move = ShownEngineName(detail);
    switch (fault) {
    case OutsideEngine::Fault::StartFailed:
        return engine + " δεν μπόρεσε να ξεκινήσει: " + Reason(detail) + ".";
    case OutsideEngine::Fault::Exited:
        return engine + " τερματίστηκε απρόσμενα.";
    case OutsideEngine::Fault::LineTooLong:
        return engine + " έστειλε γραμμή υπερβολικά μεγάλη.";
    case OutsideEngine::Fault::Flood:
        return engine + " έστειλε υπερβολικά πολλά δεδομένα.";
    case OutsideEngine::Fault::NotReading:
        return engine + " δεν δέχεται πια εντολές.";
    case OutsideEngine::Fault::NoUciOk:
        return engine + " δεν απάντησε ως μηχανή UCI.";
    case OutsideEngine::Fault::NoReadyOk:
        return engine + " δεν δήλωσε ότι είναι έτοιμη.";
    case OutsideEngine::Fault::NoBestMove:
        return engine + " δεν έδωσε κίνηση μέσα στον χρόνο της.";
    case OutsideEngine::Fault::BadMove:
        return engine + " έδωσε κίνηση που δεν διαβάζεται: «" + move + "».";
    case OutsideEngine::Fault::IllegalMove:
        return engine + " έδωσε παράνομη κίνηση: «" + move + "».";
    }
    return engine + ".";
}

std::string SideToUserText() {
    return "Την πλευρά της παίζει τώρα ο χρήστης.";
}

std::string ShownEngineName(const std::string& name) {
    constexpr int Longest = 60;
    std::string shown;
    int characters = 0;
    for (size_t i = 0; i < name.size() && characters < Longest;) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The lead byte gives the length: 0xCE >> 5 is 6, so two bytes. A continuation byte in
        // this place gives 0.
        const size_t length = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        bool whole = length > 0 && i + length <= name.size();
        for (size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
        // Only one byte is skipped, so a good character right after a broken one is kept: 0xCE
        // followed by "A" leaves "A". Skipped bytes do not count towards the sixty.
        if (!whole) { // not UTF-8: left out
            ++i;
            continue;
        }
        if (length == 1 && (c < 0x20 || c == 0x7F))
            shown += ' ';
        else
            shown.append(name, i, length);
        i += length;
        ++characters;
    }
    return shown.empty() ? "?" : shown;
}

} // namespace skaki
