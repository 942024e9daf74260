// The target calibrator over the blended device and a sensor device on one
// controller, on a flat plane: each expected sample is a hand calculation
// (sensor = blended point + lever arm turned by the grid heading; target =
// sensor + range along heading + bearing), and the running statistics are
// checked against a two-pass computation over those samples.

#include "blendedFixture.h"

#include <vorn-message-blended1/blendedPositionTarget.h>
#include <vorn-message-blended1/blendedPositionTargetCalibrator.h>
#include <vorn-message-blended1/positionBlender.h>

#include <hestrel-geodetics1/geodeticCoordConverter.h>
#include <hestrel-geodetics1/geodeticSettings.h>

#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePositionTarget.h>

#include <QSignalSpy>

#include <cmath>
#include <numbers>
#include <vector>

using namespace blendedTest;

namespace {

constexpr uint8_t sensorPort = 4;

class Calibrator : public blendedFixture_t {
protected:
    remoteDevice_t* sensor = nullptr;
    blendedPositionTargetCalibrator_t* calibrator = nullptr;
    std::vector<QString> events;
    double blendedX = 1000.0, blendedY = 2000.0, heading = 0.3;

    void SetUp() override
    {
        blendedFixture_t::SetUp();
        deviceInfo_t usbl;
        usbl.typeName = usbl.deviceName = "usbl";
        sensor = controller.addDevice(sensorPort, "COM4", usbl);
        // The calibrator is built over the blended device for both of its arguments; the sensor is
        // reached only through the controller by the port in the config.
        calibrator = new blendedPositionTargetCalibrator_t(dev, dev);
        // events keeps every eventOccurred text in order, so tests can compare the exact sequence
        // of reports and not just a count.
        QObject::connect(calibrator, &blendedPositionTargetCalibrator_t::eventOccurred,
                         [this](const QString& e) { events.push_back(e); });
    }
    // The lever arm (1, 2, -3) is what expectedSample turns; minCount and maxStdDev default to 60
    // samples and 2.0, so most tests never meet the limits.
    blendedPositionTargetCalibConfig_t config(uint32_t minCount = 60, double maxStdDev = 2.0) const
    {
        blendedPositionTargetCalibConfig_t c;
        c.sourcePort = sensorPort;
        c.targetName = "T1";
        c.offsets = xyz_t(1.0, 2.0, -3.0);
        c.minSampleCount = minCount;
        c.maxStdDev = maxStdDev;
        return c;
    }
    // The blended solution at time t, as the tick would have stored it.
    void blendedAt(double t)
    {
        // position_t takes latitude first, and on the plane latitude is Y and longitude X, so this
        // places the blended point at X 1000, Y 2000.
        dev->updateDataPosition(position_t(blendedY, blendedX), t);
        dev->updateRoll(0.0f, t);
        dev->updatePitch(0.0f, t);
        // The heading travels as a float, which is why expectedSample rounds heading through float
        // before using it.
        dev->updateHeading(float(heading), t);
    }
    // Where a fix of range and bearing puts the target, by hand.
    void expectedSample(double range, double bearing, double& x, double& y) const
    {
        // Roll and pitch are zero, so the vertical offset of -3 does not move the sensor in plan;
        // the grid heading is the true heading less the convergence.
        const double h = double(float(heading)) - plane.gridConvergence;   // lever arm in grid axes
        // The first offset runs along the bow and the second to starboard: at h = 0 the sensor
        // lies at X 1002, Y 2001.
        const double sx = blendedX + 1.0 * std::cos(h) + 2.0 * std::sin(h);
        const double sy = blendedY - 1.0 * std::sin(h) + 2.0 * std::cos(h);
        // The bearing is added to the true heading, not the grid one, so convergence moves the
        // lever arm but not the direction of the fix.
        const double a = double(float(heading)) + bearing;                  // the fix is a true direction
        x = sx + range * std::sin(a);
        y = sy + range * std::cos(a);
    }
};

TEST_F(Calibrator, RunningStatisticsEqualATwoPassComputation)
{
    // A minimum of 5 samples and a scatter of 1.0 are set so that the seven fixes below reach the
    // count; the test checks only the statistics, not limitsMet.
    calibrator->startCalibration(config(5, 1.0));
    const double ranges[] = {100.0, 100.4, 99.3, 100.9, 99.8, 100.2, 101.1};
    const double bearings[] = {0.5, 0.503, 0.497, 0.501, 0.5, 0.499, 0.504};
    std::vector<double> xs, ys;
    // The spy starts after startCalibration, so it counts only the updates caused by fixes: one
    // per fix, seven in all.
    QSignalSpy updated(calibrator, &blendedPositionTargetCalibrator_t::stateUpdated);
    for (size_t i = 0; i < std::size(ranges); ++i) {
        // Each fix gets a new time, one second apart, because a fix at the same time as the
        // previous one is dropped as a repeat.
        now += 1.0;
        blendedAt(now);
        ASSERT_TRUE(sensor->updateTargetRangeBearing("T1", ranges[i], bearings[i], now));
        double x = 0, y = 0;
        expectedSample(ranges[i], bearings[i], x, y);
        xs.push_back(x);
        ys.push_back(y);
    }
    ASSERT_EQ(updated.count(), int(std::size(ranges)));
    // The reference is a plain two-pass computation: first the mean, then the sample variance
    // divided by n - 1.
    const double n = double(xs.size());
    double mx = 0, my = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        mx += xs[i] / n;
        my += ys[i] / n;
    }
    double vx = 0, vy = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        vx += (xs[i] - mx) * (xs[i] - mx) / (n - 1);
        vy += (ys[i] - my) * (ys[i] - my) / (n - 1);
    }
    const blendedPositionTargetCalibState_t& s = calibrator->state();
    EXPECT_EQ(s.sampleCount, xs.size());
    EXPECT_TRUE(s.meanAvailable);
    EXPECT_NEAR(s.meanX, mx, 1e-9);
    EXPECT_NEAR(s.meanY, my, 1e-9);
    EXPECT_NEAR(s.meanLongitude, mx, 1e-9);   // the plane's standard form is its X/Y
    EXPECT_NEAR(s.meanLatitude, my, 1e-9);
    // The reported deviation combines the two axes as the hypotenuse of the X and Y standard
    // deviations.
    EXPECT_NEAR(s.stdDev, std::hypot(std::sqrt(vx), std::sqrt(vy)), 1e-9);
    // Every input was present and fresh, so nothing may be reported.
    EXPECT_TRUE(events.empty());
}

TEST_F(Calibrator, LimitsAreMetOnlyWithinCountAndScatter)
{
    const struct {
        bool byCount, byStdDev;
        uint32_t minCount;
        double maxStdDev;
        std::vector<bool> met;   // after each sample; ranges 100, 100, 100, 130
    } cases[] = {
        {true, true, 3, 2.0, {false, false, true, false}},
        {true, false, 3, 2.0, {false, false, true, true}},
        {false, true, 3, 2.0, {true, true, true, false}},
        {false, false, 3, 2.0, {true, true, true, true}},
        {true, true, 1, 0.0, {true, true, true, false}},   // a deviation equal to the maximum meets it
    };
    const double ranges[] = {100.0, 100.0, 100.0, 130.0};
    for (const auto& c : cases) {
        blendedPositionTargetCalibConfig_t cfg = config(c.minCount, c.maxStdDev);
        cfg.filterBySampleCount = c.byCount;
        cfg.filterByStdDev = c.byStdDev;
        calibrator->startCalibration(cfg);   // counts from zero again
        for (size_t i = 0; i < std::size(ranges); ++i) {
            now += 1.0;
            blendedAt(now);
            sensor->updateTargetRangeBearing("T1", ranges[i], 0.0, now);
            EXPECT_EQ(calibrator->state().sampleCount, i + 1);
            // The minimum count and the sample index are printed so a failure names its case.
            EXPECT_EQ(calibrator->state().limitsMet, c.met[i]) << c.minCount << " " << i;
        }
    }
}

TEST_F(Calibrator, TheLeverArmTurnsWithTheGridHeading)
{
    // A convergence of 0.2 turns the lever arm in the grid, and a shift of 3 moves only what is
    // reported in the standard datum.
    plane.gridConvergence = 0.2;
    plane.standardShift = 3.0;
    calibrator->startCalibration(config(1));
    blendedAt(now);
    // A range of 0 puts the target on the sensor, so the sample is exactly the blended point plus
    // the turned lever arm.
    sensor->updateTargetRangeBearing("T1", 0.0, 0.0, now);
    double x = 0, y = 0;
    expectedSample(0.0, 0.0, x, y);
    EXPECT_NEAR(calibrator->state().meanX, x, 1e-9);
    EXPECT_NEAR(calibrator->state().meanY, y, 1e-9);
    EXPECT_NEAR(calibrator->state().meanLongitude, x + 3.0, 1e-9);   // reported in the standard datum
    EXPECT_NEAR(calibrator->state().meanLatitude, y + 3.0, 1e-9);
}

TEST_F(Calibrator, VesselOffsetsBecomeRangeAndBearing)
{
    calibrator->startCalibration(config(1));
    blendedAt(now);
    sensor->updateTargetVesselOffsets("T1", 30.0, 40.0, now);   // 50 m at atan2(30, 40) from the bow
    double x = 0, y = 0;
    // A bearing of atan2(30, 40) has a sine of 0.6 = 30/50, so the first vessel offset is the
    // starboard part and the second the fore-and-aft part.
    expectedSample(50.0, std::atan2(30.0, 40.0), x, y);
    EXPECT_NEAR(calibrator->state().meanX, x, 1e-9);
    EXPECT_NEAR(calibrator->state().meanY, y, 1e-9);
}

TEST_F(Calibrator, CardinalOffsetsAreAddedInTheDevicesGrid)
{
    // This test swaps the plane for a real UTM converter to check offsets added in a projected
    // grid.
    hestrel::geodetics::geodeticSettings_t::instance().useDefaults();   // WGS84, UTM 15N
    hestrel::geodetics::geodeticCoordConverter_t geodetic;
    controller.setCoordConverter(&geodetic);
    sensor->setPositionTargetCoordSysId(coordSysId_t("WGS84", "utm_15n"));
    blendedPositionTargetCalibConfig_t cfg = config(1);
    // Zero offsets put the sensor on the blended point, so the target is the projected point plus
    // the cardinal offsets.
    cfg.offsets = xyz_t();
    calibrator->startCalibration(cfg);
    constexpr double deg = std::numbers::pi / 180;
    // Latitude and longitude are given in radians.
    dev->updateDataPosition(position_t(27.25 * deg, -91.5 * deg), now);
    dev->updateRoll(0.0f, now);
    dev->updatePitch(0.0f, now);
    dev->updateHeading(0.0f, now);
    sensor->updateTargetCardinalOffsets("T1", 30.0, 40.0, now);
    // echo "27.25 -91.5" | TransverseMercatorProj -l -93 -k 0.9996 -p 6 -> 148502.184544 3015015.723566:
    // the target lies 40 m east and 30 m north of the sensor in the same grid.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(calibrator->state().sampleCount, 1u);
    // The projection output has no UTM false easting, so 148502.184544 + 500000 + 40 gives
    // 648542.184544; northing is 3015015.723566 + 30.
    EXPECT_NEAR(calibrator->state().meanX, 648542.184544, 1e-3);
    EXPECT_NEAR(calibrator->state().meanY, 3015045.723566, 1e-3);
    calibrator->stopCalibration();
    // The controller goes back to the fixture's plane converter because geodetic is a local that
    // ends with this test.
    controller.setCoordConverter(&plane);
}

TEST_F(Calibrator, DropsRepeatsAndReportsMissingInputs)
{
    calibrator->startCalibration(config());
    blendedAt(now);
    sensor->updateTargetRangeBearing("T1", 10.0, 0.0, now);
    sensor->updateTargetRangeBearing("T1", 11.0, 0.0, now);   // same time: not a new fix
    EXPECT_EQ(calibrator->state().sampleCount, 1u);

    // The time moves 10 s ahead and the heading is not renewed, so the next fix finds the heading
    // stale.
    now += 10.0;
    dev->updateDataPosition(position_t(blendedY, blendedX), now);
    dev->updateRoll(0.0f, now);
    dev->updatePitch(0.0f, now);
    sensor->updateTargetRangeBearing("T1", 10.0, 0.0, now);   // the heading is 10 s old
    dev->updateHeading(0.0f, now);
    // A default position_t is not a valid position; this gives the second report.
    dev->updateDataPosition(position_t(), now);
    // The half-second step makes this a new fix, so it is judged rather than dropped as a repeat.
    sensor->updateTargetRangeBearing("T1", 10.0, 0.0, now + 0.5);
    EXPECT_EQ(events, (std::vector<QString>{"No recent blended heading", "Invalid blended position"}));
    // Neither rejected fix is counted, so only the first sample remains.
    EXPECT_EQ(calibrator->state().sampleCount, 1u);
}

TEST_F(Calibrator, WaitsForATargetTheSensorHasNotReportedYet)
{
    calibrator->startCalibration(config(1));
    blendedAt(now);
    // A fix for another target name is ignored rather than reported.
    sensor->updateTargetRangeBearing("OTHER", 5.0, 0.0, now);
    EXPECT_EQ(calibrator->state().sampleCount, 0u);
    sensor->updateTargetRangeBearing("T1", 5.0, 0.0, now);   // its first reading counts
    EXPECT_EQ(calibrator->state().sampleCount, 1u);
}

TEST_F(Calibrator, WithoutADeviceOnThePortItReportsAndKeepsRunning)
{
    blendedPositionTargetCalibConfig_t cfg = config();
    // Nothing is on port 77, so startCalibration reports it at once.
    cfg.sourcePort = 77;
    calibrator->startCalibration(cfg);
    EXPECT_EQ(events, std::vector<QString>{"No device on port 77"});
    calibrator->stopCalibration();
    // The sensor's model going away during a survey is no trouble either.
    calibrator->startCalibration(config());
    // The sensor is removed while a calibration is running; neither the removal nor the stop that
    // follows adds a report.
    controller.removeDevice(sensorPort);
    calibrator->stopCalibration();
    calibrator->startCalibration(config());   // now nothing is on the port
    // The second report comes only from the last start on the emptied port 4.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Calibrator, TheSurveyedTargetLeavesThePositionBlend)
{
    // This makes the sensor's target T1 an input to the position blend, so the calibration can be
    // seen taking it out.
    usblSource(1, sensorPort, 3, "T1");
    blendedPositionSource_t* source = dev->positionBlender()->sourceForPort(sensorPort);
    ASSERT_NE(source, nullptr);
    blendedPositionTarget_t* t = source->targetForName("T1");
    ASSERT_NE(t, nullptr);

    calibrator->startCalibration(config());
    EXPECT_TRUE(t->isCalibrating());
    // While the target is being calibrated, its position input is invalid and flagged calibrating,
    // whatever the attitude.
    source->updateState(now, 0, 0, 0, &plane);
    EXPECT_FALSE(t->positionInput().valid);
    EXPECT_TRUE(t->positionInput().details.testDetail(blendedInputDetails_t::calibrating));
    calibrator->stopCalibration();
    // Stopping the calibration gives the target back to the blend.
    EXPECT_FALSE(t->isCalibrating());
}

}
