// The device models' converter over the default settings (WGS84, UTM 15N).
// Expected numbers from GeographicLib (the commands are beside each value).

#include "degrees.h"
#include "tolerances.h"

#include <hestrel-geodetics1/geodeticCoordConverter.h>
#include <hestrel-geodetics1/geodeticSettings.h>

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/geodesyConfig.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using hestrel::geodetics::geodeticCoordConverter_t;
using hestrel::geodetics::geodeticSettings_t;
using vorn_common_qt::position_t;

namespace {

// The settings object is a shared instance. The input datum set in the standard-forms test must be
// undone in TearDown, and SetUp guards against earlier suites.
class CoordConverter : public ::testing::Test {
protected:
    geodeticSettings_t& gs = geodeticSettings_t::instance();
    geodeticCoordConverter_t converter;
    void SetUp() override { gs.useDefaults(); }
    void TearDown() override { gs.useDefaults(); }
};

TEST_F(CoordConverter, PlaneAndConvergenceAgreeWithTransverseMercatorProj) {
    // echo "27.25 -91.5" | TransverseMercatorProj -l -93 -k 0.9996 -p 6
    //   -> 148502.184544 3015015.723566 0.686936900317 0.999872231536 (x + 500000 false easting)
    double x = 0, y = 0;
    // xyPosition includes the 500000 m false easting: 148502.184544 + 500000 = 648502.184544.
    ASSERT_TRUE(converter.xyPosition(position_t(27.25 * deg, -91.5 * deg), x, y));
    EXPECT_NEAR(x, 648502.184544, mm);
    EXPECT_NEAR(y, 3015015.723566, mm);
    double c = 0;
    // Convergence is asked for by grid coordinates, not by position. At -91.5 degrees, east of the
    // -93 central meridian, it is positive: 0.6869 degrees.
    ASSERT_TRUE(converter.convergence(x, y, c));
    EXPECT_NEAR(c, 0.686936900317 * deg, 1e-9);

    position_t back;
    // The input datum is WGS84 by default, so the grid point maps back to the starting latitude
    // and longitude.
    ASSERT_TRUE(converter.xy2input(x, y, back));
    EXPECT_NEAR(back.latitude, 27.25 * deg, mmRad);
    EXPECT_NEAR(back.longitude, -91.5 * deg, mmRad);
}

TEST_F(CoordConverter, TraverseAgreesWithGeodSolve) {
    const struct {
        double lat, lon, azimuthDeg, distance, toLat, toLon;
    } cases[] = {
        // echo "27.25 -91.5 30 1500" | GeodSolve -p 12
        {27.25, -91.5, 30, 1500, 27.261723166008071, -91.492426084132049},
        // echo "-33.9 18.4 250 12000" | GeodSolve -p 12
        {-33.9, 18.4, 250, 12000, -33.936941143515170, 18.278031931808577},
    };
    // traverse takes the distance in metres and then the azimuth in radians. The second case
    // checks a southern, east-longitude start.
    for (const auto& c : cases) {
        position_t to;
        ASSERT_TRUE(converter.traverse(position_t(c.lat * deg, c.lon * deg), c.distance, c.azimuthDeg * deg, to));
        EXPECT_NEAR(to.latitude, c.toLat * deg, mmRad);
        EXPECT_NEAR(to.longitude, c.toLon * deg, mmRad);
    }
}

TEST_F(CoordConverter, StandardFormsFollowTheSettingsAndWorkInPlace) {
    ASSERT_TRUE(gs.setInputDatum(lxgeodesy::DATUM_NAD27));
    // echo "26.5 -88.5" | cs2cs -f %.12f EPSG:4267 EPSG:4326
    position_t p(26.5 * deg, -88.5 * deg);
    // The same object is used as input and output, so the conversion must read the position before
    // it writes the result.
    ASSERT_TRUE(converter.input2standard(p, p));
    EXPECT_NEAR(p.latitude, 26.500355147419 * deg, mmRad);
    EXPECT_NEAR(p.longitude, -88.500038208250 * deg, mmRad);
    // The inverse shift is checked to 1e-12 rad, far tighter than mmRad, so the round trip closes
    // almost exactly.
    ASSERT_TRUE(converter.standard2input(p, p));
    EXPECT_NEAR(p.latitude, 26.5 * deg, 1e-12);
    EXPECT_NEAR(p.longitude, -88.5 * deg, 1e-12);

    position_t display, standard;
    ASSERT_TRUE(converter.standard2display(position_t(0.5, -1.6), display));   // display datum WGS84: unchanged
    EXPECT_NEAR(display.latitude, 0.5, 1e-15);
    ASSERT_TRUE(converter.display2standard(display, standard));
    EXPECT_NEAR(standard.longitude, -1.6, 1e-15);
}

TEST_F(CoordConverter, FailuresLeaveNothingValid) {
    // Each failing call below either writes this unset value into its outputs or leaves them
    // alone, as checked one by one.
    const double unset = std::numeric_limits<double>::max();
    // Only the latitude is set, so the position is incomplete and input2standard refuses it.
    position_t half;
    half.setLatitude(0.5);
    position_t out(0.1, 0.1);
    EXPECT_FALSE(converter.input2standard(half, out));
    EXPECT_FALSE(out.isValid());
    EXPECT_EQ(out.latitude, unset);
    EXPECT_FALSE(converter.traverse(position_t(0.5, -1.6), std::nan(""), 0.0, out));
    EXPECT_FALSE(out.isValid());
    EXPECT_FALSE(converter.xy2input(std::nan(""), 3e6, out));
    EXPECT_FALSE(out.isValid());
    double x = 0, y = 0;
    // 2.0 rad is about 114.6 degrees. The failure writes the unset value into x.
    EXPECT_FALSE(converter.xyPosition(position_t(2.0, 0.0), x, y));   // latitude beyond the pole
    EXPECT_EQ(x, unset);
    // Unlike xyPosition, a failed convergence leaves its output untouched, so c keeps 7.
    double c = 7;
    EXPECT_FALSE(converter.convergence(unset, 0.0, c));
    EXPECT_EQ(c, 7);
}

}  // namespace
