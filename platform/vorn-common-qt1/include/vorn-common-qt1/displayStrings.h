#pragma once
// Display texts of the console: constant words and value texts.
//
// A value that is not set (the largest double) or not finite shows as
// NoDataString. Angles and positions come in radians, distances in metres,
// speeds in metres per second, times as data times (UTC seconds since 1970).

#include <vorn-common-qt1/units.h>

#include <QChar>
#include <QString>

#include <cstdint>

namespace vorn::link { enum connection_t : uint8_t; }

namespace vorn_common_qt {

inline const QString NoDataString = QStringLiteral("No Data");
inline const QString NoneString = QStringLiteral("None");
inline const QString UnknownString = QStringLiteral("Unknown");
inline const QString YesString = QStringLiteral("Yes");
inline const QString NoString = QStringLiteral("No");
// QDateTime formats of displayed and logged times (UTC plus the GUI's offset).
inline const QString TimeFormatString = QStringLiteral("yyyy-MM-dd hh:mm:ss");
inline const QString MillisecondTimeFormatString = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
constexpr QChar degreeSymbolChar(0x00B0);

// The GUI's choice of latitude/longitude form.
enum latLonFormat_t { latLonDegrees = 0, latLonDegreesMinutes = 1, latLonDegreesMinutesSeconds = 2 };

struct latLonStringOptions_t {
    latLonFormat_t format = latLonDegreesMinutes;
    int decimals = 5;              // of the last component
    bool hemisphereLetter = true;  // "27°30.00000'S"; false: "-27°30.00000'"

    latLonStringOptions_t() = default;
    // Decimals for about a centimetre: 7 for degrees, 5 for minutes, 3 for seconds.
    explicit latLonStringOptions_t(latLonFormat_t f);
};

// What the engine feeds a device from: "None", "Serial", "TCP", "UDP",
// "Replay"; UnknownString for any other value.
QString connectionString(vorn::link::connection_t connection);
// "12.35 m", "40.52 ftUS" (the value converted from metres into the unit).
QString distanceString(double metres, distanceUnit_t unit, int decimals);
// "45.00°" (radians shown in degrees, not wrapped).
QString angleString(double radians, unsigned decimals);
// "4.9 kn", "2.50 m/s" (the value converted from metres per second).
QString speedString(double metresPerSecond, speedUnit_t unit, int decimals);
// "27°30.00000'N", "091°30.00000'W" in the options' form.
QString latitudeString(double radians, const latLonStringOptions_t& options);
QString longitudeString(double radians, const latLonStringOptions_t& options);
// The data time in the given QDateTime format, in UTC.
QString utcString(double time, const QString& format = TimeFormatString);

}
