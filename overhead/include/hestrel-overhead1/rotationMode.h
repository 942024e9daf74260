#pragma once
// How the overhead map is turned.

#include <QString>

namespace hestrel::overhead {

enum rotationMode_t : unsigned {
    rotationNorthUpGrid = 0,
    rotationUserDefinedGrid = 1,
    rotationNorthUpTrue = 2,
    rotationUserDefinedTrue = 3,
    rotationHeadingUp = 4,
    rotationSternUp = 5,
    rotationModeCount = 6
};

// The mode's name; the common unknown text for a value without one.
const QString& rotationModeString(rotationMode_t mode);
// The mode whose name equals the text, rotationModeCount when none.
rotationMode_t rotationModeFromString(const QString& text);
bool isRotationModeUserDefined(rotationMode_t mode);
bool isRotationModeGrid(rotationMode_t mode);

// An angle in radians wrapped into [0, 2*pi).
double normalizeAngle(double radians);

}
