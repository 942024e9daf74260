// Expected numbers come from PROJ's command-line tools (cs2cs, cct, proj) and
// GeographicLib's (GeodSolve, TransverseMercatorProj); each table row names
// the command that produced it. PROJ_NETWORK=OFF for every command.

#include "degrees.h"

#include <lxgeodesy1/coordSystem.h>
#include <lxgeodesy1/coordSystemLL.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeodesy1/coordUV.h>
#include <lxgeodesy1/geodesyStore.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

using namespace lxgeodesy;

namespace {

constexpr double mm = 1e-3;
// One millimetre on the ground is about 1.6e-10 rad of latitude.
constexpr double mmRad = 1.6e-10;

coordLL_t llDeg(double latDeg, double lonDeg) { return coordLL_t(lonDeg * deg, latDeg * deg); }

struct projectionCase {
    const char* zone;
    const char* datum;
    double latDeg, lonDeg;
    double x, y;
};

class Projection : public ::testing::TestWithParam<projectionCase> {};

TEST_P(Projection, AgreesWithCs2csBothWays) {
    auto const& c = GetParam();
    coordSystemXY_t cs(getCoordSystem(c.zone, c.datum, -1.0));
    ASSERT_TRUE(cs.isValid());
    coordXY_t xy;
    ASSERT_TRUE(cs.fromLL(llDeg(c.latDeg, c.lonDeg), xy));
    EXPECT_NEAR(xy.x, c.x, mm);
    EXPECT_NEAR(xy.y, c.y, mm);
    coordLL_t ll;
    ASSERT_TRUE(cs.toLL(coordXY_t(c.x, c.y), ll));
    EXPECT_NEAR(ll.latitude, c.latDeg * deg, mmRad);
    EXPECT_NEAR(ll.longitude, c.lonDeg * deg, mmRad);
}

INSTANTIATE_TEST_SUITE_P(, Projection, ::testing::Values(
    // echo "27.25 -91.5" | cs2cs -f %.6f EPSG:4326 EPSG:32615   -> 648502.184544 3015015.723566
    projectionCase{"utm_15n", "WGS84", 27.25, -91.5, 648502.184544, 3015015.723566},
    // zone edges: echo "28.0 -90.0" / "28.0 -96.0" | cs2cs -f %.6f EPSG:4326 EPSG:32615
    projectionCase{"utm_15n", "WGS84", 28.0, -90.0, 795043.488577, 3100830.818150},
    projectionCase{"utm_15n", "WGS84", 28.0, -96.0, 204956.511423, 3100830.818150},
    // 9 degrees east of the central meridian, beyond the band but within reach:
    // echo "26.0 -84.0" | cs2cs -f %.6f EPSG:4326 EPSG:32615
    projectionCase{"utm_15n", "WGS84", 26.0, -84.0, 1402997.943641, 2906944.023691},
    // southern hemisphere: echo "-24.5 -43.2" | cs2cs -f %.6f EPSG:4326 EPSG:32723
    projectionCase{"utm_23s", "WGS84", -24.5, -43.2, 682385.455666, 7289226.370607},
    // across the antimeridian: echo "10 179" | cs2cs -f %.6f EPSG:4326 EPSG:32601
    //                     and echo "-10 -179.5" | cs2cs -f %.6f EPSG:4326 EPSG:32760
    projectionCase{"utm_1n", "WGS84", 10.0, 179.0, 61280.711984, 1108075.001429},
    projectionCase{"utm_60s", "WGS84", -10.0, -179.5, 883810.155376, 8892549.971941},
    // Clarke 1866, projection only: echo "27.25 -91.5" | cs2cs -f %.6f EPSG:4267 EPSG:26715
    projectionCase{"utm_15n", "NAD27", 27.25, -91.5, 648504.959091, 3014847.374809}));

// NAD27 uses one fixed transformation everywhere: EPSG:1173 "NAD27 to WGS 84 (4)",
// a geocentric translation (-8, 160, 176) m. cs2cs EPSG:4267 EPSG:4326 picks an
// operation per point by area of use (at 27.25 -91.5 it picks "NAD27 to WGS 84 (6)"),
// so the references use either a point where it picks (4) or the explicit parameters.
TEST(DatumShift, Nad27ToWgs84MatchesTheSameOperationInProj) {
    coordSystemLL_t nad27(getCoordSystem(coordSystemIdentifier_t(DATUM_NAD27, ZONE_LL)));
    ASSERT_TRUE(nad27.isValid());
    coordLLE_t out;
    // echo "26.5 -88.5" | PROJ_DEBUG=2 cs2cs -f %.12f EPSG:4267 EPSG:4326
    //   -> "Using coordinate operation NAD27 to WGS 84 (4)", 26.500355147419 -88.500038208250
    ASSERT_TRUE(nad27.toWGS84(coordLLE_t(llDeg(26.5, -88.5), 0.0), out));
    EXPECT_NEAR(out.latitude, 26.500355147419 * deg, mmRad);
    EXPECT_NEAR(out.longitude, -88.500038208250 * deg, mmRad);
    // echo "-91.5 27.25" | cs2cs -f %.12f +proj=longlat +ellps=clrk66 +towgs84=-8,160,176
    //   +to +proj=longlat +datum=WGS84                           -> -91.500123044911 27.250327562548
    // echo "-91.5 27.25 25 0" | cct -d 12 +proj=pipeline +step +proj=unitconvert +xy_in=deg
    //   +xy_out=rad +step +proj=cart +ellps=clrk66 +step +proj=helmert +x=-8 +y=160 +z=176
    //   +step +inv +proj=cart +ellps=WGS84 +step +proj=unitconvert +xy_in=rad +xy_out=deg
    //                                                             -> height -16.767288385890
    ASSERT_TRUE(nad27.toWGS84(coordLLE_t(llDeg(27.25, -91.5), 25.0), out));
    EXPECT_NEAR(out.latitude, 27.250327562548 * deg, mmRad);
    EXPECT_NEAR(out.longitude, -91.500123044911 * deg, mmRad);
    EXPECT_NEAR(out.height, -16.767288385890, mm);
    coordLLE_t back;
    ASSERT_TRUE(nad27.fromWGS84(out, back));
    EXPECT_NEAR(back.latitude, 27.25 * deg, 1e-12);
    EXPECT_NEAR(back.longitude, -91.5 * deg, 1e-12);
    EXPECT_NEAR(back.height, 25.0, 1e-6);
    // An unset height is taken as 0 for the shift and stays unset.
    ASSERT_TRUE(nad27.toWGS84(coordLLE_t(llDeg(27.25, -91.5), unsetValue), out));
    EXPECT_EQ(out.height, unsetValue);
    EXPECT_NEAR(out.latitude, 27.250327562548 * deg, mmRad);
}

TEST(DatumShift, StandardCoordinatesOfAProjectedNad27System) {
    coordSystemXY_t cs(getCoordSystem(DATUM_NAD27, "utm_15n"));
    // echo "-91.5 27.25" | cs2cs -f %.6f +proj=longlat +datum=WGS84 +to +proj=utm +zone=15
    //   +ellps=clrk66 +towgs84=-8,160,176                          -> 648517.577244 3014811.232221
    coordXY_t xy;
    ASSERT_TRUE(cs.fromStandard(llDeg(27.25, -91.5), xy));
    EXPECT_NEAR(xy.x, 648517.577244, mm);
    EXPECT_NEAR(xy.y, 3014811.232221, mm);
    coordLL_t ll;
    ASSERT_TRUE(cs.toStandard(coordXY_t(648517.577244, 3014811.232221), ll));
    EXPECT_NEAR(ll.latitude, 27.25 * deg, mmRad);
    EXPECT_NEAR(ll.longitude, -91.5 * deg, mmRad);
}

struct factorsCase {
    const char* zone;
    double latDeg, lonDeg;
    double scale, convergenceDeg;
};

class Factors : public ::testing::TestWithParam<factorsCase> {};

// echo "<lat> <lon>" | TransverseMercatorProj -l <central meridian> -k 0.9996  -> gamma (deg), k
// and echo "<lon> <lat>" | proj -V +proj=utm +zone=<n> [+south] +ellps=WGS84 -> "Convergence", "Parallel scale (k)"
// (both print the same values). GeographicLib's gamma is the bearing of grid
// north clockwise from true north: our convergence.
TEST_P(Factors, AgreeWithProjAndPointTheRightWay) {
    auto const& c = GetParam();
    coordSystemXY_t cs(getCoordSystem(DATUM_WGS84, c.zone));
    zone_t::factors_t f;
    ASSERT_TRUE(cs.factors(llDeg(c.latDeg, c.lonDeg), f));
    EXPECT_NEAR(f.scaleFactor, c.scale, 1e-9);
    EXPECT_NEAR(f.convergence, c.convergenceDeg * deg, 1e-9);
    // Numerical check of the sign: true north seen on the grid (two points along
    // the meridian) lies at grid bearing -convergence.
    coordXY_t a, b;
    ASSERT_TRUE(cs.fromLL(llDeg(c.latDeg, c.lonDeg), a));
    ASSERT_TRUE(cs.fromLL(llDeg(c.latDeg + 1e-4, c.lonDeg), b));
    EXPECT_NEAR(std::atan2(b.x - a.x, b.y - a.y), -f.convergence, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(, Factors, ::testing::Values(
    factorsCase{"utm_15n", 27.25, -91.5, 0.999872231536, 0.686936900317},
    factorsCase{"utm_15n", 28.0, -96.0, 1.000674581557, -1.409434726506},
    factorsCase{"utm_23s", -24.5, -43.2, 1.000010849384, -0.746654655931}));

struct geodesicCase {
    double lat1, lon1, lat2, lon2;   // degrees
    double azi1, distance;           // degrees, metres
};

class Geodesic : public ::testing::TestWithParam<geodesicCase> {};

// echo "<lat1> <lon1> <lat2> <lon2>" | GeodSolve -i -p 9  -> azi1 azi2 s12 (WGS84)
TEST_P(Geodesic, InverseAgreesWithGeodSolve) {
    auto const& c = GetParam();
    coordSystem_t wgs = getCoordSystem(DATUM_WGS84, ZONE_LL);
    double distance = 0, azimuth = 0;
    ASSERT_TRUE(wgs.inverse(llDeg(c.lat1, c.lon1), llDeg(c.lat2, c.lon2), distance, azimuth));
    EXPECT_NEAR(distance, c.distance, mm);
    double expected = c.azi1 < 0 ? c.azi1 + 360 : c.azi1;
    EXPECT_NEAR(azimuth, expected * deg, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(, Geodesic, ::testing::Values(
    geodesicCase{27.25, -91.5, 27.5, -91.0, 60.63306705768188, 56691.065288869},
    geodesicCase{-24.5, -43.2, 51.5, -1.0, 24.95290195108150, 9374539.739802340},
    geodesicCase{10, 179.5, -5, -179.0, 174.20746801328437, 1667060.195128451},
    geodesicCase{0, 0, 0.5, 179.7, 15.55688279349054, 19944127.420750458}));

struct directCase {
    double lat1, lon1, azi1, distance;
    double lat2, lon2;
};

class GeodesicDirect : public ::testing::TestWithParam<directCase> {};

// echo "<lat1> <lon1> <azi1> <s12>" | GeodSolve -p 9  -> lat2 lon2 azi2 (WGS84)
TEST_P(GeodesicDirect, AgreesWithGeodSolve) {
    auto const& c = GetParam();
    coordSystem_t wgs = getCoordSystem(DATUM_WGS84, ZONE_LL);
    coordLL_t to;
    ASSERT_TRUE(wgs.direct(llDeg(c.lat1, c.lon1), c.distance, c.azi1 * deg, to));
    EXPECT_NEAR(to.latitude, c.lat2 * deg, 1e-10);
    EXPECT_NEAR(to.longitude, c.lon2 * deg, 1e-10);
}

INSTANTIATE_TEST_SUITE_P(, GeodesicDirect, ::testing::Values(
    directCase{27.25, -91.5, 45, 25000, 27.40941903231395, -91.32124447981047},
    directCase{-24.5, -43.2, 300, 8000000, 17.87779603576874, -102.96292147228891},
    directCase{10, 179.5, 80, 150000, 10.23274037687810, -179.15169240854831}));

TEST(GeodesicEllipsoid, IsTheDatumsEllipsoid) {
    // echo "27.25 -91.5 27.5 -91.0" | GeodSolve -i -p 9 -e 6378206.4 0.0033900753039287634
    //   (Clarke 1866: f = 1 - 6356583.8/6378206.4)                 -> s12 56691.328543139
    double distance = 0, azimuth = 0;
    ASSERT_TRUE(getCoordSystem(DATUM_NAD27, ZONE_LL).inverse(llDeg(27.25, -91.5), llDeg(27.5, -91.0), distance, azimuth));
    EXPECT_NEAR(distance, 56691.328543139, mm);
    EXPECT_NEAR(azimuth, 60.63450958537682 * deg, 1e-9);
}

// Every conversion that cannot be done returns false, leaves its output unset and never yields NaN.
TEST(Failures, ReturnFalseAndLeaveTheOutputUnset) {
    const double nan = std::nan("");
    coordSystemXY_t utm(getCoordSystem(DATUM_NAD27, "utm_15n"));
    coordSystem_t geographic = getCoordSystem(DATUM_WGS84, ZONE_LL);
    coordSystem_t invalid;
    const coordLL_t badLL[] = {coordLL_t(), coordLL_t(nan, 0.5), coordLL_t(-91.5 * deg, unsetValue),
                               llDeg(27.25, -70.0) /* beyond the zone's reach */, llDeg(86.0, -93.0),
                               coordLL_t(4.0, 0.5) /* longitude out of range */};
    for (auto const& ll : badLL) {
        coordXY_t xy(1, 2);
        EXPECT_FALSE(utm.fromLL(ll, xy));
        EXPECT_FALSE(xy.isSet());
        xy = coordXY_t(1, 2);
        EXPECT_FALSE(utm.fromStandard(ll, xy));
        EXPECT_FALSE(xy.isSet());
        zone_t::factors_t f;
        EXPECT_FALSE(utm.factors(ll, f));
    }
    const coordXY_t badXY[] = {coordXY_t(), coordXY_t(nan, 3e6), coordXY_t(1e30, 3e6), coordXY_t(5e6, 3e6)};
    for (auto const& xy : badXY) {
        coordLL_t ll(1, 1);
        EXPECT_FALSE(utm.toLL(xy, ll));
        EXPECT_FALSE(ll.isSet());
        ll = coordLL_t(1, 1);
        EXPECT_FALSE(utm.toStandard(xy, ll));
        EXPECT_FALSE(ll.isSet());
    }
    coordXY_t xy;
    coordLL_t ll;
    zone_t::factors_t f;
    coordLLE_t lle;
    double distance = 0, azimuth = 0;
    for (coordSystem_t const* cs : {&geographic, &invalid}) {
        EXPECT_FALSE(cs->fromLL(llDeg(27.25, -91.5), xy));
        EXPECT_FALSE(cs->toLL(coordXY_t(648502.0, 3015015.0), ll));
        EXPECT_FALSE(cs->factors(llDeg(27.25, -91.5), f));
    }
    EXPECT_FALSE(invalid.toWGS84(coordLLE_t(llDeg(27.25, -91.5)), lle));
    EXPECT_FALSE(invalid.inverse(llDeg(27.25, -91.5), llDeg(27.5, -91.0), distance, azimuth));
    EXPECT_FALSE(geographic.inverse(coordLL_t(), llDeg(27.5, -91.0), distance, azimuth));
    EXPECT_FALSE(geographic.direct(llDeg(27.25, -91.5), nan, 0.0, ll));
    EXPECT_FALSE(ll.isSet());
    EXPECT_FALSE(getCoordSystem(DATUM_NAD27, ZONE_LL).toWGS84(coordLLE_t(llDeg(27.25, -91.5), nan), lle));
    EXPECT_FALSE(lle.isValid());
}

TEST(CoordSystems, NamesAndForms) {
    // Datum and zone names come in either order.
    coordSystem_t a = getCoordSystem("utm_15n", DATUM_WGS84, -1.0);
    coordSystem_t b = getCoordSystem(DATUM_WGS84, "utm_15n", -1.0);
    ASSERT_TRUE(a.isValid());
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.name(), "WGS84 / UTM zone 15N");
    EXPECT_EQ(a.zone().name, "utm_15n");
    EXPECT_EQ(a.datum().ellipsoidId, "WGS84");
    EXPECT_EQ(geodesyStore_t::instance().ellipsoidName(getCoordSystem(DATUM_NAD27, ZONE_LL).datum().ellipsoidId),
              "Clarke 1866");
    EXPECT_FALSE(getCoordSystem(DATUM_WGS84, "utm_61n").isValid());
    EXPECT_FALSE(getCoordSystem("NOSUCH", "utm_15n").isValid());
    EXPECT_FALSE(getCoordSystem(coordSystemIdentifier_t()).isValid());
    // The geographic group is the geographic zone.
    coordSystem_t group = getCoordSystem(coordSystemIdentifier_t(DATUM_NAD27, GROUP_LL, -1.0));
    ASSERT_TRUE(group.isValid());
    EXPECT_FALSE(group.isProjected());
    EXPECT_EQ(group.zone().name, ZONE_LL);
    // Projected and geographic forms.
    EXPECT_FALSE(coordSystemXY_t(group).isValid());
    EXPECT_TRUE(coordSystemXY_t(a).isValid());
    coordSystemLL_t ll(getCoordSystem(DATUM_NAD27, "utm_15n"));
    EXPECT_FALSE(ll.isProjected());
    EXPECT_EQ(ll.datum().name, DATUM_NAD27);
    EXPECT_FALSE(coordSystemLL_t(coordSystem_t()).isValid());
}

TEST(CoordUV, ValidityByKind) {
    EXPECT_FALSE(coordUV_t().isValid());
    EXPECT_TRUE(coordUV_t(coordXY_t(5e6, -3e6)).isValid());
    EXPECT_FALSE(coordUV_t(coordXY_t(5e6, std::nan(""))).isValid());
    EXPECT_TRUE(coordUV_t(llDeg(-90, 180)).isValid());
    EXPECT_FALSE(coordUV_t(llDeg(91, 0)).isValid());
    EXPECT_EQ(coordUV_t(llDeg(1, 2)).kind, coordUV_t::geodetic);
    EXPECT_EQ(coordUV_t(llDeg(1, 2)).ll().longitude, 2 * deg);
}

TEST(Definitions, ProjectFileAddsDatumsAndZonesAndSkipsBadLines) {
    EXPECT_EQ(loadDefinitions(DRAVEL_TEST_DATA "/lxgeodesy1/nosuchdir"), -1);
    EXPECT_EQ(loadDefinitions(DRAVEL_TEST_DATA "/lxgeodesy1"), 2);
    // echo "-91.5 27.25" | cs2cs -f %.12f +proj=longlat +ellps=clrk66 +towgs84=-7,151,175
    //   +to +proj=longlat +datum=WGS84                           -> -91.500110571688 27.250282470342
    coordLLE_t out;
    ASSERT_TRUE(getCoordSystem("NAD27_GOM", ZONE_LL).toWGS84(coordLLE_t(llDeg(27.25, -91.5)), out));
    EXPECT_NEAR(out.latitude, 27.250282470342 * deg, mmRad);
    EXPECT_NEAR(out.longitude, -91.500110571688 * deg, mmRad);
    // echo "-91.5 27.25" | cs2cs -f %.6f +proj=longlat +datum=WGS84 +to +proj=tmerc +lat_0=0
    //   +lon_0=-90 +k=0.9996 +x_0=500000 +y_0=0 +ellps=WGS84          -> 351497.815456 3015015.723566
    coordXY_t xy;
    ASSERT_TRUE(getCoordSystem(DATUM_WGS84, "gom_tm").fromLL(llDeg(27.25, -91.5), xy));
    EXPECT_NEAR(xy.x, 351497.815456, mm);
    EXPECT_NEAR(xy.y, 3015015.723566, mm);
    EXPECT_FALSE(getCoordSystem("BROKEN", ZONE_LL).isValid());
    EXPECT_FALSE(getCoordSystem(DATUM_WGS84, "bad_tm").isValid());
}

// Two threads converting the same positions at once (each with its own PROJ
// context) give the same results as one thread alone.
TEST(Threads, ConcurrentConversionsAreIdentical) {
    coordSystemXY_t cs(getCoordSystem(DATUM_NAD27, "utm_15n"));
    std::vector<coordLL_t> input;
    for (int i = 0; i < 2000; ++i) input.push_back(llDeg(20.0 + i * 0.005, -99.0 + i * 0.006));
    auto work = [&](std::vector<double>& out) {
        coordSystemXY_t local = cs;
        for (auto const& ll : input) {
            coordXY_t xy;
            coordLL_t back;
            zone_t::factors_t f;
            bool ok = local.fromStandard(ll, xy) && local.toStandard(xy, back) && local.factors(ll, f);
            out.insert(out.end(), {ok ? 1.0 : 0.0, xy.x, xy.y, back.longitude, back.latitude, f.convergence});
        }
    };
    std::vector<double> alone, first, second;
    work(alone);
    std::thread t1(work, std::ref(first)), t2(work, std::ref(second));
    t1.join();
    t2.join();
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
    EXPECT_EQ(alone[0], 1.0);
}

}  // namespace
