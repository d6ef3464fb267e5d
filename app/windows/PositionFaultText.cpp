/*
 * Decodes the reason as UTF-8, so that its Greek letters survive.
 */
#include "PositionFaultText.h"

QString positionFaultText(PositionFault fault) {
    return QString::fromUtf8(PositionFaultReason(fault));
}
