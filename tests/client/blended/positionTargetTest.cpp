// Position targets of range/bearing and acoustic sources: choice of the
// relative fix, the geometry of each kind and the accuracy. Plane cases are
// hand calculations; the projected case names its command.

#include "blendedFixture.h"

#include <vorn-message-blended1/blendedLblSource.h>
#include <vorn-message-blended1/blendedPositionTarget.h>
#include <vorn-message-blended1/positionBlender.h>

#include <hestrel-geodetics1/geodeticCoordConverter.h>
#include <hestrel-geodetics1/geodeticSettings.h>

#include <vorn-common-qt1/remoteDevice.h>

#include <cmath>
#include <numbers>

using namespace blendedTest;

namespace {

constexpr uint8_t port = 4;

class PositionTarget : public blendedFixture_t {
protected:
    blendedPositionSource_t* source = nullptr;
    blendedPositionTarget_t* target = nullptr;

    // A source of the kind with one target T1 at (x, y) of the plane.
    void makeSource(const blendedPositionSourceConfig_t& config, double x = 500.0, double y = 800.0, float accuracy = 1.0f)
    {
        positionSource(1, config);
        blendedPositionTargetConfigMsg_t t;
        t.sourceId = 1;
        t.targetId = 2;
        t.config.name = "T1";
        t.config.longitude = x;
        t.config.latitude = y;
        t.config.accuracy = accuracy;
        deliver(t);
        source = dev->positionBlender()->sourceForId(1);
        ASSERT_NE(source, nullptr);
        target = source->targetForId(2);
        ASSERT_NE(target, nullptr);
    }
    void usbl(double x = 500.0, double y = 800.0, float accuracy = 1.0f)
    {
        blendedUsblSourceConfig_t c;
        c.port = port;
        makeSource(c, x, y, accuracy);
    }
    const blendedPositionInput_t& update(double heading = 0.0)
    {
        source->updateState(now, 0, 0, heading, controller.coordConverter());
        return target->positionInput();
    }
};

TEST_F(PositionTarget, AccuracyGrowsWithTheSlantRange)
{
    usbl();
    source->setRangeBearing("T1", 300.0, 0.0, now);
    source->setDepth("T1", 40.0, now);
    // 1.0 + 0.02 * sqrt(300^2 + 40^2) = 7.053098 m
    const blendedPositionInput_t& in = update();
    EXPECT_TRUE(in.valid);
    EXPECT_NEAR(in.accuracy, 7.053098, 1e-6);
    EXPECT_TRUE(in.details.testDetail(blendedInputDetails_t::slantRangeAccuracy));

    source->setMeasAccuracy("T1", 0.5, now - 2.0);   // a measured accuracy 2 s old wins
    EXPECT_NEAR(update().accuracy, 1.5, 1e-12);

    now += 2.5;   // measured accuracy and depth stale, range still recent
    source->setDepth("T1", 40.0, now - 3.5);
    const blendedPositionInput_t& fallback = update();
    EXPECT_NEAR(fallback.accuracy, 6.0, 1e-12);   // 1.0 + the 5 m fallback
    EXPECT_TRUE(fallback.details.testDetail(blendedInputDetails_t::fallbackAccuracy));
}

TEST_F(PositionTarget, VesselOffsetsAheadPutTheSensorSouthOfTheTarget)
{
    usbl(500.0, 800.0);
    source->setVesselOffsets("T1", 0.0, 100.0, now);
    const blendedPositionInput_t& in = update(0.0);
    ASSERT_TRUE(in.valid);
    EXPECT_NEAR(in.rawX, 500.0, 1e-9);
    EXPECT_NEAR(in.rawY, 700.0, 1e-9);

    source->setVesselOffsets("T1", 0.0, 0.0, now + 1);
    EXPECT_FALSE(update().valid);
    EXPECT_TRUE(target->positionInput().details.testDetail(blendedInputDetails_t::bearingToTargetFailed));
}

TEST_F(PositionTarget, TheNewestFixWinsAndRangeBearingWinsATie)
{
    usbl(0.0, 0.0);
    source->setRangeBearing("T1", 10.0, 0.0, now - 1);          // sensor 10 m south
    source->setVesselOffsets("T1", 20.0, 0.0, now - 1);          // same time: not taken
    EXPECT_NEAR(update().rawY, -10.0, 1e-9);
    source->setVesselOffsets("T1", 20.0, 0.0, now - 0.5);        // newer: sensor 20 m west
    EXPECT_NEAR(update().rawX, -20.0, 1e-9);
    now += 5;
    EXPECT_FALSE(update().valid);
    EXPECT_TRUE(target->positionInput().details.testDetail(blendedInputDetails_t::noRelativePositionData));
}

TEST_F(PositionTarget, TheSurveyedPositionIsTakenInTheStandardDatum)
{
    plane.standardShift = 3.0;   // input = standard - 3 m east and north
    usbl(500.0, 800.0);
    source->setRangeBearing("T1", 10.0, 0.0, now);
    const blendedPositionInput_t& in = update(0.0);
    ASSERT_TRUE(in.valid);
    EXPECT_NEAR(in.rawX, 497.0, 1e-9);
    EXPECT_NEAR(in.rawY, 787.0, 1e-9);   // 800 - 3, then 10 m south
}

TEST_F(PositionTarget, RangeBearingSourcesTakeOnlyRangeAndBearing)
{
    blendedRangeBearingSourceConfig_t c;
    c.port = port;
    makeSource(c);
    EXPECT_EQ(target->allowedPositionTypes(), 1u);
    source->setVesselOffsets("T1", 0.0, 100.0, now);
    source->setCardinalOffsets("T1", 10.0, 10.0, now);
    EXPECT_FALSE(update().valid);
    source->setRangeBearing("T1", 25.0, std::numbers::pi / 2, now);   // dead abeam to starboard, heading 0
    const blendedPositionInput_t& in = update();
    ASSERT_TRUE(in.valid);
    EXPECT_NEAR(in.rawX, 475.0, 1e-9);
    EXPECT_NEAR(in.accuracy, 1.0, 1e-12);   // no slant-range factor, no fallback
}

TEST_F(PositionTarget, RenamingForgetsTheReadingsAndMovingForgetsTheProjection)
{
    usbl();
    source->setRangeBearing("T1", 10.0, 0.0, now);
    blendedPositionTargetConfigMsg_t changed;
    changed.sourceId = 1;
    changed.targetId = 2;
    changed.config = target->config();
    changed.config.accuracy = 3.0f;
    deliver(changed);
    EXPECT_TRUE(update().valid);   // accuracy only: readings kept
    changed.config.name = "T2";
    deliver(changed);
    EXPECT_EQ(target->positionInput().inputId, blendedInputId_t(port, "T2"));
    EXPECT_FALSE(update().valid);
}

TEST_F(PositionTarget, CardinalOffsetsWorkInTheDevicesProjection)
{
    hestrel::geodetics::geodeticSettings_t::instance().useDefaults();
    hestrel::geodetics::geodeticCoordConverter_t geodetic;
    controller.setCoordConverter(&geodetic);
    deviceInfo_t info;
    info.typeName = info.deviceName = "usbl";
    remoteDevice_t* sensor = controller.addDevice(port, "COM4", info);
    constexpr double deg = std::numbers::pi / 180;
    usbl(-91.5 * deg, 27.25 * deg);
    EXPECT_FALSE(source->deviceCoordSystem().isValid());
    source->setCardinalOffsets("T1", 30.0, 40.0, now);
    EXPECT_FALSE(update().valid);   // no projected system known yet
    EXPECT_TRUE(target->positionInput().details.testDetail(blendedInputDetails_t::latLonToXYFailed));

    sensor->setPositionTargetCoordSysId(coordSysId_t("WGS84", "utm_15n"));
    EXPECT_TRUE(source->deviceCoordSystem().isValid());
    // echo "27.25 -91.5" | TransverseMercatorProj -l -93 -k 0.9996 -p 6 -> 148502.184544 3015015.723566;
    // the sensor lies 40 m west and 30 m south of the target in the same grid.
    const blendedPositionInput_t& in = update();
    ASSERT_TRUE(in.valid);
    EXPECT_NEAR(in.rawX, 648462.184544, 1e-3);
    EXPECT_NEAR(in.rawY, 3014985.723566, 1e-3);

    // Another grid: the target is projected again, and the offsets turn with
    // that grid's north (about 2.7 degrees here), still about 50 m long.
    sensor->setPositionTargetCoordSysId(coordSysId_t("WGS84", "utm_16n"));
    const blendedPositionInput_t& other = update();
    ASSERT_TRUE(other.valid);
    EXPECT_GT(std::hypot(other.rawX - 648462.184544, other.rawY - 3014985.723566), 1.0);
    EXPECT_NEAR(std::hypot(other.rawX - 648502.184544, other.rawY - 3015015.723566), 50.0, 0.2);
    controller.setCoordConverter(&plane);
}

TEST_F(PositionTarget, AnLblSourceKeepsItsOwnTransponder)
{
    blendedLblSourceConfig_t c;
    c.port = port;
    c.target.name = "B";
    c.target.longitude = 100.0;
    positionSource(1, c);
    auto* lbl = dynamic_cast<blendedLblSource_t*>(dev->positionBlender()->sourceForId(1));
    ASSERT_NE(lbl, nullptr);
    EXPECT_EQ(lbl->targetCount(), 0u);
    lbl->addTarget(blendedPositionTargetConfig_t());   // sends nothing
    EXPECT_TRUE(sent.empty());
    lbl->setRangeBearing("OTHER", 10.0, 0.0, now);
    lbl->updateState(now, 0, 0, 0, &plane);
    EXPECT_FALSE(lbl->positionInputs().front()->valid);
    lbl->setRangeBearing("B", 10.0, 0.0, now);
    lbl->updateState(now, 0, 0, 0, &plane);
    ASSERT_TRUE(lbl->positionInputs().front()->valid);
    EXPECT_NEAR(lbl->positionInputs().front()->rawY, -10.0, 1e-9);
    EXPECT_EQ(lbl->positionInputs().front()->inputId, blendedInputId_t(port));
}

}
