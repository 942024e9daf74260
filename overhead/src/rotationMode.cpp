#include <hestrel-overhead1/rotationMode.h>

#include <vorn-common-qt1/displayStrings.h>

namespace hestrel::overhead {

namespace {
const QString names[rotationModeCount] = {
    QStringLiteral("North Up (Grid)"),    QStringLiteral("User Defined (Grid)"), QStringLiteral("North Up (True)"),
    QStringLiteral("User Defined (True)"), QStringLiteral("Heading Up"),         QStringLiteral("Stern Up")};
}

const QString& rotationModeString(rotationMode_t mode) {
    return mode < rotationModeCount ? names[mode] : vorn_common_qt::UnknownString;
}

rotationMode_t rotationModeFromString(const QString& text) {
    for (unsigned m = 0; m < rotationModeCount; ++m)
        if (names[m] == text)
            return rotationMode_t(m);
    return rotationModeCount;
}

bool isRotationModeUserDefined(rotationMode_t mode) {
    return mode == rotationUserDefinedGrid || mode == rotationUserDefinedTrue;
}

bool isRotationModeGrid(rotationMode_t mode) { return mode == rotationNorthUpGrid || mode == rotationUserDefinedGrid; }

}
