/*
 * A GPS receiver as a position source with one input keyed by its port. It stores the latest
 * position, HDOP and fix mode with their times, plus course, speed and height readings. Each blend
 * calls updateState, which rebuilds the input. First the accuracy is set from the fix mode and
 * HDOP. Then the position is converted into the converter's plane, and the offsets are turned by
 * roll, pitch and the heading corrected for grid convergence. The height is then lowered by the
 * turned offsets' vertical part. Setters store a time of 0 for a value that is not finite, and
 * clearCache zeroes the times.
 */
#include <vorn-message-blended1/blendedGpsSource.h>

#include <vorn-message-blended1/blendedMath.h>

#include <vorn-common-qt1/coordConverter.h>
#include <vorn-common-qt1/timestamp.h>

#include <QPointF>

#include <cmath>

namespace vorn_common_qt {

namespace {
// Accuracies (metres) that keep an input out of the blend or nearly so.
constexpr double accuracyUnknown = 888.0;
// Used when a recent fix mode says there is no fix.
constexpr double accuracyNoFix = 999.0;
// Used for estimated or simulated fixes, whatever the HDOP.
constexpr double accuracyEstimated = 100.0;

// A value that is not finite clears the reading instead of being stored, so it never reaches a
// blend.
void setFinite(blendedInputValue_t& v, double value, double time)
{
    if (std::isfinite(value))
        v.set(value, time);
    else
        v.clear();
}
}

struct blendedGpsSource_t::private_t {
    blendedGpsSourceConfig_t config;
    double latitude = 0.0, longitude = 0.0, positionTime = 0.0;
    double hdop = 0.0, hdopTime = 0.0;
    fixMode_t fixMode = fixModeNoFix;
    double fixModeTime = 0.0;
    blendedInputValue_t course, speed, rawHeight, finalHeight;
    blendedPositionInput_t input;
};

blendedGpsSource_t::blendedGpsSource_t(unsigned sourceId, const blendedGpsSourceConfig_t& config,
                                       remoteBlendedDevice_t* device, QObject* parent)
    : blendedPositionSource_t(sourceId, config, device, parent), d(new private_t)
{
    d->config = config;
    updateInputIds();
}

blendedGpsSource_t::~blendedGpsSource_t() { delete d; }

const blendedPositionSourceConfig_t& blendedGpsSource_t::config() const { return d->config; }
const blendedGpsSourceConfig_t& blendedGpsSource_t::gpsConfig() const { return d->config; }

void blendedGpsSource_t::updateInputIds()
{
    const blendedInputId_t id(d->config.port);
    d->input.inputId = id;
    for (blendedInputValue_t* v : {&d->course, &d->speed, &d->rawHeight, &d->finalHeight})
        v->setInputId(id);
}

// Returns false, changing nothing, for a configuration that is not a GPS one or that equals the
// current one; returns true after adopting the new one.
bool blendedGpsSource_t::updateConfig(const blendedPositionSourceConfig_t& config)
{
    const auto* gps = dynamic_cast<const blendedGpsSourceConfig_t*>(&config);
    if (!gps || *gps == d->config)
        return false;
    d->config = *gps;
    updateInputIds();
    updateBaseConfig(*gps);
    return true;
}

void blendedGpsSource_t::clearCache()
{
    // Zeroed times mark the position, HDOP and fix mode as not recent.
    d->positionTime = d->hdopTime = d->fixModeTime = 0.0;
    for (blendedInputValue_t* v : {&d->course, &d->speed, &d->rawHeight, &d->finalHeight})
        v->clear();
    blendedPositionSource_t::clearCache();
}

void blendedGpsSource_t::updateQuality(double now)
{
    blendedPositionInput_t& in = d->input;
    // Starts at 888 so that every early return below leaves the unknown accuracy in place.
    in.accuracy = accuracyUnknown;
    const bool fixModeUsable = isDataRecent(d->fixModeTime, now, recentWindow);
    if (!fixModeUsable)
        in.details.setDetail(blendedInputDetails_t::noFixModeData);
    // Without a recent HDOP the accuracy stays 888 even when the fix mode is good, because both
    // quality formulas scale by the HDOP.
    if (!isDataRecent(d->hdopTime, now, recentWindow)) {
        in.details.setDetail(blendedInputDetails_t::noHdopData);
        return;
    }
    // A recent HDOP with a stale fix mode also keeps 888.
    if (!fixModeUsable)
        return;
    switch (d->fixMode) {
    case fixModeNoFix:
        in.accuracy = accuracyNoFix;
        // No fix is reported with the same detail as a missing fix mode.
        in.details.setDetail(blendedInputDetails_t::noFixModeData);
        break;
    case fixModeAutonomous:
    case fixModeRtkFloat:
        // Example: a lowQualityAccuracy of 2.0 with an HDOP of 1.5 gives 3.0 m.
        in.accuracy = d->config.lowQualityAccuracy * d->hdop;
        break;
    case fixModeDifferential:
    case fixModePrecise:
    case fixModeRtkFixed:
        in.accuracy = d->config.highQualityAccuracy * d->hdop;
        break;
    case fixModeEstimated:
    case fixModeSimulated:
        in.accuracy = accuracyEstimated;
        break;
    // Any other fix mode keeps the unknown accuracy of 888.
    default:
        break;
    }
}

void blendedGpsSource_t::updateState(double now, double roll, double pitch, double heading,
                                     const coordConverter_t* converter)
{
    blendedPositionInput_t& in = d->input;
    // Details and validity are reset on every tick, so they describe only this tick.
    in.details.clearAll();
    in.valid = false;
    // Cleared first so that any early return leaves no final height.
    d->finalHeight.clear();
    // Quality runs before the position checks, so the accuracy and its details are filled in even
    // when the position is missing.
    updateQuality(now);
    if (!isDataRecent(d->positionTime, now, recentWindow)) {
        in.details.setDetail(blendedInputDetails_t::noPositionData);
        return;
    }
    QPointF xy;
    if (!latLonToXY(d->latitude, d->longitude, converter, xy)) {
        in.details.setDetail(blendedInputDetails_t::latLonToXYFailed);
        return;
    }
    in.rawX = xy.x();
    in.rawY = xy.y();
    double convergence = 0.0;
    if (!converter->convergence(in.rawX, in.rawY, convergence)) {
        in.details.setDetail(blendedInputDetails_t::convergenceFailed);
        return;
    }
    // Heading minus the grid convergence at the point gives the heading in grid axes, which is the
    // frame the offsets are turned into.
    const xyz_t r = rotatedOffsets(roll, pitch, normalizeAngle(heading - convergence));
    in.setFinalXY(r);
    in.valid = true;
    // Example: a raw height of 12.0 m with a turned vertical offset of 1.5 m gives 10.5 m, keeping
    // the raw reading's time stamp.
    d->finalHeight.set(d->rawHeight.value() - r.z, d->rawHeight.tstamp());
}

std::vector<blendedPositionInput_t*> blendedGpsSource_t::positionInputs() const { return {&d->input}; }

void blendedGpsSource_t::setCourse(double value, double time) { setFinite(d->course, value, time); }
const blendedInputValue_t* blendedGpsSource_t::courseValue() const { return &d->course; }
void blendedGpsSource_t::setSpeed(double value, double time) { setFinite(d->speed, value, time); }
const blendedInputValue_t* blendedGpsSource_t::speedValue() const { return &d->speed; }
void blendedGpsSource_t::setRawHeight(double value, double time) { setFinite(d->rawHeight, value, time); }
const blendedInputValue_t* blendedGpsSource_t::rawHeightValue() const { return &d->rawHeight; }
const blendedInputValue_t* blendedGpsSource_t::finalHeightValue() const { return &d->finalHeight; }

void blendedGpsSource_t::setHdop(double value, double time)
{
    d->hdop = value;
    // An HDOP that is not finite gets time 0, so quality treats it as not recent.
    d->hdopTime = std::isfinite(value) ? time : 0.0;
}

void blendedGpsSource_t::setFixMode(fixMode_t mode, double time)
{
    d->fixMode = mode;
    d->fixModeTime = time;
}

void blendedGpsSource_t::setPosition(double latitude, double longitude, double time)
{
    d->latitude = latitude;
    d->longitude = longitude;
    // Both coordinates must be finite for the position to count; otherwise its time is 0.
    d->positionTime = std::isfinite(latitude) && std::isfinite(longitude) ? time : 0.0;
}

// A GPS source never creates targets.
bool blendedGpsSource_t::allowsTargetCreation() const { return false; }

}
