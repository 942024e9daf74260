#pragma once
// What triggers a report record, and the columns of the report log.

#include <QString>

namespace hestrel::overhead {

enum reportLoggingMode_t : unsigned {
    reportLoggingTime = 0,
    reportLoggingDistance = 1,
    reportLoggingModeCount = 2   // no trigger: nothing is logged
};

// The mode's name; the common unknown text for a value without one.
const QString& reportLoggingModeString(reportLoggingMode_t mode);
// The mode whose name equals the text, reportLoggingModeCount when none.
reportLoggingMode_t reportLoggingModeFromString(const QString& text);

enum reportLoggingField_t : unsigned {
    reportFieldTimestamp = 0,
    reportFieldEasting,
    reportFieldNorthing,
    reportFieldHeight,
    reportFieldHeading,
    reportFieldPitch,
    reportFieldRoll,
    reportFieldHeave,
    reportFieldSog,
    reportFieldCog,
    reportFieldDistanceTravelled,
    reportFieldPrimaryOffset,
    reportFieldCurrentPoint,
    reportFieldRange,
    reportFieldBearing,
    reportFieldAlertStatus,
    reportFieldCount = 16
};

// The column's name as the log's header writes it; the common unknown text
// for a value without one.
const QString& reportLoggingFieldString(reportLoggingField_t field);

}
