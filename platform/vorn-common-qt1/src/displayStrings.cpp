/*
 * Turns model values (radians, metres, metres per second, UTC seconds, link connection kinds) into
 * display texts. Each function first turns a value that is not finite, or is plus or minus the
 * largest double, into NoDataString. It then converts the value to the requested unit and prints
 * it with a fixed count of decimals. Latitude and longitude share one lxcommon3 printer.
 */
#include <vorn-common-qt1/displayStrings.h>

#include <lxcommon3/latLonPrinter.h>
#include <vorn-codec/linkFrame.h>

#include <QDateTime>
#include <cfloat>
#include <cmath>

namespace vorn_common_qt {

namespace {
bool isSet(double v)
{
    // The largest double in either sign is the "not set" mark and is treated like NaN.
    return std::isfinite(v) && std::fabs(v) != DBL_MAX;
}

QString latLonString(double radians, const latLonStringOptions_t& options, bool latitude)
{
    if (!isSet(radians))
        return NoDataString;
    lxcommon::latLonPrinter_t printer;
    printer.coordFormat = int(options.format);
    printer.hemisphereFormat = options.hemisphereLetter ? 1 : 0;
    printer.separatorFormat = 1;
    printer.precision = options.decimals;
    const std::string text = latitude ? printer.printLatitude(radians) : printer.printLongitude(radians);
    // An empty text from the printer also shows as no data.
    return text.empty() ? NoDataString : QString::fromStdString(text);
}
}

latLonStringOptions_t::latLonStringOptions_t(latLonFormat_t f)
    : format(f), decimals(f == latLonDegrees ? 7 : f == latLonDegreesMinutes ? 5 : 3)
{
}

QString connectionString(vorn::link::connection_t connection)
{
    switch (connection) {
    case vorn::link::connectionNone: return NoneString;
    case vorn::link::connectionSerial: return QStringLiteral("Serial");
    case vorn::link::connectionTcp: return QStringLiteral("TCP");
    case vorn::link::connectionUdp: return QStringLiteral("UDP");
    case vorn::link::connectionReplay: return QStringLiteral("Replay");
    }
    // Reached for a value outside the listed enumerators.
    return UnknownString;
}

QString distanceString(double metres, distanceUnit_t unit, int decimals)
{
    if (!isSet(metres))
        return NoDataString;
    return QString::number(convertDistance(metres, distanceMetres, unit), 'f', decimals) + QLatin1Char(' ')
        + distanceUnitString(unit);
}

QString angleString(double radians, unsigned decimals)
{
    if (!isSet(radians))
        return NoDataString;
    // For example, pi/4 with 1 decimal gives "45.0" followed by the degree symbol.
    return QString::number(radians * 180.0 / M_PI, 'f', int(decimals)) + degreeSymbolChar;
}

QString speedString(double metresPerSecond, speedUnit_t unit, int decimals)
{
    if (!isSet(metresPerSecond))
        return NoDataString;
    return QString::number(convertSpeed(metresPerSecond, speedMetresPerSecond, unit), 'f', decimals)
        + QLatin1Char(' ') + speedUnitString(unit);
}

QString latitudeString(double radians, const latLonStringOptions_t& options)
{
    return latLonString(radians, options, true);
}

QString longitudeString(double radians, const latLonStringOptions_t& options)
{
    return latLonString(radians, options, false);
}

QString utcString(double time, const QString& format)
{
    // QDateTime covers years up to about 292 million; stay well inside.
    if (!isSet(time) || std::fabs(time) > 1e14)
        return NoDataString;
    // Rounded to the nearest millisecond, so 12.3456 s becomes 12346 ms.
    const qint64 ms = qint64(std::llround(time * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(format);
}

}
