#pragma once
// Display units of distances and speeds. The model keeps metres and metres per
// second; these convert for display and input.

#include <QString>

namespace vorn_common_qt {

// 1 US survey foot = 1200/3937 m; 1 international foot = 0.3048 m.
enum distanceUnit_t { distanceMetres = 0, distanceUsSurveyFeet = 1, distanceInternationalFeet = 2 };
// 1 knot = 1852 m per hour.
enum speedUnit_t { speedKnots = 0, speedMetresPerSecond = 1, speedKilometresPerHour = 2 };

// Metres (or metres per second) in one of the unit; 1 for a value outside the enumeration.
double metresPerUnit(distanceUnit_t unit);
double metresPerSecondPerUnit(speedUnit_t unit);

// The largest double ("not set") passes through unchanged.
double convertDistance(double value, distanceUnit_t from, distanceUnit_t to);
double convertSpeed(double value, speedUnit_t from, speedUnit_t to);

// The unit's short text: "m", "ftUS", "ft" / "kn", "m/s", "km/h". It is both
// the display suffix and the settings text.
QString distanceUnitString(distanceUnit_t unit);
QString speedUnitString(speedUnit_t unit);
// Back from the text; metres (knots) and *ok false for an unknown text.
distanceUnit_t distanceUnitFromString(const QString& text, bool* ok = nullptr);
speedUnit_t speedUnitFromString(const QString& text, bool* ok = nullptr);

}
