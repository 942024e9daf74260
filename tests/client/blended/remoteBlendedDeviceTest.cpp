// The blended device model driven by scripted engine messages: the blend
// timer, the message routing and the solution messages of one tick.

#include "blendedFixture.h"
#include "degrees.h"

#include <vorn-message-blended1/attitudeBlender.h>
#include <vorn-message-blended1/blendedInputForbid.h>
#include <vorn-message-blended1/blendedPositionTarget.h>
#include <vorn-message-blended1/headingBlender.h>
#include <vorn-message-blended1/positionBlender.h>

#include <hestrel-geodetics1/geodeticCoordConverter.h>
#include <hestrel-geodetics1/geodeticSettings.h>

#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>

#include <QSignalSpy>

#include <cmath>
#include <limits>
#include <numbers>

using namespace blendedTest;

namespace {

// A quiet NaN, used below as an engine rate, a refused request value and a reading.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

class BlendedDevice : public blendedFixture_t {};

// registerKind is called first so the lookup by the blended name can find the kind; the alarm
// count, the last alarm's text, the capability mask and the default baud are then pinned as fixed
// values.
TEST(BlendedDeviceKind, IsKnownToTheConsoleLibrary)
{
    deviceInfoBlended_t::registerKind();
    const deviceInfo_t* info = allDeviceInfo_t::instance().findByNewType(deviceNameBlended);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->displayName, "Blended Solution");
    EXPECT_EQ(info->alarms.size(), 8u);
    EXPECT_EQ(info->alarms.back().text, "One or more sources has no device configured");
    EXPECT_EQ(info->capabilities, 0x6382u);
    EXPECT_EQ(info->defaultBaud, 57600u);
}

// One row of the rate table: an engine rate and the timer period in milliseconds it must give.
struct rateCase {
    double rate;
    int periodMs;   // -1: the timer stops
};

class BlendRate : public blendedFixture_t, public ::testing::WithParamInterface<rateCase> {};

// Each case is checked twice: directly through blendPeriodMs, and through a rate message after a
// first message of 2.0 has set 500 ms, so a case giving -1 shows a running timer being stopped
// rather than one never started.
TEST_P(BlendRate, SetsTheTimerPeriod)
{
    const rateCase& c = GetParam();
    EXPECT_EQ(remoteBlendedDevice_t::blendPeriodMs(c.rate), c.periodMs);
    QSignalSpy updated(dev, &remoteBlendedDevice_t::updateRateUpdated);
    blendedUpdateRateMsg_t rate;
    rate.rate = 2.0;
    deliver(rate);
    ASSERT_EQ(dev->blendPeriod(), 500);
    rate.rate = c.rate;
    deliver(rate);
    EXPECT_EQ(dev->blendPeriod(), c.periodMs);
    // Both deliveries signal, including one that yields no period.
    EXPECT_EQ(updated.count(), 2);
    // Validity follows only the finiteness of the rate: 0, -2 and 1e-12 are valid reports with no
    // timer, while NaN and infinity are not valid.
    EXPECT_EQ(dev->updateRateValid(), std::isfinite(c.rate));
}

// Periods are 1000 / rate truncated, not rounded: 1000 / 7 = 142.86 gives 142, and 1000 / 3 gives
// 333. Results below 1 ms are raised to 1. A rate of 1e-12 would need 1e15 ms, so it stops the
// timer like a non-positive or non-finite rate.
INSTANTIATE_TEST_SUITE_P(, BlendRate, ::testing::Values(
    rateCase{1.0, 1000}, rateCase{3.0, 333}, rateCase{10.0, 100}, rateCase{7.0, 142},
    rateCase{1000.0, 1},
    rateCase{1500.0, 1}, rateCase{1e9, 1},   // never a 0 ms busy loop
    rateCase{0.001, 1000000},
    rateCase{1e-12, -1},                      // a period no timer can hold
    rateCase{0.0, -1}, rateCase{-2.0, -1}, rateCase{nan, -1},
    rateCase{std::numeric_limits<double>::infinity(), -1}));

// A fresh device has no status, no valid rate and period -1, and it sends no requests on its own.
TEST_F(BlendedDevice, NothingRunsBeforeTheEngineReportsARate)
{
    EXPECT_FALSE(dev->statusValid());
    EXPECT_FALSE(dev->updateRateValid());
    EXPECT_EQ(dev->blendPeriod(), -1);
    EXPECT_TRUE(sent.empty());
}

// tick() drives one blend here with no sources configured.
TEST_F(BlendedDevice, ATickWithoutSourcesSendsOnlyTheStatus)
{
    QSignalSpy statusUpdated(dev, &remoteBlendedDevice_t::statusUpdated);
    tick();
    EXPECT_EQ(sentIds(), std::vector<uint32_t>{blendedStatusMsg_t::msgId});
    EXPECT_TRUE(dev->statusValid());
    EXPECT_EQ(statusUpdated.count(), 1);
    blendedStatusMsg_t status;
    ASSERT_TRUE(sentMessage(status));
    // The status carries the tick's time, and every solution stays at its default state because
    // there is nothing to blend.
    EXPECT_EQ(status.status.time, now);
    for (const blendedSolutionState_t& s : status.status.solutions)
        EXPECT_EQ(s, blendedSolutionState_t());
}

// Two attitude sources share port 5. Readings from that port land only in the first by index, and
// the second keeps time stamp 0, meaning never received.
TEST_F(BlendedDevice, AttitudeOfAPortFeedsOnlyItsFirstSource)
{
    attitudeSource(1, 5);
    attitudeSource(2, 5);
    ASSERT_EQ(dev->attitudeBlender()->sourceCount(), 2u);
    value<blendedRollMsg_t>(5, 0.125f, now);
    value<blendedPitchMsg_t>(5, -0.25f, now);
    value<blendedHeaveMsg_t>(5, 1.5f, now);
    const blendedAttitudeSource_t* first = dev->attitudeBlender()->sourceAt(0);
    const blendedAttitudeSource_t* second = dev->attitudeBlender()->sourceAt(1);
    EXPECT_EQ(first->rollValue().value(), 0.125);
    EXPECT_EQ(first->heaveValue().tstamp(), now);
    EXPECT_EQ(second->rollValue().tstamp(), 0.0);
    EXPECT_EQ(second->pitchValue().tstamp(), 0.0);

    tick();
    // One tick sends four messages in a fixed order of ids, and the roll is found among them.
    EXPECT_EQ(sentIds(), (std::vector<uint32_t>{4, 5, 6, 3}));
    blendedRollMsg_t roll;
    ASSERT_TRUE(sentMessage(roll));
    EXPECT_EQ(roll.value, 0.125f);
    // Blended outputs go out under port 255 with the tick's time, and the device's own roll mirror
    // takes the same value.
    EXPECT_EQ(roll.port, 255);
    EXPECT_EQ(roll.time, now);
    EXPECT_TRUE(dev->roll().valid);
    EXPECT_EQ(dev->roll().value, 0.125f);
}

TEST_F(BlendedDevice, SourceReportsCreateUpdateAndRemoveTheMirror)
{
    // Repeated identical reports must not emit signals; these spies count creates of sources and
    // changes of lever arms.
    QSignalSpy added(dev->attitudeBlender(), &attitudeBlender_t::sourceAdded);
    QSignalSpy offsetsChanged(dev, &remoteDevice_t::inputDeviceOffsetsChanged);
    attitudeSource(7, 5);
    attitudeSource(7, 5);   // unchanged: nothing new
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(dev->attitudeBlender()->sourceCount(), 1u);

    // gpsSource takes the source id, the port and the lever arm. Only the position source yields
    // an input-device offset entry, so the heading source on port 2 leaves the list at one.
    gpsSource(3, 1, 0.5, 2.0, -1.0);
    headingSource(4, 2);
    EXPECT_EQ(offsetsChanged.count(), 1);
    ASSERT_EQ(dev->inputDeviceOffsets().size(), 1u);
    EXPECT_EQ(dev->inputDeviceOffsets()[0].portId, 1u);
    EXPECT_EQ(dev->inputDeviceOffsets()[0].leverArm, xyz_t(0.5, 2.0, -1.0));
    gpsSource(3, 1, 0.5, 2.0, -1.0);   // same again
    EXPECT_EQ(offsetsChanged.count(), 1);
    gpsSource(3, 1, 0.5, 3.0, -1.0);
    EXPECT_EQ(offsetsChanged.count(), 2);
    EXPECT_EQ(dev->inputDeviceOffsets()[0].leverArm.y, 3.0);

    // Removing an id the blender does not hold changes nothing and emits no signal. Removing
    // source 3 empties the position blender and signals once.
    blendedRemoveSourceMsg_t remove;
    remove.kind = blendedSourcePosition;
    remove.sourceId = 99;   // unknown
    deliver(remove);
    EXPECT_EQ(offsetsChanged.count(), 2);
    remove.sourceId = 3;
    deliver(remove);
    EXPECT_EQ(offsetsChanged.count(), 3);
    EXPECT_EQ(dev->positionBlender()->sourceCount(), 0u);

    gpsSource(5, 6);
    // The spy is made after source 5 exists, so it counts only the reset's removal of that one
    // position source.
    QSignalSpy positionRemoved(dev->positionBlender(), &positionBlender_t::sourceRemoved);
    deliver(blendedResetSourcesMsg_t());
    EXPECT_EQ(dev->attitudeBlender()->sourceCount(), 0u);
    EXPECT_EQ(dev->headingBlender()->sourceCount(), 0u);
    EXPECT_EQ(positionRemoved.count(), 1);
    EXPECT_EQ(offsetsChanged.count(), 4);   // only the create of source 5; the reset emits none
}

TEST_F(BlendedDevice, RequestsLeaveAtOnce)
{
    // Each request is sent at once as its own message, and refused calls send nothing. The six ids
    // are three queries (1), the rate set (2), the reset (20) and the one well-formed USBL source
    // (26). The NaN rate, the GPS with a NaN y offset and the target with a NaN longitude are
    // dropped.
    dev->queryAll();
    dev->queryUpdateRate();
    dev->queryInputForbid();
    dev->setUpdateRate(5.0);
    dev->resetSources();
    dev->setUpdateRate(nan);   // refused
    dev->positionBlender()->addSource(blendedUsblSourceConfig_t());
    blendedGpsSourceConfig_t broken;
    broken.yOffset = nan;
    dev->positionBlender()->addSource(broken);   // refused: no number
    blendedUsblSourceConfig_t brokenTarget;
    dev->positionBlender()->addSource(brokenTarget, {blendedPositionTargetConfig_t{"T", nan, 0.0, 1.0f}});
    EXPECT_EQ(sentIds(), (std::vector<uint32_t>{1, 1, 1, 2, 20, 26}));
    std::vector<uint8_t> queried;
    // Decoding the query bodies shows that queryAll, queryUpdateRate and queryInputForbid ask for
    // items 0, 2 and 19, in that order.
    for (const QByteArray& b : sent) {
        msgDecoder_t decoder(b);
        blendedQueryMsg_t q;
        if (decoder.id() == 1 && decoder.decode(q))
            queried.push_back(q.queryId);
    }
    EXPECT_EQ(queried, (std::vector<uint8_t>{0, 2, 19}));
    EXPECT_EQ(dev->updateRateValid(), false);   // only the engine's answer sets it
}

// NaN and infinite readings of roll, heading, latitude and speed stay out of the blend, so the
// tick sends only the status and the roll mirror stays invalid.
TEST_F(BlendedDevice, ReadingsThatAreNotNumbersNeverLeave)
{
    attitudeSource(1, 5);
    headingSource(2, 6);
    gpsSource(3, 7);
    value<blendedRollMsg_t>(5, std::numeric_limits<float>::quiet_NaN(), now);
    value<blendedHeadingMsg_t>(6, std::numeric_limits<float>::infinity(), now);
    gpsFix(7, nan, 10.0, 1.0);
    value<blendedSpeedMsg_t>(7, std::numeric_limits<float>::quiet_NaN(), now);
    tick();
    EXPECT_EQ(sentIds(), std::vector<uint32_t>{blendedStatusMsg_t::msgId});
    EXPECT_FALSE(dev->roll().valid);
}

// The GPS antenna sits 10 m forward at heading 30 degrees, so the reference point lies 10 m from
// it on azimuth 210.
TEST_F(BlendedDevice, AGpsAheadOfTheReferencePointPutsTheBlendAstern)
{
    // The console's own converter over its geodetic settings (WGS84, UTM 15N).
    hestrel::geodetics::geodeticSettings_t::instance().useDefaults();
    hestrel::geodetics::geodeticCoordConverter_t geodetic;
    controller.setCoordConverter(&geodetic);
    headingSource(1, 2);
    gpsSource(2, 3, 0.0, 10.0, 0.0);   // antenna 10 m forward
    heading(2, 30 * deg);
    gpsFix(3, 27.25 * deg, -91.5 * deg, 1.0);
    tick();
    blendedPositionMsg_t position;
    ASSERT_TRUE(sentMessage(position));
    // echo "27.25 -91.5 210 10" | GeodSolve -p 12 -> 27.249921844119196 -91.500050487443701
    const double cm = 0.01 / 6371000.0;   // a centimetre as an angle
    // A centimetre on the ground is cm radians of latitude. East-west, the same distance spans 1 /
    // cos(latitude) times more longitude, so the longitude tolerance is widened by that factor.
    EXPECT_NEAR(position.latitude, 27.249921844119196 * deg, cm);
    EXPECT_NEAR(position.longitude, -91.500050487443701 * deg, cm / std::cos(27.25 * deg));
    EXPECT_EQ(position.port, 255);
    EXPECT_TRUE(dev->inputPosition().valid);
    // The device's input position mirror holds exactly the sent latitude.
    EXPECT_EQ(dev->inputPosition().value.latitude, position.latitude);
    EXPECT_EQ(sentIds(), (std::vector<uint32_t>{7, 10, 3}));
    // Restoring the plane converter keeps later tests on the fixture's plane geometry.
    controller.setCoordConverter(&plane);
}

// A blend just west of north rounds up to float(2pi) = 6.2831855, above 2pi,
// when narrowed to the f32 of the data item and of messages 7 and 8; it
// leaves as north. The heading is a source at 0 corrected by -1e-8; the
// course the mean of 2pi - 3.0e-7 and 2.5e-7, that is 2pi - 2.6e-8.
TEST_F(BlendedDevice, DirectionsJustWestOfNorthLeaveAsNorth)
{
    // The heading source on port 6 is delivered as a config message rather than through
    // headingSource, so its correction of -1e-8 rad can be set.
    blendedHeadingSourceConfigMsg_t corrected;
    corrected.sourceId = 1;
    corrected.config.port = 6;
    corrected.config.correction = -1e-8;
    deliver(corrected);
    heading(6, 0.0);
    gpsSource(2, 7);
    gpsSource(3, 8);
    // nextafter toward zero gives the float just below float(2pi). As a course on port 7, it pairs
    // with 2.5e-7 on port 8 to put the mean just west of north.
    const float justBelowTwoPi = std::nextafter(float(2 * std::numbers::pi), 0.0f);   // 6.2831850
    value<blendedCourseMsg_t>(7, justBelowTwoPi, now);
    value<blendedCourseMsg_t>(8, 2.5e-7f, now);
    tick();

    // Above this a double is nearer float(2pi) than the float below it.
    const double roundsUp = (double(justBelowTwoPi) + double(float(2 * std::numbers::pi))) / 2;
    double blended = 0;
    // Both blended doubles must lie strictly between the rounding midpoint and 2pi. Only then does
    // narrowing to float give float(2pi), which is the case the output must turn into 0.
    ASSERT_TRUE(dev->status().solutions[blendedSolutionHeading].getParameter(blendedParamHeading, blended));
    ASSERT_GT(blended, roundsUp);
    ASSERT_LT(blended, 2 * std::numbers::pi);
    ASSERT_TRUE(dev->status().solutions[blendedSolutionCourse].getParameter(blendedParamCourse, blended));
    ASSERT_GT(blended, roundsUp);
    ASSERT_LT(blended, 2 * std::numbers::pi);

    blendedHeadingMsg_t headingOut;
    ASSERT_TRUE(sentMessage(headingOut));
    // The sent heading and course, and the device's mirrors of them, all read exactly 0.
    EXPECT_EQ(headingOut.value, 0.0f);
    EXPECT_EQ(dev->heading().value, 0.0f);
    blendedCourseMsg_t courseOut;
    ASSERT_TRUE(sentMessage(courseOut));
    EXPECT_EQ(courseOut.value, 0.0f);
    EXPECT_EQ(dev->courseOverGround().value, 0.0f);
}

// With no heading source, the blend takes heading 0. The antenna 10 m forward then lies 10 m north
// of the reference, so on the plane Y is 100 - 10 = 90.
TEST_F(BlendedDevice, WithoutAHeadingThePositionBlendUsesNorth)
{
    gpsSource(2, 3, 0.0, 10.0, 0.0);
    gpsFix(3, 100.0, 100.0, 1.0);
    tick();
    double y = 0;
    ASSERT_TRUE(dev->status().solutions[blendedSolutionPosition].getParameter(blendedParamPositionY, y));
    EXPECT_NEAR(y, 90.0, 1e-12);
}

// positionTarget(source, target, config) reports one target of a source; a second report with the
// same target id updates that target in place.
TEST_F(BlendedDevice, TargetReportsFollowTheirSource)
{
    blendedRangeBearingSourceConfig_t rb;
    rb.port = 4;
    positionSource(1, rb);
    blendedPositionTargetConfig_t target;
    target.name = "R1";
    positionTarget(1, 11, target);
    blendedPositionSource_t* s = dev->positionBlender()->sourceForId(1);
    ASSERT_EQ(s->targetCount(), 1u);
    target.accuracy = 2.5f;
    positionTarget(1, 11, target);   // the same id: reconfigured
    EXPECT_EQ(s->targetCount(), 1u);
    EXPECT_EQ(s->targetAt(0)->config().accuracy, 2.5f);
    // A report for a source id the blender lacks is ignored.
    positionTarget(2, 11, target);   // no such source
    // A removal names both the source id and the target id.
    blendedRemovePositionTargetMsg_t remove;
    remove.sourceId = 1;
    remove.targetId = 11;
    deliver(remove);
    EXPECT_EQ(s->targetCount(), 0u);
}

}
