/*
 * Maps alert types to display names and back, tells which kind of number a type carries, and
 * builds per-type config keys.
 */
#include <hestrel-overhead1/alertType.h>

#include <vorn-common-qt1/displayStrings.h>

namespace hestrel::overhead {

namespace {
// The array has one entry per type below alertNone, in enum order.
const QString alertTypeNames[alertNone] = {
    QStringLiteral("White Alert"),         QStringLiteral("Yellow Alert"),        QStringLiteral("Red Alert"),
    QStringLiteral("NoGo Warn"),           QStringLiteral("NoGo Alert"),          QStringLiteral("Navigation Alert"),
    QStringLiteral("White HDG Deviation"), QStringLiteral("Yellow HDG Deviation"), QStringLiteral("Red HDG Deviation")};
}

const QString& alertTypeString(const alertType_t& type) {
    return type < alertNone ? alertTypeNames[type] : vorn_common_qt::UnknownString;
}

// Needs an exact, case-sensitive match; any other text gives alertNone.
alertType_t alertTypeFromString(const QString& text) {
    for (unsigned t = 0; t < alertNone; ++t)
        if (alertTypeNames[t] == text)
            return alertType_t(t);
    return alertNone;
}

// Types up to alertRed carry a distance and the three HDG deviation types carry an angle. All the
// others carry nothing.
numericValueType_t numericValueType(const alertType_t& type) {
    if (type <= alertRed)
        return numericDistance;
    if (type >= alertWhiteHdgDeviation && type <= alertRedHdgDeviation)
        return numericAngle;
    return numericNone;
}

// For example, type 3 and field "level" give "alert_3_level".
std::string alertOutputKey(int type, const std::string& field) {
    return "alert_" + std::to_string(type) + "_" + field;
}

}
