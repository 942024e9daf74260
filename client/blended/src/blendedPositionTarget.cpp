/*
 * Tracks one surveyed target's latest relative readings for a position source and turns them each
 * cycle into a sensor position. The setters keep range/bearing, vessel offsets, cardinal offsets,
 * measured accuracy and depth with their times, dropping non-finite values and kinds the source
 * does not allow. updateState picks the newest recent relative reading, works back from the
 * target's surveyed latitude/longitude to the sensor in the converter's X/Y, applies the source's
 * rotated offsets and then sets the accuracy through updateQuality. The target's X/Y in the
 * device's projected system is cached between cycles and cleared when that system or the surveyed
 * position changes.
 */
#include <vorn-message-blended1/blendedPositionTarget.h>

#include <vorn-message-blended1/blendedMath.h>
#include <vorn-message-blended1/blendedMessages.h>
#include <vorn-message-blended1/blendedPositionSource.h>

#include <vorn-common-qt1/coordConverter.h>
#include <vorn-common-qt1/timestamp.h>

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeodesy1/coordXY.h>

#include <QPointF>

#include <cmath>
#include <limits>
#include <numbers>

namespace vorn_common_qt {

namespace {
// Marks the cached target X/Y as not yet computed; resetTargetXY puts both coordinates back to
// this value, so positionFromCardinalOffsets projects the surveyed position again.
constexpr double notComputed = std::numeric_limits<double>::max();

// One timestamped reading; a and b hold the two values named on each member below, and b stays 0
// for single-value readings.
struct reading_t {
    double a = 0.0, b = 0.0, time = 0.0;
    bool recent(double now) const { return isDataRecent(time, now, recentWindow); }
};
}

struct blendedPositionTarget_t::private_t {
    unsigned id = 0;
    blendedPositionTargetConfig_t config;
    bool calibrating = false;
    // Bitmask of the relative reading kinds the setters accept; setAllowedPositionTypes keeps only
    // bits inside relativeAll.
    unsigned allowed = relativeAll;
    blendedPositionSource_t* source = nullptr;
    blendedPositionInput_t input;
    reading_t rangeBearing;   // range, bearing
    bool derived = false;     // this cycle's range and bearing came from vessel offsets
    reading_t vessel;         // starboard, forward
    reading_t cardinal;       // north, east
    reading_t measAccuracy;   // accuracy
    reading_t depth;          // depth
    double targetX = notComputed, targetY = notComputed;   // in the device's projected system
};

blendedPositionTarget_t::blendedPositionTarget_t(unsigned targetId, const blendedPositionTargetConfig_t& config,
                                                 blendedPositionSource_t* source)
    : QObject(source), d(new private_t)
{
    d->id = targetId;
    d->config = config;
    d->source = source;
    d->input.inputId = blendedInputId_t(uint8_t(source ? source->portId() : 255), config.name);
    if (source)
        connect(source, &blendedPositionSource_t::deviceCoordSystemChanged, this, &blendedPositionTarget_t::resetTargetXY);
}

blendedPositionTarget_t::~blendedPositionTarget_t() { delete d; }

unsigned blendedPositionTarget_t::targetId() const { return d->id; }
const blendedPositionTargetConfig_t& blendedPositionTarget_t::config() const { return d->config; }
const QByteArray& blendedPositionTarget_t::name() const { return d->config.name; }
blendedPositionSource_t* blendedPositionTarget_t::source() const { return d->source; }
blendedPositionInput_t& blendedPositionTarget_t::positionInput() { return d->input; }
const blendedPositionInput_t& blendedPositionTarget_t::positionInput() const { return d->input; }

unsigned blendedPositionTarget_t::allowedPositionTypes() const { return d->allowed; }
void blendedPositionTarget_t::setAllowedPositionTypes(unsigned types) { d->allowed = types & relativeAll; }
void blendedPositionTarget_t::setCalibrating(bool on) { d->calibrating = on; }
bool blendedPositionTarget_t::isCalibrating() const { return d->calibrating; }

void blendedPositionTarget_t::setConfig(const blendedPositionTargetConfig_t& config)
{
    // Configs with non-finite values are dropped without a message. The local copy is not changed
    // here; it changes only through updateConfig.
    if (!isFinite(config))
        return;
    blendedPositionTargetConfigMsg_t msg;
    msg.sourceId = d->source ? d->source->sourceId() : 0;
    msg.targetId = d->id;
    msg.config = config;
    emit messageGenerated(&msg);
}

void blendedPositionTarget_t::updateConfig(const blendedPositionTargetConfig_t& config)
{
    // Equal configs end here, so configUpdated is emitted only on a real change.
    if (config == d->config)
        return;
    if (config.name != d->config.name) {
        // Readings held under the old name no longer belong to this target, so their times are
        // cleared and the input id takes the new name.
        clearCache();
        d->input.inputId.name = config.name;
    }
    // Only the surveyed latitude and longitude feed the cached target X/Y, so only a change to
    // them forces a new projection.
    if (config.latitude != d->config.latitude || config.longitude != d->config.longitude)
        resetTargetXY();
    d->config = config;
    emit configUpdated();
}

void blendedPositionTarget_t::setRangeBearing(double range, double bearing, double time)
{
    // Readings of a kind the source does not allow, or with a non-finite value, are ignored and
    // the previous reading stays.
    if (!(d->allowed & relativeRangeBearing) || !std::isfinite(range) || !std::isfinite(bearing))
        return;
    d->rangeBearing = {range, bearing, time};
    // A real reading replaces any values derived from vessel offsets.
    d->derived = false;
}

void blendedPositionTarget_t::setVesselOffsets(double starboard, double forward, double time)
{
    if ((d->allowed & relativeVesselOffsets) && std::isfinite(starboard) && std::isfinite(forward))
        d->vessel = {starboard, forward, time};
}

void blendedPositionTarget_t::setCardinalOffsets(double north, double east, double time)
{
    if ((d->allowed & relativeCardinalOffsets) && std::isfinite(north) && std::isfinite(east))
        d->cardinal = {north, east, time};
}

void blendedPositionTarget_t::setMeasAccuracy(double accuracy, double time)
{
    if (std::isfinite(accuracy))
        d->measAccuracy = {accuracy, 0.0, time};
}

void blendedPositionTarget_t::setDepth(double depth, double time)
{
    if (std::isfinite(depth))
        d->depth = {depth, 0.0, time};
}

void blendedPositionTarget_t::clearCache()
{
    // With time 0 these readings can no longer be chosen by determineRelativePosType, which needs
    // a time above 0.
    d->rangeBearing.time = d->vessel.time = d->cardinal.time = d->measAccuracy.time = d->depth.time = 0.0;
    d->derived = false;
}

void blendedPositionTarget_t::resetTargetXY() { d->targetX = d->targetY = notComputed; }

// The newest recent fix; on equal times range/bearing beats vessel offsets,
// which beat cardinal offsets.
blendedPositionTarget_t::relativeType_t blendedPositionTarget_t::determineRelativePosType(double now) const
{
    relativeType_t type = relativeNone;
    // Starting from 0, a reading stamped 0 or earlier is never chosen. Example: range/bearing at
    // 10.0 and cardinal offsets at 10.5, both recent, give cardinal offsets.
    double newest = 0.0;
    if (d->rangeBearing.recent(now) && d->rangeBearing.time > newest) {
        type = relativeRangeBearing;
        newest = d->rangeBearing.time;
    }
    if (d->vessel.recent(now) && d->vessel.time > newest) {
        type = relativeVesselOffsets;
        newest = d->vessel.time;
    }
    if (d->cardinal.recent(now) && d->cardinal.time > newest)
        type = relativeCardinalOffsets;
    return type;
}

void blendedPositionTarget_t::updateState(double now, double roll, double pitch, double heading,
                                          const coordConverter_t* converter)
{
    blendedPositionInput_t& in = d->input;
    // Every call starts from an invalid input with no details, so a failed step leaves valid false
    // with the detail that says why.
    in.details.clearAll();
    in.valid = false;
    if (d->calibrating) {
        // While the target is being calibrated it contributes no position.
        in.details.setDetail(blendedInputDetails_t::calibrating);
        return;
    }
    // Cleared before the choice so that only the vessel-offset path, which sets it again, marks
    // this cycle's range and bearing as derived.
    d->derived = false;
    double x = 0.0, y = 0.0;
    switch (determineRelativePosType(now)) {
    case relativeRangeBearing:
        if (!positionFromRangeBearing(d->rangeBearing.a, d->rangeBearing.b, heading, converter, x, y))
            return;
        break;
    case relativeVesselOffsets:
        if (!positionFromVesselOffsets(heading, converter, x, y))
            return;
        break;
    case relativeCardinalOffsets:
        if (!positionFromCardinalOffsets(converter, x, y))
            return;
        break;
    default:
        in.details.setDetail(blendedInputDetails_t::noRelativePositionData);
        return;
    }
    // The raw X/Y is the sensor's position before the source's offsets are applied.
    in.rawX = x;
    in.rawY = y;
    double convergence = 0.0;
    if (!converter || !converter->convergence(x, y, convergence)) {
        in.details.setDetail(blendedInputDetails_t::convergenceFailed);
        return;
    }
    // Heading minus convergence is the heading in grid terms, which the source turns its offsets
    // by. Accuracy is filled in before valid is set.
    in.setFinalXY(d->source->rotatedOffsets(roll, pitch, normalizeAngle(heading - convergence)));
    updateQuality(now);
    in.valid = true;
}

bool blendedPositionTarget_t::positionFromRangeBearing(double range, double bearing, double heading,
                                                       const coordConverter_t* converter, double& x, double& y)
{
    // From the target back to the sensor.
    const double azimuth = normalizeAngle(heading + std::numbers::pi + bearing);
    // The target's surveyed position is in the standard datum; the traverse
    // runs in the input datum.
    position_t target, sensor;
    // The azimuth is heading + pi + bearing, so adding pi reverses the sensor-to-target direction;
    // e.g. heading 0.5 and bearing 0.2 give about 3.84 before normalizeAngle. On any failure x and
    // y are left as they were.
    if (!converter || !converter->standard2input(position_t(d->config.latitude, d->config.longitude), target)
        || !converter->traverse(target, range, azimuth, sensor)) {
        d->input.details.setDetail(blendedInputDetails_t::traverseFailed);
        return false;
    }
    QPointF p;
    // The traversed sensor position is in the input datum and is projected by the same converter
    // that updateState uses for convergence.
    if (!latLonToXY(sensor.latitude, sensor.longitude, converter, p)) {
        d->input.details.setDetail(blendedInputDetails_t::latLonToXYFailed);
        return false;
    }
    x = p.x();
    y = p.y();
    return true;
}

bool blendedPositionTarget_t::positionFromVesselOffsets(double heading, const coordConverter_t* converter, double& x,
                                                        double& y)
{
    double range = 0.0, angle = 0.0;
    // Failure of toPolar with polarTolerance ends the cycle with bearingToTargetFailed.
    if (!toPolar(d->vessel.a, d->vessel.b, range, angle, polarTolerance)) {
        d->input.details.setDetail(blendedInputDetails_t::bearingToTargetFailed);
        return false;
    }
    // Kept as this cycle's range and bearing (for the slant range); their time stays.
    d->rangeBearing.a = range;
    // The polar angle is converted by azimuthToMathAngle into the bearing form that
    // positionFromRangeBearing takes.
    d->rangeBearing.b = azimuthToMathAngle(angle);
    // Lets getSlantRange use this range even though no recent range/bearing reading exists.
    d->derived = true;
    return positionFromRangeBearing(range, d->rangeBearing.b, heading, converter, x, y);
}

bool blendedPositionTarget_t::positionFromCardinalOffsets(const coordConverter_t* converter, double& x, double& y)
{
    const lxgeodesy::coordSystemXY_t& cs = d->source->deviceCoordSystem();
    // The surveyed position is projected into the device system once and reused until
    // resetTargetXY.
    if (d->targetX == notComputed || d->targetY == notComputed) {
        lxgeodesy::coordXY_t xy;
        // coordLL_t takes longitude first.
        if (!cs.fromStandard(lxgeodesy::coordLL_t(d->config.longitude, d->config.latitude), xy)) {
            d->input.details.setDetail(blendedInputDetails_t::latLonToXYFailed);
            return false;
        }
        d->targetX = xy.x;
        d->targetY = xy.y;
    }
    lxgeodesy::coordLL_t standard;
    position_t sensor;
    // The offsets run from sensor to target, so they are subtracted: a target at X 1000, Y 2000
    // with north 30 and east 40 puts the sensor at X 960, Y 1970.
    if (!cs.toStandard(lxgeodesy::coordXY_t(d->targetX - d->cardinal.b, d->targetY - d->cardinal.a), standard)
        || !converter || !converter->standard2input(position_t(standard.latitude, standard.longitude), sensor)) {
        d->input.details.setDetail(blendedInputDetails_t::xyToLatLonFailed);
        return false;
    }
    QPointF p;
    if (!latLonToXY(sensor.latitude, sensor.longitude, converter, p)) {
        d->input.details.setDetail(blendedInputDetails_t::latLonToXYFailed);
        return false;
    }
    x = p.x();
    y = p.y();
    return true;
}

bool blendedPositionTarget_t::getSlantRange(double now, double& slant) const
{
    // Without a recent depth there is no slant range.
    if (!d->depth.recent(now))
        return false;
    // The horizontal distance is the range, whether it is a real reading or was derived this
    // cycle: depth 30 and range 40 give 50.
    if (d->rangeBearing.recent(now) || d->derived) {
        slant = std::hypot(d->depth.a, d->rangeBearing.a);
        return true;
    }
    if (d->cardinal.recent(now)) {
        // Otherwise the horizontal distance comes from the cardinal offsets: north 30, east 40 and
        // depth 120 give 130.
        slant = std::hypot(d->depth.a, std::hypot(d->cardinal.b, d->cardinal.a));
        return true;
    }
    return false;
}

void blendedPositionTarget_t::updateQuality(double now)
{
    blendedPositionInput_t& in = d->input;
    // The configured accuracy is the base, and at most one term is added: measured accuracy, else
    // slant range times the source's factor, else the source's fallback, else nothing. Example:
    // base 0.5, slant 50 and factor 0.01 give 1.0.
    in.accuracy = d->config.accuracy;
    double factor = 0.0, fallback = 0.0, slant = 0.0;
    if (d->measAccuracy.recent(now))
        in.accuracy += d->measAccuracy.a;
    else if (d->source->getSlantRangeAccuracyFactor(factor) && getSlantRange(now, slant)) {
        in.accuracy += slant * factor;
        in.details.setDetail(blendedInputDetails_t::slantRangeAccuracy);
    } else if (d->source->getFallbackTargetAccuracy(fallback)) {
        in.accuracy += fallback;
        in.details.setDetail(blendedInputDetails_t::fallbackAccuracy);
    }
}

}
