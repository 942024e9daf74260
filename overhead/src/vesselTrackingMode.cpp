/*
 * Maps each vessel tracking mode to its display name and back. The name table is indexed by mode
 * value, so it must stay in the enum's order.
 */
#include <hestrel-overhead1/vesselTrackingMode.h>

#include <vorn-common-qt1/displayStrings.h>

namespace hestrel::overhead {

namespace {
const QString trackingModeNames[vesselTrackingModeCount] = {QStringLiteral("Off"), QStringLiteral("Center"),
                                                QStringLiteral("Keep In View")};
}

const QString& vesselTrackingModeString(vesselTrackingMode_t mode) {
    return mode < vesselTrackingModeCount ? trackingModeNames[mode] : vorn_common_qt::UnknownString;
}

// The match is exact and case-sensitive, so "keep in view" is not found; any unmatched text
// returns vesselTrackingModeCount.
vesselTrackingMode_t vesselTrackingModeFromString(const QString& text) {
    for (unsigned m = 0; m < vesselTrackingModeCount; ++m)
        if (trackingModeNames[m] == text)
            return vesselTrackingMode_t(m);
    return vesselTrackingModeCount;
}

}
