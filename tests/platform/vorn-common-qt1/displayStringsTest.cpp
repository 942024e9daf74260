// Texts by hand: 100 m = 328.083 ftUS; 2.572222 m/s = 5.0 kn (1 kn = 0.514444 m/s);
// 1700000000 s = 2023-11-14 22:13:20 UTC (date -u -d @1700000000).
#include "degrees.h"

#include <vorn-common-qt1/displayStrings.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace vorn_common_qt;

namespace {
}

TEST(DisplayStrings, Values)
{
    // DBL_MAX and NaN both print "No Data". So does a latitude of 2.0 rad, about 114.6 degrees,
    // past the pole. Longitude degrees are padded to three digits, as in 091.
    struct { QString text; const char* expected; } cases[] = {
        {distanceString(12.3456, distanceMetres, 2), "12.35 m"},
        {distanceString(100, distanceUsSurveyFeet, 2), "328.08 ftUS"},
        {distanceString(DBL_MAX, distanceMetres, 2), "No Data"},
        {distanceString(NAN, distanceMetres, 2), "No Data"},
        {angleString(M_PI / 4, 2), "45.00\u00b0"},
        {angleString(-M_PI, 1), "-180.0\u00b0"},
        {angleString(DBL_MAX, 1), "No Data"},
        {speedString(2.572222, speedKnots, 1), "5.0 kn"},
        {speedString(2.5, speedMetresPerSecond, 2), "2.50 m/s"},
        {speedString(10, speedKilometresPerHour, 0), "36 km/h"},
        {latitudeString(-27.5 * deg, latLonStringOptions_t(latLonDegreesMinutes)), "27\u00b030.00000'S"},
        {latitudeString(DBL_MAX, latLonStringOptions_t()), "No Data"},
        {latitudeString(2.0, latLonStringOptions_t()), "No Data"},
        {longitudeString(-91.5 * deg, latLonStringOptions_t(latLonDegrees)), "091.5000000\u00b0W"},
        {utcString(0), "1970-01-01 00:00:00"},
        {utcString(1700000000.25, MillisecondTimeFormatString), "2023-11-14 22:13:20.250"},
        {utcString(DBL_MAX), "No Data"},
    };
    // Expected texts hold the degree sign as UTF-8 bytes, so they are decoded with fromUtf8 before
    // comparing.
    for (const auto& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));

    latLonStringOptions_t signedSeconds(latLonDegreesMinutesSeconds);
    // Without the hemisphere letter, west is shown as a leading minus sign: -91.5 degrees becomes
    // 91°30'00.000" with the sign in front.
    signedSeconds.hemisphereLetter = false;
    EXPECT_EQ(longitudeString(-91.5 * deg, signedSeconds), QString::fromUtf8("-091\u00b030'00.000\""));
}
