// Rotations against hand calculations (sin 30 deg = 0.5, cos 30 deg = 0.8660254037844386);
// ranges against GeodSolve on WGS84, for example
//   echo "27.25 -91.5 28.0 -90.0" | GeodSolve -i -p 6   -> s12 169780.359504
#include "degrees.h"

#include <vorn-common-qt1/geometry.h>
#include <vorn-common-qt1/xyz.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

using namespace vorn_common_qt;

namespace {
// Only cos 30° needs a constant here, because sin 30° is exactly 0.5 and is written as a literal
// in the cases.
constexpr double c30 = 0.8660254037844386;

// Each case holds a vessel-frame vector, pitch, roll and heading in radians, and the expected grid
// vector; as the cases show, grid x is east, y north and z up.
struct rotationCase { const char* what; xyz_t v; double pitch, roll, heading; xyz_t grid; };
}

class Rotation : public ::testing::TestWithParam<rotationCase> {};
TEST_P(Rotation, VesselToGridAndBack)
{
    const auto& c = GetParam();
    // The final argument true turns vessel into grid and false applies the inverse, so every case
    // is checked in both directions to 1e-12.
    EXPECT_TRUE(rotate(c.v, c.pitch, c.roll, c.heading, true).fuzzyEqual(c.grid, 1e-12)) << c.what;
    EXPECT_TRUE(rotate(c.grid, c.pitch, c.roll, c.heading, false).fuzzyEqual(c.v, 1e-12)) << c.what;
}
INSTANTIATE_TEST_SUITE_P(, Rotation, ::testing::Values(
    rotationCase{"bow points east at heading 90", {0, 1, 0}, 0, 0, 90 * deg, {1, 0, 0}},
    rotationCase{"starboard points south at heading 90", {1, 0, 0}, 0, 0, 90 * deg, {0, -1, 0}},
    rotationCase{"bow at heading 30", {0, 1, 0}, 0, 0, 30 * deg, {0.5, c30, 0}},
    rotationCase{"bow points south at heading 180", {0, 1, 0}, 0, 0, M_PI, {0, -1, 0}},
    rotationCase{"positive pitch raises the bow", {0, 1, 0}, 30 * deg, 0, 0, {0, c30, 0.5}},
    rotationCase{"positive pitch tips the mast aft", {0, 0, 1}, 90 * deg, 0, 0, {0, -1, 0}},
    rotationCase{"positive roll lowers starboard", {1, 0, 0}, 0, 30 * deg, 0, {c30, 0, -0.5}},
    rotationCase{"positive roll tips the mast to starboard", {0, 0, 1}, 0, 90 * deg, 0, {1, 0, 0}},
    rotationCase{"lever arm at heading 90", {10, 20, -5}, 0, 0, 90 * deg, {20, -10, -5}},
    rotationCase{"bow lever, pitch then heading", {0, 10, 0}, 30 * deg, 0, 90 * deg, {10 * c30, 0, 5}},
    // roll first: (2,0,0) -> (2 cos30, 0, -1); then pitch 30: y = 0.5, z = -cos30
    rotationCase{"roll before pitch", {2, 0, 0}, 30 * deg, 30 * deg, 0, {2 * c30, 0.5, -c30}}));

// rotate takes its angles as (pitch, roll, heading), so rotateZ matches heading alone, rotateX
// pitch alone and rotateY roll alone, each with the other two angles zero.
TEST(RotationAxes, SingleAxesMatchTheCombinedForm)
{
    const xyz_t v(3, -4, 2);
    EXPECT_TRUE(rotateZ(v, 0.7).fuzzyEqual(rotate(v, 0, 0, 0.7, true)));
    EXPECT_TRUE(rotateX(v, 0.2).fuzzyEqual(rotate(v, 0.2, 0, 0, true)));
    EXPECT_TRUE(rotateY(v, -0.3).fuzzyEqual(rotate(v, 0, -0.3, 0, true)));
    // Mixed angles with a heading above pi must keep the vector's length, since a rotation does
    // not stretch, and must come back to the input through the inverse.
    const xyz_t g = rotate(v, 0.05, -0.08, 4.0, true);
    EXPECT_NEAR(g.length(), v.length(), 1e-12);
    EXPECT_TRUE(rotate(g, 0.05, -0.08, 4.0, false).fuzzyEqual(v, 1e-12));
}

// Latitudes and longitudes are in degrees and are turned into radians with deg before the call;
// metres is the expected distance.
struct rangeCase { double lat1, lon1, lat2, lon2, metres; };
class Range : public ::testing::TestWithParam<rangeCase> {};
TEST_P(Range, MatchesGeodSolve)
{
    const auto& c = GetParam();
    // A tolerance of 1e-3 is one millimetre against the reference distance.
    EXPECT_NEAR(calcRange(c.lat1 * deg, c.lon1 * deg, c.lat2 * deg, c.lon2 * deg), c.metres, 1e-3);
}
// The case at longitudes 179.9 and -179.9 straddles the antimeridian, so the expected 22 km is the
// short 0.2° gap and not the long way round; coincident points give 0.
INSTANTIATE_TEST_SUITE_P(, Range, ::testing::Values(
    rangeCase{27.25, -91.5, 28.0, -90.0, 169780.359504},
    rangeCase{-33.9, 151.2, -33.8, 151.3, 14445.791758},   // GeodSolve -i: -33.9 151.2 -33.8 151.3
    rangeCase{0, 179.9, 0, -179.9, 22263.898159},          // GeodSolve -i: 0 179.9 0 -179.9
    rangeCase{60, 5, 60, 5, 0}));

TEST(RangeLimits, RefusesImpossibleLatitudes)
{
    // 2.0 rad is beyond pi/2 (about 1.5708), so it is no latitude and the result is NaN rather
    // than a distance; DBL_MAX is refused the same way.
    EXPECT_TRUE(std::isnan(calcRange(2.0, 0, 0, 0)));
    EXPECT_TRUE(std::isnan(calcRange(DBL_MAX, DBL_MAX, 0, 0)));
}

// signedArea is positive for counter-clockwise order and negative for clockwise order.
struct polygonCase { const char* what; QVector<QPointF> points; double signedArea; QPointF centroid; };
class Polygon : public ::testing::TestWithParam<polygonCase> {};
TEST_P(Polygon, AreaAndCentroid)
{
    const auto& c = GetParam();
    EXPECT_NEAR(calcPolygonArea(c.points, true), c.signedArea, 1e-9) << c.what;
    // The unsigned form returns the magnitude, so both square orders give 100.
    EXPECT_NEAR(calcPolygonArea(c.points, false), std::fabs(c.signedArea), 1e-9) << c.what;
    const QPointF m = calcCentroid(c.points);
    EXPECT_NEAR(m.x(), c.centroid.x(), 1e-9) << c.what;
    EXPECT_NEAR(m.y(), c.centroid.y(), 1e-9) << c.what;
}
// The far square needs 1e-9 accuracy at coordinates in the millions. For zero-area input the
// expected centroid is the mean of the points, and no points gives the origin.
INSTANTIATE_TEST_SUITE_P(, Polygon, ::testing::Values(
    polygonCase{"square counter-clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, {5, 5}},
    polygonCase{"square clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, -100, {5, 5}},
    polygonCase{"triangle", {{0, 0}, {4, 0}, {0, 3}}, 6, {4.0 / 3, 1}},
    // two unit-height boxes: area 2 at (1, 0.5) and area 1 at (0.5, 1.5)
    polygonCase{"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, {2.5 / 3, 2.5 / 3}},
    polygonCase{"square far from the origin",
                {{500000, 3000000}, {500010, 3000000}, {500010, 3000010}, {500000, 3000010}}, 100,
                {500005, 3000005}},
    polygonCase{"points on a line", {{0, 0}, {1, 1}, {2, 2}}, 0, {1, 1}},
    polygonCase{"two points", {{0, 0}, {2, 4}}, 0, {1, 2}},
    polygonCase{"no points", {}, 0, {0, 0}}));
