#pragma once
// The nine alerts of the overhead view and the kind of threshold each carries.

#include <QString>

#include <string>

namespace hestrel::overhead {

enum alertType_t : unsigned {
    alertWhite = 0,
    alertYellow = 1,
    alertRed = 2,
    alertNoGoWarn = 3,
    alertNoGoAlert = 4,
    alertNavigation = 5,
    alertWhiteHdgDeviation = 6,
    alertYellowHdgDeviation = 7,
    alertRedHdgDeviation = 8,
    alertNone = 9   // no alert: an unknown name, or nothing being edited
};

// What an alert's threshold measures: nothing, metres or radians.
enum numericValueType_t : unsigned { numericNone = 0, numericDistance = 1, numericAngle = 2 };

// The alert's display name; the common unknown text from alertNone on.
const QString& alertTypeString(const alertType_t& type);
// The first alert whose name equals the text exactly; alertNone when none does.
alertType_t alertTypeFromString(const QString& text);
numericValueType_t numericValueType(const alertType_t& type);
// The settings key of one field of an alert: "alert_<type>_<field>".
std::string alertOutputKey(int type, const std::string& field);

}
