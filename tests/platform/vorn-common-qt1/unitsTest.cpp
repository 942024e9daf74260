// Unit values by hand: 1 US survey foot = 1200/3937 m = 0.3048006096012192 m,
// 100 m = 3937/12 ftUS = 328.0833333333333, 1 kn = 1852/3600 m/s.
#include <vorn-common-qt1/paths.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt1/units.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cfloat>
#include <cmath>

using namespace vorn_common_qt;

struct distanceCase { double value; distanceUnit_t from, to; double expected; };
class DistanceUnits : public ::testing::TestWithParam<distanceCase> {};
TEST_P(DistanceUnits, Convert)
{
    const auto& c = GetParam();
    // The tolerance is 1e-12 relative to the expected value, with a floor of 1e-12 absolute when
    // the expected value is below 1.
    EXPECT_NEAR(convertDistance(c.value, c.from, c.to), c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)));
}
// The last case expects DBL_MAX back unchanged; multiplying it by the metres-to-feet factor would
// give infinity instead.
INSTANTIATE_TEST_SUITE_P(, DistanceUnits, ::testing::Values(
    distanceCase{1, distanceUsSurveyFeet, distanceMetres, 0.3048006096012192},
    distanceCase{100, distanceMetres, distanceUsSurveyFeet, 328.0833333333333},
    distanceCase{3937, distanceUsSurveyFeet, distanceMetres, 1200},
    distanceCase{1000, distanceInternationalFeet, distanceUsSurveyFeet, 999.998},   // 304.8 * 3937 / 1200
    distanceCase{-2.5, distanceMetres, distanceMetres, -2.5},
    distanceCase{DBL_MAX, distanceMetres, distanceUsSurveyFeet, DBL_MAX}));

struct speedCase { double value; speedUnit_t from, to; double expected; };
class SpeedUnits : public ::testing::TestWithParam<speedCase> {};
TEST_P(SpeedUnits, Convert)
{
    const auto& c = GetParam();
    EXPECT_NEAR(convertSpeed(c.value, c.from, c.to), c.expected, 1e-12 * std::max(1.0, std::fabs(c.expected)));
}
// 10 kn is 18520 / 3600 = 5.1444 m/s, and multiplying by 3.6 gives 18.52 km/h.
INSTANTIATE_TEST_SUITE_P(, SpeedUnits, ::testing::Values(
    speedCase{10, speedKnots, speedMetresPerSecond, 5.144444444444444},
    speedCase{1, speedMetresPerSecond, speedKnots, 1.9438444924406046},   // 3600 / 1852
    speedCase{36, speedKilometresPerHour, speedMetresPerSecond, 10},
    speedCase{10, speedKnots, speedKilometresPerHour, 18.52}));

TEST(UnitText, RoundTripsAndRefusesUnknownText)
{
    for (distanceUnit_t u : {distanceMetres, distanceUsSurveyFeet, distanceInternationalFeet}) {
        bool ok = false;
        // Each unit's string must parse back to the same unit with ok set to true.
        EXPECT_EQ(distanceUnitFromString(distanceUnitString(u), &ok), u);
        EXPECT_TRUE(ok);
    }
    for (speedUnit_t u : {speedKnots, speedMetresPerSecond, speedKilometresPerHour}) {
        bool ok = false;
        EXPECT_EQ(speedUnitFromString(speedUnitString(u), &ok), u);
        EXPECT_TRUE(ok);
    }
    // ok starts out true, so the check sees it cleared; unknown text yields distanceMetres.
    bool ok = true;
    EXPECT_EQ(distanceUnitFromString("furlong", &ok), distanceMetres);
    EXPECT_FALSE(ok);
}

TEST(DataTime, InjectedClockAndRecency)
{
    // The injected clock replaces dataTimestamp, and nullptr restores the system clock, checked to
    // within 5 s.
    setDataClock([] { return 1000.5; });
    EXPECT_EQ(dataTimestamp(), 1000.5);
    setDataClock(nullptr);
    EXPECT_NEAR(dataTimestamp(), systemTimestamp(), 5.0);
    EXPECT_GT(systemTimestamp(), 1.7e9);   // after 2023

    // With now 100 and window 3, time 97 is recent because a gap equal to the window still counts,
    // while 96.9 is not. A time ahead of now counts, and NaN and 0 do not.
    struct { double time, now, window; bool recent; } cases[] = {
        {97, 100, 3, true}, {96.9, 100, 3, false}, {100.5, 100, 3, true}, {NAN, 100, 3, false}, {0, 100, 3, false}};
    for (const auto& c : cases)
        EXPECT_EQ(isDataRecent(c.time, c.now, c.window), c.recent) << c.time;
}

TEST(Paths, NormalFormEndsWithSeparator)
{
    // "." and ".." segments and doubled separators collapse, and a trailing separator is added;
    // empty input stays empty.
    struct { const char* in; const char* out; } cases[] = {
        {"data/./projects", "data/projects/"}, {"/a//b/../c", "/a/c/"}, {"/a/b/", "/a/b/"}, {"", ""}, {"/", "/"}};
    for (const auto& c : cases)
        EXPECT_EQ(normalizePath(c.in), QString(c.out)) << c.in;

    QTemporaryDir dir;
    EXPECT_TRUE(isDirectoryWritable(dir.path()));
    EXPECT_FALSE(isDirectoryWritable(dir.filePath("missing")));
    // The writability check leaves no file behind, hidden files included.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}
