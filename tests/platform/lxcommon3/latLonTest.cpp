// Expected texts by hand: 27.5° = 27°30'; 27°30'15" = 27.504166...°;
// 10°59.9999' rounds at 3 decimals to 11°00.000'; 33.9° = 33°54'.
#include "degrees.h"

#include <lxcommon3/latLonParser.h>
#include <lxcommon3/latLonPrinter.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace lxcommon;

namespace {
}

// The format numbers as the cases use them: coord 0 decimal degrees, 1 degrees and minutes, 2
// degrees, minutes and seconds; hemisphere 0 a sign, 1 a letter after, 2 a letter before;
// separator 0 spaces, 1 degree and minute signs, 2 colons.
struct printCase { bool latitude; double degrees; int coord, hemisphere, separator, precision; const char* text; };
class LatLonPrint : public ::testing::TestWithParam<printCase> {};
TEST_P(LatLonPrint, Text)
{
    const auto& c = GetParam();
    latLonPrinter_t p;
    p.coordFormat = c.coord;
    p.hemisphereFormat = c.hemisphere;
    p.separatorFormat = c.separator;
    p.precision = c.precision;
    // The printer takes radians, so each case's degrees are scaled by deg.
    EXPECT_EQ(c.latitude ? p.printLatitude(c.degrees * deg) : p.printLongitude(c.degrees * deg), c.text);
}
// Longitudes print three degree digits and latitudes two. 10°59.9999' rounds at three decimals to
// 11°00.000', carrying into the degrees. -180 and 180 both print as 180°E, 190 wraps to 170°W, and
// -1e-12 prints as zero with N, not S. Latitude 91 and NaN give an empty text.
INSTANTIATE_TEST_SUITE_P(, LatLonPrint, ::testing::Values(
    printCase{true, 27.5, 1, 1, 1, 3, "27\xc2\xb0" "30.000'N"},
    printCase{true, -27.5, 1, 1, 1, 3, "27\xc2\xb0" "30.000'S"},
    printCase{true, 27.5 + 15.0 / 3600, 2, 2, 1, 2, "N27\xc2\xb0" "30'15.00\""},
    printCase{false, -91.5, 1, 1, 0, 3, "091 30.000 W"},
    printCase{false, -91.5, 0, 0, 2, 6, "-091.500000"},
    printCase{false, 151.2, 0, 1, 1, 4, "151.2000\xc2\xb0" "E"},
    printCase{true, 5.25, 1, 2, 1, 0, "N05\xc2\xb0" "15'"},
    printCase{true, 10 + 59.9999 / 60, 1, 1, 1, 3, "11\xc2\xb0" "00.000'N"},
    printCase{true, -33.9, 1, 1, 2, 3, "33:54.000 S"},
    printCase{true, -33.9, 2, 2, 0, 1, "S 33 54 00.0"},
    printCase{false, 180, 1, 1, 1, 3, "180\xc2\xb0" "00.000'E"},
    printCase{false, -180, 1, 1, 1, 3, "180\xc2\xb0" "00.000'E"},
    printCase{false, 190, 1, 1, 1, 3, "170\xc2\xb0" "00.000'W"},
    printCase{true, -1e-12, 1, 0, 1, 3, "00\xc2\xb0" "00.000'"},
    printCase{true, -1e-12, 1, 1, 1, 3, "00\xc2\xb0" "00.000'N"},
    printCase{true, 91, 1, 1, 1, 3, ""},
    printCase{true, NAN, 1, 1, 1, 3, ""}));

struct parseCase { bool latitude; const char* text; bool ok; double degrees; };
class LatLonParse : public ::testing::TestWithParam<parseCase> {};
TEST_P(LatLonParse, Value)
{
    const auto& c = GetParam();
    latLonParser_t p;
    // r starts at 7 so a failed parse can be seen to leave it untouched.
    double r = 7;
    const int result = c.latitude ? p.parseLatitude(std::string(c.text), r) : p.parseLongitude(std::string(c.text), r);
    // Any result above 0 counts as success.
    EXPECT_EQ(result > 0, c.ok) << c.text;
    if (c.ok)
        EXPECT_NEAR(r / deg, c.degrees, 1e-12) << c.text;
    else
        EXPECT_EQ(r, 7) << c.text;
}
// Accepted: a Latin-1 degree byte, ordinal and prime signs, a Unicode minus, lower-case letters
// and surrounding spaces. Refused: 60 minutes, fractional degrees followed by minutes, a sign
// together with a hemisphere letter, a decimal comma, a letter of the other axis, and values past
// 90 or 180.
INSTANTIATE_TEST_SUITE_P(, LatLonParse, ::testing::Values(
    parseCase{true, "27 30.000 N", true, 27.5},
    parseCase{true, "27\xc2\xb0" "30.000'S", true, -27.5},
    parseCase{true, "N27\xc2\xb0" "30'15.00\"", true, 27.5 + 15.0 / 3600},
    parseCase{true, "-27.5", true, -27.5},
    parseCase{true, "+45", true, 45},
    parseCase{true, "\xe2\x88\x92" "45", true, -45},
    parseCase{true, " s 27 30 ", true, -27.5},
    parseCase{true, "27:30:15.5N", true, 27.5 + 15.5 / 3600},
    parseCase{true, "27\xc2\xba" "30\xe2\x80\xb2" "15\xe2\x80\xb3 N", true, 27.5 + 15.0 / 3600},
    parseCase{true, "27\xb0" "30'N", true, 27.5},
    parseCase{true, "90", true, 90},
    parseCase{false, "091 30.000 W", true, -91.5},
    parseCase{false, "e 10", true, 10},
    parseCase{false, "180", true, 180},
    parseCase{true, "", false, 0},
    parseCase{true, "N", false, 0},
    parseCase{true, "27 60", false, 0},
    parseCase{true, "27.5 30", false, 0},
    parseCase{true, "90.0001", false, 0},
    parseCase{true, "-27 S", false, 0},
    parseCase{true, "27,5", false, 0},
    parseCase{true, "27 E", false, 0},
    parseCase{true, "27 30 S N", false, 0},
    parseCase{true, "1 2 3 4", false, 0},
    parseCase{true, "27..5", false, 0},
    parseCase{true, "27 -30", false, 0},
    parseCase{true, ".", false, 0},
    parseCase{false, "180.5", false, 0},
    parseCase{false, "10 N", false, 0}));

// Every style the printer has reads back to the printed precision.
TEST(LatLonText, EveryPrintedStyleParsesBack)
{
    latLonPrinter_t printer;
    latLonParser_t parser;
    // 27 format combinations for five values; the longitude is twice the latitude so it reaches
    // past 90, down to -178.246912.
    for (int coord = 0; coord <= 2; ++coord)
        for (int hemisphere = 0; hemisphere <= 2; ++hemisphere)
            for (int separator = 0; separator <= 2; ++separator)
                for (double degrees : {-89.123456, -0.5, 0.0, 12.999999, 45.25}) {
                    printer.coordFormat = coord;
                    printer.hemisphereFormat = hemisphere;
                    printer.separatorFormat = separator;
                    // At six places decimal degrees round by at most 0.5e-6, inside the 1e-6
                    // tolerance; minutes and seconds at six places are finer still.
                    printer.precision = 6;
                    double lat = 0, lon = 0;
                    const std::string latText = printer.printLatitude(degrees * deg);
                    const std::string lonText = printer.printLongitude(2 * degrees * deg);
                    ASSERT_GT(parser.parseLatitude(latText, lat), 0) << latText;
                    ASSERT_GT(parser.parseLongitude(lonText, lon), 0) << lonText;
                    EXPECT_NEAR(lat / deg, degrees, 1e-6) << latText;
                    EXPECT_NEAR(lon / deg, 2 * degrees, 1e-6) << lonText;
                }
}
