// Expected end points by hand. The diagonal (-10,-10)-(110,60) meets y = 0 at
// t = 1/7 (x = -10 + 120/7 = 7.142857...) and y = 50 at t = 6/7 (x = 92.857142...);
// y = 0.75 x leaves the 200..840 x 100..580 rectangle through y = 580 at x = 773.33.
#include <lxcommon3/clipLineToRegion.h>

#include <gtest/gtest.h>

using lxcommon::math::clipLineToRegion;

// in holds x0, y0, x1, y1; out is only checked when inside is true.
struct clipCase { const char* what; double left, width, top, height; double in[4]; bool inside; double out[4]; };
class ClipLine : public ::testing::TestWithParam<clipCase> {};
TEST_P(ClipLine, ToRectangle)
{
    const auto& c = GetParam();
    double x0 = c.in[0], y0 = c.in[1], x1 = c.in[2], y1 = c.in[3];
    // The end points are passed by reference and clipped in place; the result tells whether any
    // part lies in the rectangle.
    EXPECT_EQ(clipLineToRegion(c.left, c.width, c.top, c.height, x0, y0, x1, y1), c.inside) << c.what;
    // A rejected line is compared with its input, so the function must not move points it does not
    // keep.
    const double* expected = c.inside ? c.out : c.in;
    EXPECT_NEAR(x0, expected[0], 1e-9) << c.what;
    EXPECT_NEAR(y0, expected[1], 1e-9) << c.what;
    EXPECT_NEAR(x1, expected[2], 1e-9) << c.what;
    EXPECT_NEAR(y1, expected[3], 1e-9) << c.what;
}
// Edges count as inside: a line along y = 0 is kept whole, and one that only touches the corner
// (0,0) shrinks to that point. Width -100 from left 100 and height -50 from top 50 describe the
// same 0..100 × 0..50 rectangle as the first cases.
INSTANTIATE_TEST_SUITE_P(, ClipLine, ::testing::Values(
    clipCase{"inside", 0, 100, 0, 50, {10, 10, 20, 20}, true, {10, 10, 20, 20}},
    clipCase{"across", 0, 100, 0, 50, {-50, 25, 150, 25}, true, {0, 25, 100, 25}},
    clipCase{"across backwards", 0, 100, 0, 50, {150, 25, -50, 25}, true, {100, 25, 0, 25}},
    clipCase{"diagonal", 0, 100, 0, 50, {-10, -10, 110, 60}, true, {-10 + 120.0 / 7, 0, -10 + 720.0 / 7, 50}},
    clipCase{"left of it", 0, 100, 0, 50, {-10, -10, -5, 60}, false, {}},
    clipCase{"parallel below", 0, 100, 0, 50, {0, 60, 100, 60}, false, {}},
    clipCase{"misses the corner", 0, 100, 0, 50, {-10, 5, 5, -10}, false, {}},
    clipCase{"on the edge", 0, 100, 0, 50, {0, 0, 100, 0}, true, {0, 0, 100, 0}},
    clipCase{"touches the corner", 0, 100, 0, 50, {-10, 10, 10, -10}, true, {0, 0, 0, 0}},
    clipCase{"a point inside", 0, 100, 0, 50, {5, 5, 5, 5}, true, {5, 5, 5, 5}},
    clipCase{"a point outside", 0, 100, 0, 50, {500, 5, 500, 5}, false, {}},
    clipCase{"negative width and height", 100, -100, 50, -50, {-50, 25, 150, 25}, true, {0, 25, 100, 25}},
    clipCase{"offset rectangle", 200, 640, 100, 480, {0, 0, 1040, 780}, true, {200, 150, 2320.0 / 3, 580}}));
