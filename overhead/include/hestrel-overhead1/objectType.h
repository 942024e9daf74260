#pragma once
// The kinds of object: the number an object's type holds and the CSV files
// carry, and the text the objects file stores.

#include <QString>

namespace hestrel::overhead {

enum objectType_t : unsigned {
    objectPlatform = 0,
    objectBlock = 1,
    objectFlowline = 2,
    objectPipeline = 3,
    objectFairway = 4,
    objectEscapePath = 5,
    objectCable = 6,
    objectProtected = 7,
    objectNoGo = 8,
    objectUnknown = 9   // and every value above
};

// The text of a known type, the common unknown text otherwise.
const QString& objectTypeString(const objectType_t& type);
// The first text equal to the argument (exact, case-sensitive); objectUnknown for none.
objectType_t objectTypeFromString(const QString& text);

}
