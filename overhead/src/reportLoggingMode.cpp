/*
 * Converts report logging modes and report field indexes to their display and settings names, and
 * mode names back to modes. Any index past the end maps to the shared Unknown string. Text that
 * matches no mode gives reportLoggingModeCount, which the callers treat as neither Time nor
 * Distance.
 */
#include <hestrel-overhead1/reportLoggingMode.h>

#include <vorn-common-qt1/displayStrings.h>

namespace hestrel::overhead {

namespace {
// Array order must follow the enum values, since the enum value is the index.
const QString modeNames[reportLoggingModeCount] = {QStringLiteral("Time"), QStringLiteral("Distance")};
const QString fieldNames[reportFieldCount] = {
    QStringLiteral("Timestamp"), QStringLiteral("Easting"),        QStringLiteral("Northing"),
    QStringLiteral("Height"),    QStringLiteral("Heading"),        QStringLiteral("Pitch"),
    QStringLiteral("Roll"),      QStringLiteral("Heave"),          QStringLiteral("SOG"),
    QStringLiteral("COG"),       QStringLiteral("Distance Travelled"), QStringLiteral("Primary Offset"),
    QStringLiteral("Current Point"), QStringLiteral("Range"),      QStringLiteral("Bearing"),
    QStringLiteral("Alert Status")};
}

const QString& reportLoggingModeString(reportLoggingMode_t mode) {
    return mode < reportLoggingModeCount ? modeNames[mode] : vorn_common_qt::UnknownString;
}

// Exact, case-sensitive comparison; "time" would give reportLoggingModeCount.
reportLoggingMode_t reportLoggingModeFromString(const QString& text) {
    for (unsigned m = 0; m < reportLoggingModeCount; ++m)
        if (modeNames[m] == text)
            return reportLoggingMode_t(m);
    return reportLoggingModeCount;
}

const QString& reportLoggingFieldString(reportLoggingField_t field) {
    return field < reportFieldCount ? fieldNames[field] : vorn_common_qt::UnknownString;
}

}
