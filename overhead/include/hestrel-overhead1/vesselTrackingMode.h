#pragma once
// How the overhead map follows the primary vessel.

#include <QString>

namespace hestrel::overhead {

enum vesselTrackingMode_t : unsigned {
    vesselTrackingOff = 0,
    vesselTrackingCenter = 1,
    vesselTrackingKeepInView = 2,
    vesselTrackingModeCount = 3
};

// The mode's name; the common unknown text for a value without one.
const QString& vesselTrackingModeString(vesselTrackingMode_t mode);
// The mode whose name equals the text, vesselTrackingModeCount when none.
vesselTrackingMode_t vesselTrackingModeFromString(const QString& text);

}
