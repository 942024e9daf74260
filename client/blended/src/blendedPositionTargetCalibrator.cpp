/*
 * Estimates a target's surveyed position by averaging the positions that another device's relative
 * readings imply. startCalibration finds the device on the configured port through the controller,
 * waits for the named target if it does not exist yet, and flags the target as calibrating in the
 * blender's source; stopCalibration undoes all of that. Each range/bearing, vessel-offset or
 * cardinal-offset update is combined with the blended attitude and position at the reading's time
 * and the configured lever arm to place the target. addSamplePosition folds that placement into
 * running X/Y statistics and publishes the state, while every failed step is reported through
 * eventOccurred and the sample dropped.
 */
#include <vorn-message-blended1/blendedPositionTargetCalibrator.h>

#include <vorn-message-blended1/blendedMath.h>
#include <vorn-message-blended1/positionBlender.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <vorn-common-qt1/coordConverter.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remotePort.h>
#include <vorn-common-qt1/remotePositionTarget.h>
#include <vorn-common-qt1/timestamp.h>

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeodesy1/coordXY.h>

#include <QPointer>

#include <cmath>

namespace vorn_common_qt {

namespace {

// Running mean and sum of squared differences of one coordinate.
struct welford_t {
    double count = 0.0, mean = 0.0, sumSq = 0.0;
    void add(double v)
    {
        count += 1.0;
        const double delta = v - mean;
        mean += delta / count;
        // sumSq grows by the old delta times the new one, which keeps the sum of squared
        // differences without storing the samples.
        sumSq += delta * (v - mean);
    }
    // Adding 1 then 3 gives mean 2 and sumSq 2, so stdDev is sqrt(2 / 1), about 1.41; with one
    // sample or none it is 0.
    double stdDev() const { return count <= 1.0 ? 0.0 : std::sqrt(sumSq / (count - 1.0)); }
};
}

struct blendedPositionTargetCalibrator_t::private_t {
    QPointer<remoteBlendedDevice_t> device;   // may go before the calibrator
    // Cleared through its destroyed signal and by stopCalibration, so a null value means no survey
    // is connected.
    remoteDevice_t* sourceDevice = nullptr;
    // Set once the named target exists; cleared together with the device.
    const remotePositionTarget_t* target = nullptr;
    blendedPositionTargetCalibState_t state;
    blendedPositionTargetCalibConfig_t config;
    // Time of the last sample taken in; a reading with the same time is treated as already seen
    // and skipped.
    double lastSampleTime = 0.0;
    welford_t x, y;
    // The source device's target coordinate system, in which cardinal offsets are added.
    lxgeodesy::coordSystemXY_t deviceCS;

    // Null once the blended device has gone.
    const coordConverter_t* converter() const { return device ? device->coordConverter() : nullptr; }
};

blendedPositionTargetCalibrator_t::blendedPositionTargetCalibrator_t(remoteBlendedDevice_t* device, QObject* parent)
    : QObject(parent), d(new private_t)
{
    d->device = device;
}

blendedPositionTargetCalibrator_t::~blendedPositionTargetCalibrator_t()
{
    // Drops the connections and clears the calibrating flag before the private data is deleted.
    stopCalibration();
    delete d;
}

const blendedPositionTargetCalibState_t& blendedPositionTargetCalibrator_t::state() const { return d->state; }

void blendedPositionTargetCalibrator_t::startCalibration(const blendedPositionTargetCalibConfig_t& cfg)
{
    // Runs before the new config is stored, so it clears the flag on the previous run's target and
    // port.
    stopCalibration();
    d->config = cfg;
    d->state = blendedPositionTargetCalibState_t();
    d->lastSampleTime = 0.0;
    d->x = welford_t();
    d->y = welford_t();

    // Any missing link from device to port to controller leaves no source device.
    remoteController_t* controller = d->device && d->device->port() ? d->device->port()->controller() : nullptr;
    d->sourceDevice = controller ? controller->device(cfg.sourcePort) : nullptr;
    if (!d->sourceDevice) {
        // Nothing to survey with; the operator is told and may start again.
        emit eventOccurred(QStringLiteral("No device on port %1").arg(cfg.sourcePort));
        // Returns before the target is flagged, so a failed start leaves it in normal use.
        return;
    }
    // The device and its targets may go while the survey runs.
    connect(d->sourceDevice, &QObject::destroyed, this, [this] {
        d->sourceDevice = nullptr;
        d->target = nullptr;
    });
    connect(d->sourceDevice, &remoteDevice_t::positionTargetCoordSysIdUpdated, this,
            &blendedPositionTargetCalibrator_t::updateDeviceCS);
    // Built now and again whenever the device reports a new target coordinate system id.
    updateDeviceCS();
    // An existing target is taken at once; otherwise checkNewTarget waits for one with the
    // configured name.
    if (const remotePositionTarget_t* t = d->sourceDevice->positionTargetById(cfg.targetName))
        initTarget(t);
    else
        connect(d->sourceDevice, &remoteDevice_t::newPositionTarget, this,
                &blendedPositionTargetCalibrator_t::checkNewTarget);
    // The flag is set by name, so it holds even while the target does not exist yet.
    setTargetCalibrating(true);
}

void blendedPositionTargetCalibrator_t::stopCalibration()
{
    if (d->sourceDevice) {
        // Disconnects every signal from the device to this object, including destroyed and
        // newPositionTarget.
        disconnect(d->sourceDevice, nullptr, this, nullptr);
        d->sourceDevice = nullptr;
    }
    if (d->target) {
        disconnect(d->target, nullptr, this, nullptr);
        d->target = nullptr;
    }
    setTargetCalibrating(false);
}

void blendedPositionTargetCalibrator_t::setTargetCalibrating(bool on)
{
    positionBlender_t* blender = d->device ? d->device->positionBlender() : nullptr;
    // Does nothing when the blended device, its blender or a source on the port is missing.
    if (blendedPositionSource_t* source = blender ? blender->sourceForPort(d->config.sourcePort) : nullptr)
        source->setTargetCalibrating(d->config.targetName, on);
}

void blendedPositionTargetCalibrator_t::updateDeviceCS()
{
    if (!d->sourceDevice)
        return;
    const coordSysId_t& id = d->sourceDevice->positionTargetCoordSysId();
    // Rebuilt from the datum and zone in the device's current id.
    d->deviceCS = lxgeodesy::coordSystemXY_t(lxgeodesy::getCoordSystem(id.datumId, id.zoneId, -1.0));
}

void blendedPositionTargetCalibrator_t::checkNewTarget(const remotePositionTarget_t* target)
{
    // Other targets and nulls are ignored; after a match the connection is dropped, so only the
    // first matching target is taken.
    if (!target || target->id() != d->config.targetName)
        return;
    disconnect(d->sourceDevice, &remoteDevice_t::newPositionTarget, this,
               &blendedPositionTargetCalibrator_t::checkNewTarget);
    initTarget(target);
}

void blendedPositionTargetCalibrator_t::initTarget(const remotePositionTarget_t* target)
{
    d->target = target;
    connect(target, &remotePositionTarget_t::rangeBearingUpdated, this,
            qOverload<>(&blendedPositionTargetCalibrator_t::addRangeBearingSample));
    connect(target, &remotePositionTarget_t::vesselOffsetsUpdated, this,
            &blendedPositionTargetCalibrator_t::addVesselOffsetsSample);
    connect(target, &remotePositionTarget_t::cardinalOffsetsUpdated, this,
            &blendedPositionTargetCalibrator_t::addCardinalOffsetsSample);
}

namespace {
bool recentValue(const dataItem_t<float>& item, double now, double& out)
{
    // Both a recent time and the valid flag are needed.
    if (!isDataRecent(item.time, now, recentWindow) || !item.valid)
        return false;
    out = item.value;
    return true;
}
}

bool blendedPositionTargetCalibrator_t::getBlendedRoll(double& out, double now) const
{
    return recentValue(d->device->roll(), now, out);
}

bool blendedPositionTargetCalibrator_t::getBlendedPitch(double& out, double now) const
{
    return recentValue(d->device->pitch(), now, out);
}

bool blendedPositionTargetCalibrator_t::getBlendedHeading(double& out, double now) const
{
    return recentValue(d->device->heading(), now, out);
}

bool blendedPositionTargetCalibrator_t::getBlendedAttitude(double& roll, double& pitch, double& heading, double now)
{
    if (!d->device)
        return false;   // the blended device is gone: no samples any more
    // Only the first missing item is reported, checked in the order roll, pitch, heading; recency
    // is judged against the reading's time.
    const char* missing = !getBlendedRoll(roll, now)         ? "No recent blended roll"
                          : !getBlendedPitch(pitch, now)     ? "No recent blended pitch"
                          : !getBlendedHeading(heading, now) ? "No recent blended heading"
                                                             : nullptr;
    if (missing)
        emit eventOccurred(QString::fromLatin1(missing));
    return !missing;
}

bool blendedPositionTargetCalibrator_t::getSensorPosition(position_t& out, double roll, double pitch, double heading,
                                                          double now)
{
    // The blended position must be recent at the reading's time and valid.
    const dataItem_t<position_t>& blended = d->device->inputPosition();
    if (!isDataRecent(blended.time, now, recentWindow)) {
        emit eventOccurred(QStringLiteral("No recent blended position"));
        return false;
    }
    if (!blended.value.isValid()) {
        emit eventOccurred(QStringLiteral("Invalid blended position"));
        return false;
    }
    const coordConverter_t* converter = d->converter();
    double x = 0.0, y = 0.0, convergence = 0.0;
    if (!converter || !converter->xyPosition(blended.value, x, y)) {
        emit eventOccurred(QStringLiteral("Failed to convert blended lat/lon to X/Y"));
        return false;
    }
    // The lever arm turns with the grid heading, as in the position sources.
    if (!converter->convergence(x, y, convergence)) {
        emit eventOccurred(QStringLiteral("Failed to determine convergence"));
        return false;
    }
    // The lever arm is turned by roll, then pitch, then the grid heading; only its X and Y are
    // added to the blended position's X/Y.
    const xyz_t r = rotateZ(rotateX(rotateY(d->config.offsets, roll), pitch), normalizeAngle(heading - convergence));
    if (!converter->xy2input(x + r.x, y + r.y, out)) {
        emit eventOccurred(QStringLiteral("Failed to convert sensor X/Y to lat/lon"));
        return false;
    }
    return true;
}

void blendedPositionTargetCalibrator_t::addRangeBearingSample()
{
    if (d->target)
        addRangeBearingSample(d->target->range().value, d->target->bearing().value, d->target->range().time);
}

void blendedPositionTargetCalibrator_t::addRangeBearingSample(double range, double bearing, double time)
{
    // A reading with the same time as the last sample taken in is skipped.
    if (time == d->lastSampleTime)
        return;
    double roll = 0.0, pitch = 0.0, heading = 0.0;
    position_t sensor, target;
    if (!getBlendedAttitude(roll, pitch, heading, time) || !getSensorPosition(sensor, roll, pitch, heading, time))
        return;
    // Unlike the target's own path, the traverse runs from the sensor outwards, so heading plus
    // bearing is used without adding pi.
    if (!d->converter()->traverse(sensor, range, normalizeAngle(heading + bearing), target)) {
        emit eventOccurred(QStringLiteral("Failed to traverse from sensor to target"));
        return;
    }
    addSamplePosition(target, time);
}

void blendedPositionTargetCalibrator_t::addVesselOffsetsSample()
{
    if (!d->target)
        return;
    const dataItem_t<double>& starboard = d->target->starboardOffset();
    double range = 0.0, angle = 0.0;
    // Same conversion as the target's vessel-offset path, so both agree on bearings; the starboard
    // offset's time stands for the whole reading.
    if (!toPolar(starboard.value, d->target->forwardOffset().value, range, angle, polarTolerance)) {
        emit eventOccurred(QStringLiteral("Failed to convert vessel offset to range/bearing"));
        return;
    }
    addRangeBearingSample(range, azimuthToMathAngle(angle), starboard.time);
}

void blendedPositionTargetCalibrator_t::addCardinalOffsetsSample()
{
    if (!d->target)
        return;
    const double time = d->target->northOffset().time;
    // The north offset's time stands for the reading and is checked against the last sample.
    if (time == d->lastSampleTime)
        return;
    const double north = d->target->northOffset().value, east = d->target->eastOffset().value;
    double roll = 0.0, pitch = 0.0, heading = 0.0;
    position_t sensor, standard, target;
    if (!getBlendedAttitude(roll, pitch, heading, time) || !getSensorPosition(sensor, roll, pitch, heading, time))
        return;
    const coordConverter_t* converter = d->converter();
    // The device system works in the standard datum; the sensor is in the input datum.
    if (!converter->input2standard(sensor, standard)) {
        emit eventOccurred(QStringLiteral("Failed to convert input CS to standard"));
        return;
    }
    lxgeodesy::coordXY_t xy;
    if (!d->deviceCS.fromStandard(lxgeodesy::coordLL_t(standard.longitude, standard.latitude), xy)) {
        emit eventOccurred(QStringLiteral("Failed to convert sensor lat/lon to device X/Y"));
        return;
    }
    lxgeodesy::coordLL_t ll;
    // The offsets run from sensor to target, so they are added: sensor X 960, Y 1970 with east 40
    // and north 30 gives X 1000, Y 2000.
    if (!d->deviceCS.toStandard(lxgeodesy::coordXY_t(xy.x + east, xy.y + north), ll)) {
        emit eventOccurred(QStringLiteral("Failed to convert device CS to standard"));
        return;
    }
    if (!converter->standard2input(position_t(ll.latitude, ll.longitude), target)) {
        emit eventOccurred(QStringLiteral("Failed to convert standard to input CS"));
        return;
    }
    addSamplePosition(target, time);
}

void blendedPositionTargetCalibrator_t::addSamplePosition(const position_t& position, double time)
{
    const coordConverter_t* converter = d->converter();
    double x = 0.0, y = 0.0;
    if (!converter || !converter->xyPosition(position, x, y)) {
        emit eventOccurred(QStringLiteral("Failed to convert target lat/lon to X/Y"));
        return;
    }
    // Taken into the running sums only when the whole sample converts.
    welford_t nx = d->x, ny = d->y;
    nx.add(x);
    ny.add(y);
    position_t mean;
    if (!converter->xy2input(nx.mean, ny.mean, mean)) {
        emit eventOccurred(QStringLiteral("Failed to convert averaged X/Y to lat/lon"));
        return;
    }
    // The published mean is in the standard datum, reached by way of the input datum.
    if (!converter->input2standard(mean, mean)) {
        emit eventOccurred(QStringLiteral("Failed to convert display CS to standard"));
        return;
    }
    d->x = nx;
    d->y = ny;
    // Set only after every conversion succeeds, so a failed sample does not block a later one with
    // the same time.
    d->lastSampleTime = time;

    blendedPositionTargetCalibState_t& s = d->state;
    s.sampleCount = uint32_t(nx.count);
    s.meanLatitude = mean.latitude;
    s.meanLongitude = mean.longitude;
    s.meanX = nx.mean;
    s.meanY = ny.mean;
    // The two axes combine into one figure: 0.3 and 0.4 give 0.5.
    s.stdDev = std::hypot(nx.stdDev(), ny.stdDev());
    s.meanAvailable = true;
    // Each limit counts only when its filter is on; e.g. minSampleCount 10 with 9 samples leaves
    // limitsMet false. The negated comparison also fails the limit when maxStdDev is NaN.
    s.limitsMet = !(d->config.filterBySampleCount && s.sampleCount < d->config.minSampleCount)
        && !(d->config.filterByStdDev && !(d->config.maxStdDev >= s.stdDev));
    emit stateUpdated();
}

}
