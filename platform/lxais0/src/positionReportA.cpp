/*
 * Decodes a class A position report from a message_t into the struct's public fields. It converts
 * tenths of a knot to metres per second, 1/10000 minute to radians, and tenths of a degree or
 * whole degrees to radians. All reads come after the type and 168-bit length checks, so each field
 * lies inside the message.
 */
#include <lxais0/positionReportA.h>

#include <numbers>

namespace lxais {
namespace {
// Metres per second in one knot: 1852 m per hour.
constexpr double knot = 1852.0 / 3600.0;
constexpr double degree = std::numbers::pi / 180.0;
// Positions are in 1/10000 minute.
constexpr int32_t perDegree = 600000;
}

positionReportA_t::positionReportA_t(const message_t& m)
{
    if (!m.valid() || m.type() < 1 || m.type() > 3 || m.bitCount() < bitLength)
        return;
    uint32_t statusCode, sog, accuracy, cog, hdg, second, raim;
    int32_t lon, lat;
    m.getUnsigned(38, 4, statusCode);
    m.getUnsigned(50, 10, sog);
    m.getUnsigned(60, 1, accuracy);
    m.getSigned(61, 28, lon);
    m.getSigned(89, 27, lat);
    m.getUnsigned(116, 12, cog);
    m.getUnsigned(128, 9, hdg);
    m.getUnsigned(137, 6, second);
    m.getUnsigned(148, 1, raim);

    mmsi = m.mmsi();
    status = navigationStatusCode_t(statusCode);
    if (sog < 1022)
        speedState = speedValid;
    else if (sog == 1022)
        speedState = speedAtLeast;
    // Example: sog 125 is 12.5 knots, about 6.43 m/s. sog 1022 gives 102.2 knots, the lower bound
    // of speedAtLeast, and 1023 leaves the speed 0.
    speed = speedState == speedNotAvailable ? 0 : sog / 10.0 * knot;
    positionAccuracy = accuracy != 0;
    // The not-available code of 181 degrees is 108600000, beyond 180 * perDegree, so it clears the
    // flag like any other out-of-range value.
    longitudeValid = lon >= -180 * perDegree && lon <= 180 * perDegree;
    longitude = longitudeValid ? double(lon) / perDegree * degree : 0;
    latitudeValid = lat >= -90 * perDegree && lat <= 90 * perDegree;
    latitude = latitudeValid ? double(lat) / perDegree * degree : 0;
    courseValid = cog < 3600;
    course = courseValid ? cog / 10.0 * degree : 0;
    // Every value from 360 to 510 clears the flag, and so does the not-available code 511.
    headingValid = hdg < 360;
    heading = headingValid ? hdg * degree : 0;
    timeStamp = second;
    raimInUse = raim != 0;
    valid_ = true;
}

}
