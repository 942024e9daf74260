#pragma once
// fixMode_t: a GNSS receiver's fix mode as the engine delivers it (one byte,
// the receiver's own quality code). Codes above 8 are kept as they come.

#include <cstdint>

namespace vorn_common_qt {

enum fixMode_t : uint8_t {
    fixModeNoFix = 0,
    fixModeAutonomous = 1,
    fixModeDifferential = 2,
    fixModePrecise = 3,
    fixModeRtkFixed = 4,
    fixModeRtkFloat = 5,
    fixModeEstimated = 6,
    fixModeManual = 7,
    fixModeSimulated = 8,
};

}
