// The primary position filter: sequences against an independent reference,
// jumps, gaps and the long time constants.
#include "degrees.h"

#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/positionFilter.h>

#include <hestrel-geodetics1/geodeticSettings.h>

#include <gtest/gtest.h>

#include <QVariant>
#include <cmath>
#include <vector>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;

namespace {


// One step of a reference sequence: the filtered position and velocity
// (degrees, degrees per second), speed (m/s) and course (degrees); NAN where
// the step produces none.
struct expected_t {
    double t, lat, lon, vlat, vlon, speed, course;
};

struct sequence_t {
    const char* name;
    unsigned timeConstant;
    std::vector<coordLL_t> measured;   // degrees in, one a second unless times say otherwise
    std::vector<double> times;
    std::vector<expected_t> expected;
};

// The measured track: 3.2e-5 degrees north and 2.1e-5 degrees east a second from 27N 91W.
void addTrack(sequence_t& s, double t0, int n) {
    const coordLL_t start = s.measured.empty() ? coordLL_t(-91.0, 27.0) : s.measured.back();
    const int first = s.measured.empty() ? 0 : 1;
    for (int i = first; i < n + first; ++i) {
        s.measured.push_back(coordLL_t(start.longitude + i * 2.1e-5, start.latitude + i * 3.2e-5));
        s.times.push_back(t0 + i - first);
    }
}

double storedOrNan(const dataStore_t& store, unsigned id, double now) {
    double t = 0;
    QVariant v;
    return store.getValue(id, t, v) && t == now ? v.toDouble() : NAN;
}

// The whole sequence may be moved east by lonShift degrees (wrapped into ±180):
// the filter must give the same results across the antimeridian.
void runSequence(const sequence_t& s, double lonShift = 0) {
    SCOPED_TRACE(s.name);
    ASSERT_EQ(s.measured.size(), s.expected.size());
    positionFilter_t filter;
    offset_t crp;
    crp.setName(QStringLiteral("CRP"));
    dataStore_t store;
    for (size_t i = 0; i < s.measured.size(); ++i) {
        const expected_t& e = s.expected[i];
        positionFilter_t::input_t in;
        in.now = s.times[i];
        const double lon = std::remainder(s.measured[i].longitude + lonShift, 360.0);
        in.displayDatumPosition = coordLL_t(lon * deg, s.measured[i].latitude * deg);
        in.gridHeading = 0.53;
        in.timeConstant = s.timeConstant;
        double height = lxgeodesy::unsetValue;
        filter.step(in, &crp, height, store);
        SCOPED_TRACE(e.t);
        if (std::isnan(e.lat)) {
            EXPECT_FALSE(filter.filteredPosition().isSet());
            continue;
        }
        EXPECT_NEAR(filter.filteredPosition().latitude / deg, e.lat, 1e-10);
        EXPECT_NEAR(std::remainder(filter.filteredPosition().longitude / deg - e.lon - lonShift, 360.0), 0, 1e-10);
        EXPECT_LE(std::fabs(filter.filteredPosition().longitude), M_PI);
        EXPECT_NEAR(filter.velocity().latitude, e.vlat, 1e-12);
        EXPECT_NEAR(filter.velocity().longitude, e.vlon, 1e-12);
        // With the zero arm of the datum offset the datum is the filtered position.
        EXPECT_NEAR(filter.filteredDatumPosition().latitude, filter.filteredPosition().latitude, 1e-13);
        EXPECT_NEAR(std::remainder(filter.rawDatumPosition().longitude - filter.filteredPosition().longitude, 2 * M_PI),
                    0, 1e-13);
        EXPECT_EQ(filter.lastFilterTime(), e.t);
        const double speed = storedOrNan(store, hestrel::overhead::speed, in.now);
        const double course = storedOrNan(store, hestrel::overhead::course, in.now);
        if (std::isnan(e.speed)) {
            EXPECT_TRUE(std::isnan(speed));
            continue;
        }
        EXPECT_NEAR(speed, e.speed, 1e-6);
        EXPECT_NEAR(course / deg, e.course, 2e-4);
    }
}

}

// Expected values: python3 tests/data/overhead/positionFilterReference.py <case> gives the
// filtered positions and velocities and, after "|", the previous filtered position and the
// position one second ahead; their distance and azimuth are speed and course:
//   python3 tests/data/overhead/positionFilterReference.py <case> | awk -F'|' 'NF>1 && $2!=" -"{print $2}'
//     | GeodSolve -i -p 9            (azi1 azi2 s12; course = azi1 mod 360)
// The first step has no previous measurement and filters nothing; the second has
// no previous filtered position, so it gives a position but no speed or course.
TEST(PositionFilter, TimeConstantZeroFollowsTheMeasurement) {
    sequence_t s{"T0", 0, {}, {}, {
        {1000, NAN, NAN, 0, 0, NAN, NAN},
        {1001, 27.000032000000, -90.999979000000, 1.814199612380e-06, 1.190568495807e-06, NAN, NAN},
        {1002, 27.000064000000, -90.999958000000, 3.760972888442e-06, 2.468138457652e-06, 0.483400146, 30.449193977},
        {1003, 27.000096000000, -90.999937000000, 5.582192886699e-06, 3.663314081741e-06, 0.717482641, 30.449190748},
        {1004, 27.000128000000, -90.999916000000, 7.285956916348e-06, 4.781409226416e-06, 0.936468387, 30.449182691},
        {1005, 27.000160000000, -90.999895000000, 8.879840066931e-06, 5.827395044190e-06, 1.141331053, 30.449176538},
    }};
    addTrack(s, 1000, 6);
    runSequence(s);
}

TEST(PositionFilter, TimeConstantTenLagsTheMeasurement) {
    sequence_t s{"T10", 10, {}, {}, {
        {1000, NAN, NAN, 0, 0, NAN, NAN},
        {1001, 27.000015174783, -90.999990041549, 8.519814416233e-07, 5.591128211510e-07, NAN, NAN},
        {1002, 27.000021385881, -90.999985965516, 1.729331572758e-06, 1.134873844462e-06, 0.222272108, 30.449200954},
        {1003, 27.000030822615, -90.999979772659, 2.581969273209e-06, 1.694417335478e-06, 0.331862115, 30.449214668},
        {1004, 27.000043156296, -90.999971678681, 3.410590621000e-06, 2.238200095059e-06, 0.438365343, 30.449195944},
        {1005, 27.000058090124, -90.999961878356, 4.215872087738e-06, 2.766666057695e-06, 0.541868659, 30.449205941},
    }};
    addTrack(s, 1000, 6);
    runSequence(s);
    // The same track moved to start at 179.99996E crosses the antimeridian
    // between its second and third measurements; distances and azimuths on the
    // ellipsoid do not depend on the longitude, so speed and course stay.
    auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    const std::string zone = geodetics.displayZone();
    ASSERT_TRUE(geodetics.setDisplayZone("utm_60n"));
    runSequence(s, 270.99996);
    geodetics.setDisplayZone(zone);
}

// A time constant of 60 s (the settings accept up to 60) still smooths: after
// the vessel stops, the velocity decays and the position is drawn towards the
// measurement instead of running on by dead reckoning.
TEST(PositionFilter, TimeConstantSixtyStillSmoothsAfterAStop) {
    sequence_t s{"T60stop", 60, {}, {}, {
        {1000, NAN, NAN, 0, 0, NAN, NAN},
        {1001, 27.000003629056, -90.999997618432, 2.327011564785e-07, 1.527101339624e-07, NAN, NAN},
        {1002, 27.000005086324, -90.999996662100, 4.671450983422e-07, 3.065639707464e-07, 0.060042443, 30.449214816},
        {1003, 27.000007277286, -90.999995224281, 6.998588345212e-07, 4.592823601379e-07, 0.089953196, 30.449216466},
        {1004, 27.000009426955, -90.999993813561, 6.946938482019e-07, 4.558928378660e-07, 0.089289359, 30.449244527},
        {1005, 27.000011536051, -90.999992429467, 6.895669796892e-07, 4.525283304047e-07, 0.088630458, 30.449186183},
        {1006, 27.000013605281, -90.999991071534, 6.844779476722e-07, 4.491886531436e-07, 0.087976399, 30.449222322},
        {1007, 27.000015635343, -90.999989739306, 6.794264729159e-07, 4.458736228349e-07, 0.087327175, 30.449205823},
    }};
    addTrack(s, 1000, 4);
    for (int i = 0; i < 4; ++i) {
        s.measured.push_back(s.measured.back());
        s.times.push_back(1004 + i);
    }
    runSequence(s);
    double alpha = 0, epsilon = 0;
    positionFilter_t::factors(55, 1, alpha, epsilon);
    EXPECT_LT(alpha, 1);
    EXPECT_LT(epsilon, 1);
}

// The measurement of 1004 lies 0.0045 degrees (about 500 m) north of the track:
// that step and the next (back on the track, another 500 m) are prediction only,
// with the velocity unchanged.
TEST(PositionFilter, JumpIsIgnored) {
    sequence_t s{"T10jump", 10, {}, {}, {
        {1000, NAN, NAN, 0, 0, NAN, NAN},
        {1001, 27.000015174783, -90.999990041549, 8.519814416233e-07, 5.591128211510e-07, NAN, NAN},
        {1002, 27.000021385881, -90.999985965516, 1.729331572758e-06, 1.134873844462e-06, 0.222272108, 30.449200954},
        {1003, 27.000030822615, -90.999979772659, 2.581969273209e-06, 1.694417335478e-06, 0.331862115, 30.449214668},
        {1004, 27.000033404585, -90.999978078241, 2.581969273209e-06, 1.694417335478e-06, 0.331862204, 30.449202836},
        {1005, 27.000035986554, -90.999976383824, 2.581969273209e-06, 1.694417335478e-06, 0.331862055, 30.449197088},
    }};
    addTrack(s, 1000, 6);
    s.measured[4].latitude += 0.0045;
    runSequence(s);
}

// After a 40 s gap the step is taken as 5 s long.
TEST(PositionFilter, LongGapCountsAsFiveSeconds) {
    sequence_t s{"T10gap", 10, {}, {}, {
        {1000, NAN, NAN, 0, 0, NAN, NAN},
        {1001, 27.000015174783, -90.999990041549, 8.519814416233e-07, 5.591128211510e-07, NAN, NAN},
        {1002, 27.000021385881, -90.999985965516, 1.729331572758e-06, 1.134873844462e-06, 0.222272108, 30.449200954},
        {1003, 27.000030822615, -90.999979772659, 2.581969273209e-06, 1.694417335478e-06, 0.331862115, 30.449214668},
        {1004, 27.000043156296, -90.999971678681, 3.410590621000e-06, 2.238200095059e-06, 0.438365343, 30.449195944},
        {1044, 27.000100680714, -90.999933928281, 3.808547076064e-06, 2.499359018776e-06, 0.489514879, 30.449197370},
    }};
    addTrack(s, 1000, 5);
    addTrack(s, 1044, 1);
    runSequence(s);
}

// A steady track converges to its own speed and direction:
//   GeodSolve -i -p 9 <<< "27 -91 27.000032 -90.999979"   -> azi1 30.449199277, s12 4.112979841 (a second)
TEST(PositionFilter, SteadyTrackConvergesToItsSpeedAndCourse) {
    sequence_t s{"steady", 10, {}, {}, {}};
    addTrack(s, 1000, 200);
    positionFilter_t filter;
    offset_t crp;
    dataStore_t store;
    for (size_t i = 0; i < s.measured.size(); ++i) {
        positionFilter_t::input_t in;
        in.now = s.times[i];
        in.displayDatumPosition = coordLL_t(s.measured[i].longitude * deg, s.measured[i].latitude * deg);
        in.gridHeading = 0.53;
        in.timeConstant = 10;
        double height = 12.5;
        filter.step(in, &crp, height, store);
    }
    EXPECT_NEAR(storedOrNan(store, speed, s.times.back()), 4.112979841, 0.04);
    EXPECT_NEAR(storedOrNan(store, course, s.times.back()) / deg, 30.449199277, 0.01);
}

// The datum comes back from the filtered primary offset: with T = 0 the
// filtered offset is the measured one, so the derived datum is the reported datum.
TEST(PositionFilter, DatumFromALeverArmAndHeightOfTheOffset) {
    offset_t gps;
    gps.setRawOffsets(vorn_common_qt::xyz_t(3, 40, 12));
    positionFilter_t filter;
    dataStore_t store;
    positionFilter_t::input_t in;
    in.gridHeading = 1.2;
    in.timeConstant = 0;
    for (int i = 0; i < 3; ++i) {
        in.now = 2000 + i;
        in.displayDatumPosition = coordLL_t(-91.5 * deg, (27.25 + i * 1e-5) * deg);
        double height = -20;
        filter.step(in, &gps, height, store);
        EXPECT_DOUBLE_EQ(height, -8);   // the offset's, at zero attitude
    }
    EXPECT_NEAR(filter.filteredDatumPosition().latitude, in.displayDatumPosition.latitude, 1e-12);
    EXPECT_NEAR(filter.filteredDatumPosition().longitude, in.displayDatumPosition.longitude, 1e-12);
    EXPECT_NEAR(filter.offsetPosition().latitude, gps.displayPosition().latitude, 1e-15);

    filter.clear();
    EXPECT_FALSE(filter.filteredPosition().isSet());
    EXPECT_EQ(filter.lastFilterTime(), 0);
    EXPECT_EQ(filter.velocity().latitude, 0);
}

TEST(PositionFilter, WithoutPrimaryOffsetNothingIsProduced) {
    positionFilter_t filter;
    dataStore_t store;
    positionFilter_t::input_t in;
    in.displayDatumPosition = coordLL_t(-91.5 * deg, 27.25 * deg);
    in.gridHeading = 0;
    for (int i = 0; i < 3; ++i) {
        in.now = 3000 + i;
        double height = 1;
        filter.step(in, nullptr, height, store);
        EXPECT_EQ(height, 1);
    }
    EXPECT_FALSE(filter.filteredPosition().isSet());
    EXPECT_FALSE(filter.filteredDatumPosition().isSet());
    EXPECT_TRUE(std::isnan(storedOrNan(store, speed, 3002)));
}
