/*
 * Checks the scalar and angular value blenders and the math beneath them. A table of cases builds
 * input values with ages before now, marks some ports as forbidden for the speed solution and runs
 * blendValues with a deviation limit. It then compares the blended parameter, and each input's
 * status, weight, recorded value and difference, against hand figures. Separate tests pin the
 * angle helpers, the means and weight normalisation, the refusals of the polar conversion, and
 * what a subclass overriding blendUsedValues sees through the blender's accessors.
 */
#include "blendTestSupport.h"

#include <vorn-message-blended1/angleValueBlender.h>
#include <vorn-message-blended1/blendedMath.h>
#include <vorn-message-blended1/valueBlender.h>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>

using namespace blendtest;

namespace {
constexpr double never = -1.0;   // an age that stands for a reading never received (time 0)

// One input reading: its port, its value and its age in seconds before now, which is 0.5 s unless
// given.
struct reading { uint8_t port; double value; double age = 0.5; };
// The expected state of one input. An empty value or delta means the input must record no value or
// no difference, as for inputs with no data.
struct outcome {
    uint8_t port;
    blendedInputStatus_t status;
    float weight = 0.0f;
    std::optional<double> value = std::nullopt;   // recorded input value
    std::optional<double> delta = std::nullopt;   // recorded difference
};
// A whole case. angle picks the angular blender, limit is the deviation that rejects an input, and
// an empty result means the solution must carry no blended parameter.
struct blendCase {
    const char* name;
    bool angle;
    double limit;
    std::vector<reading> readings;
    std::set<uint8_t> forbidden;
    std::optional<double> result;
    std::vector<outcome> outcomes;
};

// Lets gtest print a failing case by its name.
void PrintTo(const blendCase& c, std::ostream* os) { *os << c.name; }

// Builds the inputs, runs one blend and returns the solution state for the test to inspect.
blendedSolutionState_t run(const blendCase& c)
{
    // values is sized before any address is taken, so it never reallocates and every pointer stays
    // valid during the blend.
    std::vector<blendedInputValue_t> values(c.readings.size());
    std::vector<const blendedInputValue_t*> pointers;
    for (size_t i = 0; i < c.readings.size(); ++i) {
        const reading& r = c.readings[i];
        values[i].setInputId(blendedInputId_t(r.port));
        // An age of never gives time stamp 0, the value of a reading never received.
        values[i].set(r.value, r.age == never ? 0.0 : now - r.age);
        pointers.push_back(&values[i]);
    }
    forbidTable_t forbid;
    blendedInputIdSet_t forbidden;
    for (uint8_t p : c.forbidden)
        forbidden.insert(blendedInputId_t(p));
    // The forbid set is filed under the speed solution, which both blenders are built for.
    forbid.updateForbidden(blendedSolutionSpeed, forbidden);
    // Both kinds blend the speed parameter, so the checks below read one parameter id either way.
    if (c.angle)
        return angleValueBlender_t(blendedParamSpeed, blendedSolutionSpeed).blendValues(pointers, c.limit, now, forbid);
    return valueBlender_t(blendedParamSpeed, blendedSolutionSpeed).blendValues(pointers, c.limit, now, forbid);
}

class ValueBlend : public ::testing::TestWithParam<blendCase> {};

TEST_P(ValueBlend, StatusesWeightsValuesAndDifferences)
{
    const blendCase& c = GetParam();
    const blendedSolutionState_t s = run(c);
    // The whole state must pass allFinite, even in the overflow and tiny-deviation cases.
    EXPECT_TRUE(allFinite(s));

    double result = 0.0;
    // The parameter must exist exactly when the case expects a result.
    ASSERT_EQ(s.getParameter(blendedParamSpeed, result), c.result.has_value());
    if (c.result && c.angle) {
        // Angles are compared through offNorth of their difference, so a result near 0 and one
        // near 2pi count as equal.
        EXPECT_NEAR(offNorth(result - *c.result), 0.0, 1e-12) << result;
    } else if (c.result) {
        EXPECT_NEAR(result, *c.result, 1e-12);
    }

    // Every reading gets an input state, including stale, non-finite and forbidden ones.
    ASSERT_EQ(s.inputs.size(), c.outcomes.size());
    for (const outcome& o : c.outcomes) {
        SCOPED_TRACE(int(o.port));
        const blendedInputState_t* in = s.findInputState(blendedInputId_t(o.port));
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->status, o.status);
        // In the table, ages up to 3 s count, while 3.01 s or never is no data. An input exactly
        // at the centre among others weighs 0, as 2.0 does between 1.0 and 3.0.
        EXPECT_FLOAT_EQ(in->weight, o.weight);
        double v = 0.0;
        ASSERT_EQ(in->getValue(blendedParamSpeed, v), o.value.has_value());
        if (o.value) {
            EXPECT_NEAR(v, *o.value, 1e-12);
        }
        // Differences are the value minus the blended result, not minus the centre. The forbidden
        // input of 2 against a result of 1 records 1, and the outlier at 250 degrees against 16.64
        // records -126.64 after wrapping.
        ASSERT_EQ(in->getDelta(blendedParamSpeed, v), o.delta.has_value());
        if (o.delta) {
            EXPECT_NEAR(v, *o.delta, 1e-12);
        }
    }
}


// Expected numbers by hand: means, |value - mean| and inverse-deviation shares.
INSTANTIATE_TEST_SUITE_P(, ValueBlend, ::testing::Values(
    blendCase{"OneInputTakesAll", false, 10.0, {{1, 0.3}}, {}, 0.3, {{1, U, 1.0f, 0.3, 0.0}}},
    blendCase{"OneAndThreeGiveTwo", false, 10.0, {{1, 1.0}, {2, 3.0}}, {}, 2.0,
              {{1, U, 0.5f, 1.0, -1.0}, {2, U, 0.5f, 3.0, 1.0}}},
    blendCase{"MiddleInputWeighsNothing", false, 10.0, {{1, 1.0}, {2, 2.0}, {3, 3.0}}, {}, 2.0,
              {{1, U, 0.5f, 1.0, -1.0}, {2, U, 0.0f, 2.0, 0.0}, {3, U, 0.5f, 3.0, 1.0}}},
    // Centre 1, deviations 1, 1, 2: the limit itself rejects.
    blendCase{"DeviationEqualToTheLimitIsRejected", false, 2.0, {{1, 0.0}, {2, 0.0}, {3, 3.0}}, {}, 0.0,
              {{1, U, 0.5f, 0.0, 0.0}, {2, U, 0.5f, 0.0, 0.0}, {3, R, 0.0f, 3.0, 3.0}}},
    // Centre 2.25: the outlier's deviation 6.75 rejects it before the forbid test.
    blendCase{"ForbiddenOutlierIsRejected", false, 5.0, {{1, 0.0}, {2, 0.0}, {3, 0.0}, {4, 9.0}}, {4}, 0.0,
              {{1, U, 1.0f / 3, 0.0, 0.0}, {2, U, 1.0f / 3, 0.0, 0.0}, {3, U, 1.0f / 3, 0.0, 0.0}, {4, R, 0.0f, 9.0, 9.0}}},
    blendCase{"ForbiddenInputKeepsValueAndDifference", false, 10.0, {{1, 1.0}, {2, 2.0}}, {2}, 1.0,
              {{1, U, 1.0f, 1.0, 0.0}, {2, F, 0.0f, 2.0, 1.0}}},
    blendCase{"StaleInputsAreNoData", false, 10.0, {{1, 1.0, 3.5}, {2, 2.0, never}}, {}, std::nullopt,
              {{1, N}, {2, N}}},
    blendCase{"ThreeSecondsOldStillCounts", false, 10.0, {{1, 1.0, 3.0}, {2, 5.0, 3.01}}, {}, 1.0,
              {{1, U, 1.0f, 1.0, 0.0}, {2, N}}},
    blendCase{"NothingUsedLeavesNoDifferences", false, 10.0, {{1, 1.0}, {2, 1.0}}, {1, 2}, std::nullopt,
              {{1, F, 0.0f, 1.0}, {2, F, 0.0f, 1.0}}},
    blendCase{"NonFiniteReadingsAreNoData", false, 10.0, {{1, 1.0}, {2, notANumber}, {3, inf}, {4, -inf}, {5, 3.0}}, {}, 2.0,
              {{1, U, 0.5f, 1.0, -1.0}, {2, N}, {3, N}, {4, N}, {5, U, 0.5f, 3.0, 1.0}}},
    // Their sum overflows: the centre is infinite and so is every deviation.
    blendCase{"OverflowingReadingsAreRejectedNotNaN", false, 10.0, {{1, 1e308}, {2, 1e308}, {3, -1e308}}, {}, std::nullopt,
              {{1, R, 0.0f, 1e308}, {2, R, 0.0f, 1e308}, {3, R, 0.0f, -1e308}}},
    // Centre 1e-310: the third input's deviation of 2e-310 makes an infinite
    // raw weight S / deviation; the blend must still weigh it alone.
    blendCase{"TinyDeviationDoesNotOverflowTheWeights", false, 10.0, {{1, -1.0}, {2, 1.0}, {3, 3e-310}}, {}, 0.0,
              {{1, U, 0.0f, -1.0, -1.0}, {2, U, 0.0f, 1.0, 1.0}, {3, U, 1.0f, 3e-310, 0.0}}},
    blendCase{"CourseEitherSideOfNorth", true, pi / 3, {{1, deg(359)}, {2, deg(1)}}, {}, 0.0,
              {{1, U, 0.5f, deg(359), deg(-1)}, {2, U, 0.5f, deg(1), deg(1)}}},
    // python3: centre atan2(sum sin, sum cos) of 10, 30, 250 degrees = -10 (350);
    // deviations 20, 40, 100; weights 60/20 : 60/40 = 2/3, 1/3; result
    // atan2(2/3 sin 10 + 1/3 sin 30, 2/3 cos 10 + 1/3 cos 30) = 16.636272588377 degrees.
    blendCase{"CourseOutlierAcrossTheCircle", true, pi / 3, {{1, deg(10)}, {2, deg(30)}, {3, deg(250)}}, {}, deg(16.636272588377),
              {{1, U, 2.0f / 3, deg(10), deg(-6.636272588377)}, {2, U, 1.0f / 3, deg(30), deg(13.363727411623)},
               {3, R, 0.0f, deg(250), deg(-126.636272588377)}}}),
    [](const auto& info) { return std::string(info.param.name); });
}

// Hand values on the circle.
TEST(BlendedMath, AnglesOnTheCircle)
{
    // angleDifference(a, b) is a minus b, wrapped so that a half turn comes out as +pi from either
    // side. For 370 and -10 degrees the raw difference is 380, giving 20.
    struct diffCase { double a, b, d; };
    for (const diffCase& c : {diffCase{0, pi, pi}, diffCase{pi, 0, pi}, diffCase{0.1, 2 * pi - 0.1, 0.2},
                              diffCase{2 * pi - 0.1, 0.1, -0.2}, diffCase{deg(370), deg(-10), deg(20)}}) {
        EXPECT_NEAR(angleDifference(c.a, c.b), c.d, 1e-12) << c.a << " " << c.b;
    }
    // normalizeAngle maps into [0, 2pi). -1e-300 must give 0, because a plain addition of 2pi
    // would round to 2pi and break the range checked below.
    struct normCase { double a, n; };
    for (const normCase& c : {normCase{-pi / 2, 1.5 * pi}, normCase{5 * pi, pi}, normCase{2 * pi, 0.0},
                              normCase{-1e-300, 0.0}}) {
        const double n = normalizeAngle(c.a);
        EXPECT_NEAR(n, c.n, 1e-12) << c.a;
        EXPECT_TRUE(n >= 0.0 && n < 2 * pi) << c.a;
    }
    // azimuthToMathAngle turns a compass azimuth into a mathematical angle from +X, and applying
    // it twice returns the input.
    EXPECT_NEAR(azimuthToMathAngle(0.0), pi / 2, 1e-15);        // north is +Y
    EXPECT_NEAR(azimuthToMathAngle(pi / 2), 0.0, 1e-15);        // east is +X
    EXPECT_NEAR(azimuthToMathAngle(azimuthToMathAngle(1.234)), 1.234, 1e-15);
}

TEST(BlendedMath, MeansAndWeights)
{
    // Every mean of an empty list is 0.
    EXPECT_EQ(arithmeticMean({}), 0.0);
    EXPECT_EQ(arithmeticMean({1.0, 2.0, 6.0}), 3.0);
    EXPECT_EQ(circularMean({}), 0.0);
    EXPECT_LT(offNorth(circularMean({deg(359), deg(1)})), 1e-12);
    EXPECT_EQ(weightedCircularMean({}, {}), 0.0);
    // A sum without direction (all weights 0) reads as east.
    EXPECT_NEAR(weightedCircularMean({1.0, 2.0}, {0.0, 0.0}), pi / 2, 1e-15);
    // Weights summing to zero, such as 1 and -1, are left as they are. Otherwise each weight is
    // divided by the sum, so 1 and 3 become 0.25 and 0.75.
    std::vector<double> w{1.0, -1.0};
    normalizeWeights(w);
    EXPECT_EQ(w, (std::vector<double>{1.0, -1.0}));
    w = {1.0, 3.0};
    normalizeWeights(w);
    EXPECT_EQ(w, (std::vector<double>{0.25, 0.75}));
}

TEST(BlendedMath, PolarFailsWithoutDirectionAndLeavesOutputs)
{
    // r and a start at 7 and 8 to show that a refused conversion leaves both outputs untouched.
    double r = 7.0, a = 8.0;
    // A zero vector fails against a threshold of 1e-9, and a threshold of 0 or NaN fails even for
    // a nonzero vector.
    EXPECT_FALSE(toPolar(0.0, 0.0, r, a, 1e-9));
    EXPECT_FALSE(toPolar(1.0, 1.0, r, a, 0.0));
    EXPECT_FALSE(toPolar(1.0, 1.0, r, a, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(r, 7.0);
    EXPECT_EQ(a, 8.0);
    // Angles come out in [0, 2pi): straight down, (0, -2), gives 1.5pi rather than -pi/2.
    ASSERT_TRUE(toPolar(0.0, -2.0, r, a, 1e-9));
    EXPECT_DOUBLE_EQ(r, 2.0);
    EXPECT_DOUBLE_EQ(a, 1.5 * pi);
    ASSERT_TRUE(toPolar(3.0, 4.0, r, a, 1e-9));
    EXPECT_DOUBLE_EQ(r, 5.0);
    EXPECT_NEAR(a, std::atan(4.0 / 3.0), 1e-15);
}

// A subclass records what validValueCount, usedValueCount and the index accessors report while
// blendUsedValues runs, then defers to the base blend.
TEST(ValueBlender, IdsAndAccessorsSeenByAnOverride)
{
    struct probe_t : angleValueBlender_t {
        using angleValueBlender_t::angleValueBlender_t;
        unsigned valid = 0, used = 0;
        double w0 = -1, beyond = -1;
        bool nullBeyond = false;
        double blendUsedValues() override
        {
            valid = validValueCount();
            used = usedValueCount();
            w0 = weightAtIndex(0);
            // Index used is one past the last used value, so its weight must read 0 and the value
            // accessors must return null there.
            beyond = weightAtIndex(used);
            nullBeyond = !validValueAtIndex(valid) && !usedValueAtIndex(used);
            return angleValueBlender_t::blendUsedValues();
        }
    };
    probe_t b(blendedParamCourse, blendedSolutionCourse);
    EXPECT_EQ(b.paramId(), blendedParamCourse);
    EXPECT_EQ(b.solutionId(), blendedSolutionCourse);
    blendedInputValue_t v1, v2, stale;
    v1.setInputId(blendedInputId_t(1));
    v2.setInputId(blendedInputId_t(2));
    v1.set(deg(10), now);
    v2.set(deg(90), now);   // 40 degrees from the centre 50: within pi/3
    // The stale input, 10 s old and without an input id, is left out of the valid count.
    stale.set(0.0, now - 10);
    forbidTable_t forbid;
    const auto s = b.blendValues({&v1, &stale, &v2}, pi / 3, now, forbid);
    EXPECT_EQ(b.valid, 2u);
    EXPECT_EQ(b.used, 2u);
    // 10 and 90 degrees sit 40 degrees either side of the centre 50, so they share weight 0.5 and
    // blend to 50.
    EXPECT_DOUBLE_EQ(b.w0, 0.5);
    EXPECT_EQ(b.beyond, 0.0);
    EXPECT_TRUE(b.nullBeyond);
    EXPECT_EQ(s.inputsUsed(), 2u);
    double h = 0;
    ASSERT_TRUE(s.getParameter(blendedParamCourse, h));
    EXPECT_NEAR(h, deg(50), 1e-12);
}
