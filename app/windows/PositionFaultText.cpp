/*
 * Decodes the fault's reason as UTF-8, so its Greek letters survive.
 */
#include "app/windows/PositionFaultText.h"

namespace skaki {

QString positionFaultText(PositionFault fault) {
    return QString::fromUtf8(PositionFaultReason(fault));
}

} // namespace skaki
