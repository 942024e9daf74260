/*
 * Gives the display name of a vessel type by indexing a table kept in enum order; any value at or
 * past vesselTypeCount gets the shared unknown string.
 */
#include <hestrel-overhead1/vesselType.h>

#include <vorn-common-qt1/displayStrings.h>

namespace hestrel::overhead {

namespace {
const QString vesselTypeNames[vesselTypeCount] = {QStringLiteral("Invalid Vessel"), QStringLiteral("Primary Vessel"),
                                        QStringLiteral("Ghost Ship"), QStringLiteral("Auxiliary Vessel"),
                                        QStringLiteral("AIS Vessel")};
}

const QString& vesselTypeString(vesselType_t type) {
    return type < vesselTypeCount ? vesselTypeNames[type] : vorn_common_qt::UnknownString;
}

}
