#include "PositionFaultText.h"

QString positionFaultText(PositionFault fault) {
    switch (fault) {
    case PositionFault::None:
        return {};
    case PositionFault::KingCount:
        return QStringLiteral("Κάθε πλευρά πρέπει να έχει ακριβώς έναν βασιλιά.");
    case PositionFault::PawnOnEdgeRank:
        return QStringLiteral(
            "Ένας στρατιώτης δεν μπορεί να βρίσκεται στην πρώτη ή στην τελευταία γραμμή.");
    case PositionFault::TooManyPieces:
        return QStringLiteral("Μια πλευρά έχει περισσότερα από 16 κομμάτια.");
    case PositionFault::TooManyPawns:
        return QStringLiteral("Μια πλευρά έχει περισσότερους από 8 στρατιώτες.");
    case PositionFault::TooManyPromoted:
        return QStringLiteral("Μια πλευρά έχει περισσότερες βασίλισσες, πύργους, αξιωματικούς ή "
                              "άλογα από όσα επιτρέπουν οι στρατιώτες που της λείπουν.");
    case PositionFault::WaitingSideInCheck:
        return QStringLiteral("Ο βασιλιάς της πλευράς που δεν παίζει βρίσκεται σε σαχ.");
    }
    return {};
}
