/*
 * Names the six map rotation modes by index, groups them into user defined and grid-based modes,
 * and normalises angles into [0, 2π).
 */
#include <hestrel-overhead1/rotationMode.h>

#include <vorn-common-qt1/displayStrings.h>

#include <cmath>

namespace hestrel::overhead {

namespace {
const QString rotationModeNames[rotationModeCount] = {
    QStringLiteral("North Up (Grid)"),    QStringLiteral("User Defined (Grid)"), QStringLiteral("North Up (True)"),
    QStringLiteral("User Defined (True)"), QStringLiteral("Heading Up"),         QStringLiteral("Stern Up")};
}

const QString& rotationModeString(rotationMode_t mode) {
    return mode < rotationModeCount ? rotationModeNames[mode] : vorn_common_qt::UnknownString;
}

rotationMode_t rotationModeFromString(const QString& text) {
    for (unsigned m = 0; m < rotationModeCount; ++m)
        if (rotationModeNames[m] == text)
            return rotationMode_t(m);
    return rotationModeCount;
}

// Only the two user defined modes qualify.
bool isRotationModeUserDefined(rotationMode_t mode) {
    return mode == rotationUserDefinedGrid || mode == rotationUserDefinedTrue;
}

bool isRotationModeGrid(rotationMode_t mode) { return mode == rotationNorthUpGrid || mode == rotationUserDefinedGrid; }

// fmod keeps the sign of its input, so a negative remainder is shifted up by 2π. For example, -π/2
// gives 3π/2 and 5π gives π.
double normalizeAngle(double radians) {
    constexpr double twoPi = 2.0 * M_PI;
    double r = std::fmod(radians, twoPi);
    if (r < 0.0)
        r += twoPi;
    if (r >= twoPi)   // a tiny negative angle rounds up to 2*pi
        r -= twoPi;
    return r;
}

}
