// Position blending through the device model, on a flat plane so that every
// expected number is a hand calculation (beside each case).

#include "blendedFixture.h"

#include <vorn-message-blended1/blendedGpsSource.h>
#include <vorn-message-blended1/blendedInputForbid.h>
#include <vorn-message-blended1/headingBlender.h>
#include <vorn-message-blended1/positionBlender.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

using namespace blendedTest;

namespace {

constexpr double pi = std::numbers::pi;

class PositionBlend : public blendedFixture_t {
protected:
    // All the helpers read the position solution of the last status; weight returns -1 for a port
    // with no input state.
    const blendedSolutionState_t& positionState() const { return dev->status().solutions[blendedSolutionPosition]; }
    const blendedInputState_t* input(uint8_t port) const { return positionState().findInputState(blendedInputId_t(port)); }
    double weight(uint8_t port) const { return input(port) ? input(port)->weight : -1.0; }
};

struct weightCase {
    std::vector<double> accuracies;
    std::vector<double> weights;   // -1: not used
};

class AccuracyWeights : public PositionBlend, public ::testing::WithParamInterface<weightCase> {};

TEST_P(AccuracyWeights, FollowTheInverseShareOfTheAccuracySum)
{
    const weightCase& c = GetParam();
    for (size_t i = 0; i < c.accuracies.size(); ++i) {
        gpsSource(uint32_t(i + 1), uint8_t(i + 1));
        // gpsFix takes the port, then Y (latitude), then X (longitude), then the accuracy: every
        // input lies at X 50 and at Y 0, 100, 200 and so on.
        gpsFix(uint8_t(i + 1), 100.0 * double(i), 50.0, c.accuracies[i]);
    }
    tick();
    // x collects the expected blended X and sum the expected Y: for accuracies {2, 6} that is 0.75
    // × 0 + 0.25 × 100 = 25.
    double x = 0, sum = 0;
    for (size_t i = 0; i < c.accuracies.size(); ++i) {
        const blendedInputState_t* in = input(uint8_t(i + 1));
        ASSERT_NE(in, nullptr);
        if (c.weights[i] < 0) {
            EXPECT_EQ(in->status, blendedInputRejected) << i;
            continue;
        }
        EXPECT_EQ(in->status, blendedInputUsed) << i;
        // Each weight is (1 − a/S) divided by the sum T of those terms, where S is the sum of the
        // used accuracies.
        EXPECT_NEAR(in->weight, c.weights[i], 1e-6) << i;
        x += c.weights[i] * 50.0;
        sum += c.weights[i] * 100.0 * double(i);
    }
    double bx = 0, by = 0;
    ASSERT_TRUE(positionState().getParameter(blendedParamPositionX, bx));
    ASSERT_TRUE(positionState().getParameter(blendedParamPositionY, by));
    EXPECT_NEAR(bx, x, 1e-9);
    EXPECT_NEAR(by, sum, 1e-6);
}

// With two inputs, each weight comes down to the other input's accuracy divided by the sum, as the
// 199.9 row shows; rejected inputs stay out of S.
INSTANTIATE_TEST_SUITE_P(, AccuracyWeights, ::testing::Values(
    weightCase{{5.0}, {1.0}},                                // one input: weight 1
    weightCase{{2.0, 6.0}, {0.75, 0.25}},                    // S = 8: 1 - 2/8, 1 - 6/8
    weightCase{{1.0, 1.0, 2.0}, {0.375, 0.375, 0.25}},       // S = 4: 0.75, 0.75, 0.5 over T = 2
    weightCase{{200.0, 10.0}, {-1, 1.0}},                    // 200 m rejects
    weightCase{{199.9, 10.0}, {10.0 / 209.9, 199.9 / 209.9}},  // 199.9 m is used: 1 - 199.9/209.9
    weightCase{{0.0, 10.0}, {-1, 1.0}},                      // 0 rejects
    weightCase{{std::numeric_limits<double>::quiet_NaN(), 3.0}, {-1, 1.0}}));   // no number: rejected

TEST_F(PositionBlend, DifferencesAreAlongAndAcrossTheVesselWhateverTheHeading)
{
    headingSource(1, 20);
    gpsSource(1, 1);
    gpsSource(2, 2);
    for (double h : {0.0, 0.7, 2.0, 3.5, 5.9}) {
        const double hf = double(float(h));   // the heading travels as a float
        // Equal accuracies: the blend lies half-way, so the input 2 m off lies 1 m off the blend.
        const struct {
            double ex, ey;      // unit vector of input 1 from input 2
            double along, across;
        } directions[] = {
            {std::sin(hf), std::cos(hf), 1.0, 0.0},     // ahead
            {std::cos(hf), -std::sin(hf), 0.0, 1.0},    // to starboard
        };
        for (const auto& dir : directions) {
            // Input 2 is the reference, and input 1 lies 2 m from it along the tested direction;
            // with equal weights the blend is the midpoint.
            heading(20, h);
            gpsFix(2, 1000.0, 2000.0, 3.0);
            gpsFix(1, 1000.0 + 2 * dir.ey, 2000.0 + 2 * dir.ex, 3.0);
            tick();
            double along = 0, across = 0;
            ASSERT_TRUE(input(1)->getDelta(blendedParamAlongShipDiff, along));
            ASSERT_TRUE(input(1)->getDelta(blendedParamAcrossShipDiff, across));
            EXPECT_NEAR(along, dir.along, 1e-9) << h;
            EXPECT_NEAR(across, dir.across, 1e-9) << h;
            ASSERT_TRUE(input(2)->getDelta(blendedParamAlongShipDiff, along));
            // Input 2 lies just as far on the other side of the blend, so its along-ship
            // difference has the opposite sign.
            EXPECT_NEAR(along, -dir.along, 1e-9) << h;
        }
    }
}

TEST_F(PositionBlend, GridConvergenceTurnsTheVesselAxes)
{
    // Heading 30 deg true, convergence 30 deg: the grid heading is 0, so an
    // input 1 m grid-north of the blend lies 1 m ahead.
    plane.gridConvergence = pi / 6;
    headingSource(1, 20);
    gpsSource(1, 1);
    gpsSource(2, 2);
    heading(20, pi / 6);
    // Both inputs have X 0 and Y 502 and 500, so input 1 lies 1 m grid-north of the blend at Y
    // 501.
    gpsFix(1, 502.0, 0.0, 2.0);
    gpsFix(2, 500.0, 0.0, 2.0);
    tick();
    double along = 0, across = 0;
    ASSERT_TRUE(input(1)->getDelta(blendedParamAlongShipDiff, along));
    ASSERT_TRUE(input(1)->getDelta(blendedParamAcrossShipDiff, across));
    EXPECT_NEAR(along, 1.0, 1e-6);
    EXPECT_NEAR(across, 0.0, 1e-6);
}

TEST_F(PositionBlend, ForbiddenAndRejectedInputsGetDifferencesButNoValues)
{
    gpsSource(1, 1);
    gpsSource(2, 2);
    gpsSource(3, 3);
    blendedInputForbidMsg_t forbid;
    forbid.solution = blendedSolutionPosition;
    forbid.inputs = {blendedInputId_t(2)};
    // Forbidding input 2 keeps it out of the blend while still reporting its differences.
    deliver(forbid);
    gpsFix(1, 10.0, 20.0, 4.0);
    gpsFix(2, 13.0, 24.0, 4.0);
    // An accuracy of 250 m is past the 200 m rejection limit.
    gpsFix(3, 0.0, 0.0, 250.0);
    tick();
    EXPECT_EQ(input(2)->status, blendedInputForbidden);
    EXPECT_EQ(input(3)->status, blendedInputRejected);
    double v = 0;
    for (uint8_t port : {2, 3}) {
        EXPECT_FALSE(input(port)->getValue(blendedParamPositionX, v));
        for (auto p : {blendedParamPositionX, blendedParamPositionY, blendedParamAlongShipDiff, blendedParamAcrossShipDiff})
            EXPECT_TRUE(input(port)->getDelta(p, v)) << int(port) << " " << int(p);
    }
    // Input 2 lies (4, 3) from the blend, which is input 1 alone.
    ASSERT_TRUE(input(2)->getDelta(blendedParamPositionX, v));
    EXPECT_NEAR(v, 4.0, 1e-12);
    ASSERT_TRUE(input(2)->getDelta(blendedParamPositionY, v));
    EXPECT_NEAR(v, 3.0, 1e-12);
    EXPECT_TRUE(input(1)->getValue(blendedParamPositionX, v));
    // Input 1 is used, so it has values, and its X is the second coordinate of its fix.
    EXPECT_EQ(v, 20.0);
}

TEST_F(PositionBlend, WithoutConverterNoPositionIsPlaced)
{
    // Without a converter, latitude and longitude cannot become XY, so no position is placed and
    // the input is flagged.
    controller.setCoordConverter(nullptr);
    gpsSource(1, 1);
    gpsFix(1, 10.0, 20.0, 4.0);
    tick();
    double v = 0;
    EXPECT_FALSE(positionState().getParameter(blendedParamPositionX, v));
    EXPECT_TRUE(input(1)->details.testDetail(blendedInputDetails_t::latLonToXYFailed));
    // Only the status message goes out; no position message is sent.
    EXPECT_EQ(sentIds(), std::vector<uint32_t>{blendedStatusMsg_t::msgId});
}

TEST_F(PositionBlend, RotatedOffsetsAreUndoneByTheGridToVesselRotation)
{
    gpsSource(1, 1, 1.5, -12.25, 3.75);
    blendedPositionSource_t* s = dev->positionBlender()->sourceForPort(1);
    ASSERT_NE(s, nullptr);
    // A fixed seed makes the same 200 attitudes run every time.
    std::mt19937 random(14);
    std::uniform_real_distribution<double> attitude(-0.5, 0.5), direction(0.0, 2 * pi);
    for (int i = 0; i < 200; ++i) {
        const double roll = attitude(random), pitch = attitude(random), h = direction(random);
        const xyz_t grid = s->rotatedOffsets(roll, pitch, h);
        // The rotation keeps the length of the lever arm, and rotating back with the same angles
        // in reverse gives the raw offsets.
        EXPECT_NEAR(grid.length(), s->rawOffsets().length(), 1e-12);
        EXPECT_TRUE(rotate(grid, pitch, roll, h, false).fuzzyEqual(s->rawOffsets(), 1e-12)) << i;
    }
}

TEST_F(PositionBlend, GpsAccuracyFollowsFixModeAndHdop)
{
    gpsSource(1, 1);
    blendedGpsSourceConfig_t c;
    c.port = 2;
    // This source uses default accuracies, so its accuracy comes from the fix mode and the HDOP of
    // 1.2.
    positionSource(2, c);   // defaults: 10 m low quality, 5 m high quality
    auto* gps = dev->positionBlender()->sourceForPort(2);
    const struct {
        int mode;           // -1: fix mode stale
        double accuracy;
        bool noFixModeDetail;
    } cases[] = {
        {1, 12.0, false}, {5, 12.0, false},   // 10 m x HDOP 1.2
        {2, 6.0, false}, {3, 6.0, false}, {4, 6.0, false},   // 5 m x 1.2
        {6, 100.0, false}, {8, 100.0, false}, {7, 888.0, false}, {9, 888.0, false},
        {0, 999.0, true}, {-1, 888.0, true},
    };
    for (const auto& k : cases) {
        // Ten seconds between cases makes each position fresh, and it keeps earlier fix modes from
        // counting.
        now += 10;
        blendedPositionMsg_t p;
        p.port = 2;
        p.latitude = 1;
        p.longitude = 2;
        p.time = now;
        deliver(p);
        value<blendedHdopMsg_t>(2, 1.2f, now);
        blendedFixModeMsg_t f;
        f.port = 2;
        // The stale case sends mode 2, dated 3.5 s old; it is treated as missing fix mode data and
        // gives 888, not the 6 m a fresh mode 2 would give.
        f.mode = uint8_t(k.mode < 0 ? 2 : k.mode);
        f.time = k.mode < 0 ? now - 3.5 : now;
        deliver(f);
        gps->updateState(now, 0, 0, 0, &plane);
        const blendedPositionInput_t& in = *gps->positionInputs().front();
        EXPECT_NEAR(in.accuracy, k.accuracy, 1e-5) << k.mode;
        EXPECT_EQ(in.details.testDetail(blendedInputDetails_t::noFixModeData), k.noFixModeDetail) << k.mode;
        EXPECT_TRUE(in.valid) << k.mode;   // the blend, not the source, keeps it out
    }
    // A stale position: detail 0, no input, no height for the blend.
    value<blendedHeightMsg_t>(2, 12.5, now);
    // The same 3.5 s that made the fix mode stale now makes the position stale, and the height
    // delivered before goes with it.
    now += 3.5;
    gps->updateState(now, 0, 0, 0, &plane);
    EXPECT_FALSE(gps->positionInputs().front()->valid);
    EXPECT_TRUE(gps->positionInputs().front()->details.testDetail(blendedInputDetails_t::noPositionData));
    EXPECT_EQ(gps->finalHeightValue()->tstamp(), 0.0);
}

TEST_F(PositionBlend, CourseBlendsOnTheCircleAndHeightMovesToTheReferencePoint)
{
    // Input 1's antenna lies 2.5 m above the reference point, so its height of 30 is corrected to
    // 27.5.
    gpsSource(1, 1, 0, 0, 2.5);   // antenna 2.5 m above the reference point
    gpsSource(2, 2);
    gpsFix(1, 0, 0, 1);
    gpsFix(2, 0, 0, 1);
    value<blendedCourseMsg_t>(1, float(359 * pi / 180), now);
    // Courses of 359° and 1° average to 0° on the circle; a plain arithmetic mean of the two would
    // point south at 180°.
    value<blendedCourseMsg_t>(2, float(1 * pi / 180), now);
    value<blendedHeightMsg_t>(1, 30.0, now);
    value<blendedHeightMsg_t>(2, 27.5, now);
    tick();
    double course = 0, height = 0;
    ASSERT_TRUE(dev->status().solutions[blendedSolutionCourse].getParameter(blendedParamCourse, course));
    EXPECT_NEAR(std::remainder(course, 2 * pi), 0.0, 1e-6);   // north, not south
    ASSERT_TRUE(dev->status().solutions[blendedSolutionHeight].getParameter(blendedParamHeight, height));
    EXPECT_NEAR(height, 27.5, 1e-9);   // 30 - 2.5 and 27.5 agree
    blendedCourseMsg_t sentCourse;
    ASSERT_TRUE(sentMessage(sentCourse));
    // The blended course goes out on port 255, not on the port of either input.
    EXPECT_EQ(sentCourse.port, 255);
}

}
