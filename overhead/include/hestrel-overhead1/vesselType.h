#pragma once
// The kinds of vessel the overhead view keeps.

#include <QString>

namespace hestrel::overhead {

enum vesselType_t : unsigned {
    vesselInvalid = 0,
    vesselPrimary = 1,
    vesselGhost = 2,
    vesselAuxiliary = 3,
    vesselAis = 4,
    vesselTypeCount = 5
};

// The type's name; the common unknown text for a value without one.
const QString& vesselTypeString(vesselType_t type);

}
