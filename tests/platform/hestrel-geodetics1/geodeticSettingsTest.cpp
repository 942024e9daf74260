// Expected numbers come from PROJ's cs2cs and GeographicLib's GeodSolve and
// TransverseMercatorProj (PROJ_NETWORK=OFF); each row names its command.
// Plane cases are hand calculations.

#include "degrees.h"
#include "tolerances.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel-geodetics1/positionCoord.h>

#include <lxgeodesy1/geodesyConfig.h>
#include <lxgeodesy1/geodesyStore.h>

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <thread>

using namespace lxgeodesy;
using hestrel::geodetics::geodeticSettings_t;

namespace {

coordLL_t llDeg(double latDeg, double lonDeg) { return coordLL_t(lonDeg * deg, latDeg * deg); }

std::string fileBytes(std::string const& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class GeodeticSettings : public ::testing::Test {
protected:
    geodeticSettings_t& gs = geodeticSettings_t::instance();
    void SetUp() override { gs.useDefaults(); }
    void TearDown() override { gs.useDefaults(); }
};

TEST_F(GeodeticSettings, DefaultsAndNames) {
    EXPECT_EQ(gs.displayCSName(), "WGS84 / UTM zone 15N");
    EXPECT_EQ(gs.inputCSName(), "WGS84 / Geographic");
    EXPECT_TRUE(gs.displayCS().isProjected());
    EXPECT_FALSE(gs.setDisplayZone(ZONE_LL));   // the display system must project
    EXPECT_FALSE(gs.setRawDatum("NOSUCH"));
    EXPECT_EQ(gs.rawDatum(), DATUM_WGS84);
    EXPECT_TRUE(gs.setDisplayCS(coordSystemIdentifier_t(DATUM_NAD27, "utm_16n")));
    EXPECT_EQ(gs.displayCSName(), "NAD27 / UTM zone 16N");
}

struct shiftCase {
    const char* input;
    const char* raw;
    const char* display;
    double latDeg, lonDeg;               // the position given
    double expectLatDeg, expectLonDeg;   // after the conversion under test
    bool (geodeticSettings_t::*convert)(coordLL_t const&, coordLL_t&) const;
};

class DatumShift : public GeodeticSettings, public ::testing::WithParamInterface<shiftCase> {};

TEST_P(DatumShift, AgreesWithCs2cs) {
    auto const& c = GetParam();
    ASSERT_TRUE(gs.setInputDatum(c.input) && gs.setRawDatum(c.raw) && gs.setDisplayDatum(c.display));
    coordLL_t out;
    ASSERT_TRUE((gs.*c.convert)(llDeg(c.latDeg, c.lonDeg), out));
    EXPECT_NEAR(out.latitude, c.expectLatDeg * deg, mmRad);
    EXPECT_NEAR(out.longitude, c.expectLonDeg * deg, mmRad);
}

INSTANTIATE_TEST_SUITE_P(, DatumShift, ::testing::Values(
    // echo "26.5 -88.5" | cs2cs -f %.12f EPSG:4267 EPSG:4326 (uses "NAD27 to WGS 84 (4)")
    shiftCase{"NAD27", "WGS84", "WGS84", 26.5, -88.5, 26.500355147419, -88.500038208250, &geodeticSettings_t::inputToRaw},
    // echo "-91.5 27.25" | cs2cs -f %.12f +proj=longlat +datum=WGS84 +to +proj=longlat +ellps=intl +towgs84=-87,-98,-121
    shiftCase{"WGS84", "WGS84", "ED50", 27.25, -91.5, 27.252055043681, -91.499147707362, &geodeticSettings_t::rawToDisplay},
    // echo "-91.5 27.25" | cs2cs -f %.12f +proj=longlat +ellps=clrk66 +towgs84=-8,160,176
    //   +to +proj=longlat +ellps=intl +towgs84=-87,-98,-121
    shiftCase{"NAD27", "WGS84", "ED50", 27.25, -91.5, 27.252382627625, -91.499270746373, &geodeticSettings_t::inputToDisplayShift},
    // display to raw is the exact inverse of raw to display: the ED50 position cs2cs gives
    // for NAD27 27.25 -91.5 (row above) goes back to exactly that NAD27 position
    shiftCase{"WGS84", "NAD27", "ED50", 27.252382627625, -91.499270746373, 27.25, -91.5, &geodeticSettings_t::displayToRaw},
    // display to input likewise inverts input to display (third row)
    shiftCase{"NAD27", "WGS84", "ED50", 27.252382627625, -91.499270746373, 27.25, -91.5, &geodeticSettings_t::displayToInputShift},
    // echo "26.5 -88.5" | cs2cs -f %.12f EPSG:4267 EPSG:4326, and back exactly
    shiftCase{"NAD27", "WGS84", "WGS84", 26.5, -88.5, 26.500355147419, -88.500038208250, &geodeticSettings_t::inputToStandard},
    shiftCase{"NAD27", "WGS84", "WGS84", 26.500355147419, -88.500038208250, 26.5, -88.5, &geodeticSettings_t::standardToInput},
    // echo "-91.499147707362 27.252055043681" | cs2cs -f %.12f +proj=longlat +ellps=intl +towgs84=-87,-98,-121
    //   +to +proj=longlat +datum=WGS84, and back exactly
    shiftCase{"WGS84", "WGS84", "ED50", 27.252055043681, -91.499147707362, 27.250000085971, -91.499999964535, &geodeticSettings_t::displayToStandard},
    shiftCase{"WGS84", "WGS84", "ED50", 27.250000085971, -91.499999964535, 27.252055043681, -91.499147707362, &geodeticSettings_t::standardToDisplay}));

TEST_F(GeodeticSettings, DisplayToRawToDisplayCloses) {
    ASSERT_TRUE(gs.setRawDatum(DATUM_NAD27) && gs.setDisplayDatum(DATUM_ED50));
    for (coordLL_t start : {llDeg(27.25, -91.5), llDeg(-33.9, 18.4), llDeg(60.1, 2.5), llDeg(0, 179.9)}) {
        coordLL_t raw, back;
        ASSERT_TRUE(gs.displayToRaw(start, raw));
        ASSERT_TRUE(gs.rawToDisplay(raw, back));
        EXPECT_NEAR(back.latitude, start.latitude, 1e-12);
        EXPECT_NEAR(back.longitude, start.longitude, 1e-12);
    }
}

TEST_F(GeodeticSettings, DisplayProjectionAndConvergence) {
    ASSERT_TRUE(gs.setDisplayDatum(DATUM_NAD27));
    // echo "27.25 -91.5" | cs2cs -f %.6f EPSG:4267 EPSG:26715     -> 648504.959091 3014847.374809
    coordXY_t xy;
    ASSERT_TRUE(gs.displayLL2XY(llDeg(27.25, -91.5), xy));
    EXPECT_NEAR(xy.x, 648504.959091, mm);
    EXPECT_NEAR(xy.y, 3014847.374809, mm);
    coordLL_t ll;
    ASSERT_TRUE(gs.displayXY2LL(coordXY_t(648504.959091, 3014847.374809), ll));
    EXPECT_NEAR(ll.latitude, 27.25 * deg, mmRad);
    EXPECT_NEAR(ll.longitude, -91.5 * deg, mmRad);
    ASSERT_TRUE(gs.setDisplayDatum(DATUM_WGS84));
    // echo "27.25 -91.5" | TransverseMercatorProj -l -93 -k 0.9996  -> gamma 0.686936900317 k 0.999872231536
    zone_t::factors_t f;
    ASSERT_TRUE(gs.displayConvergence(llDeg(27.25, -91.5), f));
    EXPECT_NEAR(f.convergence, 0.686936900317 * deg, 1e-9);
    EXPECT_NEAR(f.scaleFactor, 0.999872231536, 1e-9);
    // Failures leave the output unset.
    EXPECT_FALSE(gs.displayLL2XY(llDeg(27.25, -50.0), xy));
    EXPECT_FALSE(xy.isSet());
    EXPECT_FALSE(gs.displayXY2LL(coordXY_t(), ll));
    EXPECT_FALSE(ll.isSet());
}

struct inverseCase {
    coordUV_t from, to;
    double distance, azimuth;   // metres, radians
    double tolerance;
};

class Inverse : public GeodeticSettings, public ::testing::WithParamInterface<inverseCase> {};

TEST_P(Inverse, DistanceAndAzimuth) {
    auto const& c = GetParam();
    double distance = -1, azimuth = -1;
    ASSERT_TRUE(gs.displayInverse(c.from, c.to, distance, azimuth));
    EXPECT_NEAR(distance, c.distance, mm);
    EXPECT_NEAR(azimuth, c.azimuth, c.tolerance);
    // The traverse from the start along that azimuth and distance comes back to the end.
    coordUV_t to;
    ASSERT_TRUE(gs.displayTraverse(c.from, c.distance, c.azimuth, to));
    EXPECT_EQ(to.kind, c.from.kind);
    double scale = c.from.kind == coordUV_t::geodetic ? mmRad : mm;
    EXPECT_NEAR(to.u, c.to.u, scale);
    EXPECT_NEAR(to.v, c.to.v, scale);
}

INSTANTIATE_TEST_SUITE_P(, Inverse, ::testing::Values(
    // echo "27.25 -91.5 27.5 -91.0" | GeodSolve -i -p 9  -> azi1 60.63306705768188 s12 56691.065288869
    inverseCase{coordUV_t(llDeg(27.25, -91.5)), coordUV_t(llDeg(27.5, -91.0)), 56691.065288869,
                60.63306705768188 * deg, 1e-9},
    // echo "10 179.5 -5 -179.0" | GeodSolve -i -p 9   -> azi1 174.20746801328437 s12 1667060.195128451
    inverseCase{coordUV_t(llDeg(10, 179.5)), coordUV_t(llDeg(-5, -179.0)), 1667060.195128451,
                174.20746801328437 * deg, 1e-9},
    // Plane, by hand: (0,0) to (300,400) is 500 m at atan2(300, 400) = 0.6435011087932844 rad
    inverseCase{coordUV_t(coordXY_t(0, 0)), coordUV_t(coordXY_t(300, 400)), 500.0, 0.6435011087932844, 1e-12},
    // (1000,2000) to (700,1600): 500 m at pi + 0.6435011087932844 = 3.7850937623830774 rad
    inverseCase{coordUV_t(coordXY_t(1000, 2000)), coordUV_t(coordXY_t(700, 1600)), 500.0, 3.7850937623830774,
                1e-12}));

TEST_F(GeodeticSettings, InverseAndTraverseRefuseWhatTheyCannotDo) {
    double distance = 7, azimuth = 7;
    EXPECT_FALSE(gs.displayInverse(coordUV_t(llDeg(1, 2)), coordUV_t(coordXY_t(1, 2)), distance, azimuth));
    EXPECT_FALSE(gs.displayInverse(coordUV_t(), coordUV_t(coordXY_t(1, 2)), distance, azimuth));
    EXPECT_FALSE(gs.displayInverse(coordUV_t(llDeg(95, 2)), coordUV_t(llDeg(1, 2)), distance, azimuth));
    EXPECT_EQ(distance, 7);
    EXPECT_EQ(azimuth, 7);
    coordUV_t to(coordXY_t(1, 1));
    EXPECT_FALSE(gs.displayTraverse(coordUV_t(), 10, 0, to));
    EXPECT_FALSE(to.isValid());
    to = coordUV_t(coordXY_t(1, 1));
    EXPECT_FALSE(gs.displayTraverse(coordUV_t(llDeg(1, 2)), std::nan(""), 0, to));
    EXPECT_FALSE(to.isValid());
    // echo "27.25 -91.5 45 25000" | GeodSolve -p 9    -> 27.40941903231395 -91.32124447981047
    ASSERT_TRUE(gs.displayTraverse(coordUV_t(llDeg(27.25, -91.5)), 25000, 45 * deg, to));
    EXPECT_EQ(to.kind, coordUV_t::geodetic);
    EXPECT_NEAR(to.v, 27.40941903231395 * deg, 1e-10);
    EXPECT_NEAR(to.u, -91.32124447981047 * deg, 1e-10);
}

TEST_F(GeodeticSettings, SavesItsKeysAsInTheFixture) {
    ASSERT_TRUE(gs.setInputDatum(DATUM_NAD27) && gs.setDisplayCS(coordSystemIdentifier_t(DATUM_ED50, "utm_31n")));
    lxconfig::config_t config;
    gs.saveSettings(config);
    EXPECT_EQ(config.toText(), fileBytes(DRAVEL_TEST_DATA "/hestrel-geodetics1/geodetics.ini"));
}

TEST_F(GeodeticSettings, LoadingAnnouncesWhatChanged) {
    QSignalSpy display(&gs, &geodeticSettings_t::displayCSChanged);
    QSignalSpy input(&gs, &geodeticSettings_t::inputCSChanged);
    lxconfig::config_t config;
    ASSERT_TRUE(config.read(std::string(DRAVEL_TEST_DATA "/hestrel-geodetics1/geodetics.ini")));
    gs.loadSettings(config);
    EXPECT_EQ(gs.inputDatum(), DATUM_NAD27);
    EXPECT_EQ(gs.displayCSName(), "ED50 / UTM zone 31N");
    ASSERT_EQ(display.count(), 1);
    EXPECT_EQ(display.at(0).at(0).value<coordSystemIdentifier_t>(), coordSystemIdentifier_t(DATUM_ED50, "utm_31n"));
    ASSERT_EQ(input.count(), 1);
    EXPECT_EQ(input.at(0).at(0).value<coordSystemIdentifier_t>().datumId(), DATUM_NAD27);
    // The same settings again change nothing and announce nothing; the raw datum has no signal.
    gs.loadSettings(config);
    gs.setRawDatum(DATUM_NAD27);
    EXPECT_EQ(display.count(), 1);
    EXPECT_EQ(input.count(), 1);
    // An unknown name keeps the setting in force; the known key next to it is taken.
    ASSERT_TRUE(config.read(std::string(DRAVEL_TEST_DATA "/hestrel-geodetics1/partial.ini")));
    gs.loadSettings(config);
    EXPECT_EQ(gs.inputDatum(), DATUM_NAD27);
    EXPECT_EQ(gs.displayZone(), "utm_16n");
    EXPECT_EQ(display.count(), 2);
    EXPECT_EQ(input.count(), 1);
    gs.useDefaults();
    EXPECT_EQ(gs.displayCSName(), "WGS84 / UTM zone 15N");
    EXPECT_EQ(display.count(), 3);
    EXPECT_EQ(input.count(), 2);
}

TEST_F(GeodeticSettings, SettingTheSameDatumPicksUpItsNewDefinition) {
    auto& store = geodesyStore_t::instance();
    datumConfig_t local{"LOCAL_TEST", "CLARKE1866", -8.0, 160.0, 176.0};
    ASSERT_TRUE(store.addDatum(local));
    ASSERT_TRUE(gs.setDisplayDatum("LOCAL_TEST"));
    coordLL_t before, after;
    ASSERT_TRUE(gs.rawToDisplay(llDeg(27.25, -91.5), before));
    QSignalSpy display(&gs, &geodeticSettings_t::displayCSChanged);
    local.dz = 186.0;
    ASSERT_TRUE(store.addDatum(local));
    ASSERT_TRUE(gs.setDisplayDatum("LOCAL_TEST"));
    EXPECT_EQ(display.count(), 1);
    ASSERT_TRUE(gs.rawToDisplay(llDeg(27.25, -91.5), after));
    EXPECT_NE(before.latitude, after.latitude);
}

// Conversions from two threads at once give the results of one thread alone.
TEST_F(GeodeticSettings, ConcurrentConversionsAreIdentical) {
    ASSERT_TRUE(gs.setInputDatum(DATUM_NAD27) && gs.setDisplayDatum(DATUM_ED50));
    auto work = [&](std::vector<double>& out) {
        for (int i = 0; i < 1000; ++i) {
            coordLL_t display;
            coordXY_t xy;
            bool ok = gs.inputToDisplayShift(llDeg(24 + i * 0.01, -97 + i * 0.008), display) && gs.displayLL2XY(display, xy);
            out.insert(out.end(), {ok ? 1.0 : 0.0, xy.x, xy.y});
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

TEST(PositionCoord, ValidComponentsOnly) {
    using vorn_common_qt::position_t;
    coordLL_t ll = hestrel::geodetics::coordFromPosition(position_t(0.5, -1.5));
    EXPECT_EQ(ll, coordLL_t(-1.5, 0.5));
    position_t half;
    half.setLongitude(-1.5);
    ll = hestrel::geodetics::coordFromPosition(half);
    EXPECT_EQ(ll.longitude, -1.5);
    EXPECT_EQ(ll.latitude, unsetValue);
    EXPECT_EQ(hestrel::geodetics::positionFromCoord(coordLL_t(-1.5, 0.5)), position_t(0.5, -1.5));
    position_t p = hestrel::geodetics::positionFromCoord(coordLL_t(std::nan(""), 0.5));
    EXPECT_FALSE(p.longitudeValid);
    EXPECT_TRUE(p.latitudeValid);
    EXPECT_FALSE(hestrel::geodetics::positionFromCoord(coordLL_t()).isValid());
}

}  // namespace
