#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetConversion.h>
#include <hestrel-overhead1/positionFilter.h>

#include <hestrel-geodetics1/geodeticSettings.h>

#include <QtGlobal>
#include <cmath>

namespace hestrel::overhead {

namespace {

constexpr double degree = M_PI / 180;
// Faster than this between two measurements is a jump, not motion (m/s).
constexpr double jumpSpeed = 150;
// A velocity above this (degrees per second) is nonsense and is forgotten.
constexpr double velocityLimit = 50;

struct degrees_t {
    double latitude, longitude;
};

degrees_t toDegrees(const lxgeodesy::coordLL_t& p) { return {p.latitude / degree, p.longitude / degree}; }

lxgeodesy::coordLL_t toRadians(double latitude, double longitude) {
    return lxgeodesy::coordLL_t(longitude * degree, latitude * degree);
}

// The longitude moved by whole turns to within half a turn of `reference`,
// so that differences across the antimeridian stay small.
double nearLongitude(double longitude, double reference) {
    return longitude - 360.0 * std::round((longitude - reference) / 360.0);
}

double wrapLongitude(double longitude) { return nearLongitude(longitude, 0); }

}

void positionFilter_t::factors(unsigned timeConstant, double dt, double& alpha, double& epsilon) {
    if (timeConstant == 0) {
        alpha = 0;
        epsilon = std::exp(-dt / 15);
        return;
    }
    // Every accepted time constant smooths; none freezes into dead reckoning.
    alpha = std::exp(-dt / timeConstant);
    epsilon = std::exp(-dt / (2.0 * timeConstant + 15));
}

void positionFilter_t::clear() { *this = positionFilter_t(); }

bool positionFilter_t::step(const input_t& in, offset_t* primaryOffset, double& height, dataStore_t& store) {
    const auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    previousOffset_ = offset_;
    if (!primaryOffset) {
        qWarning("No primary offset of primary vessel");
        return false;
    }
    primaryOffset->calculateAdjustedOffsets(in.gridHeading, in.pitch, in.roll);
    primaryOffset->updatePosition(in.displayDatumPosition);
    offset_ = primaryOffset->displayPosition();
    // No position, or a lever arm without a heading: the offset is nowhere
    // this step, and the filter has nothing to take in.
    if (!offset_.isValid())
        return false;
    if (height != lxgeodesy::unsetValue && primaryOffset->adjustedOffsetsValid())
        height += primaryOffset->adjustedOffsets().z;
    previousFiltered_ = filtered_;

    degrees_t c = toDegrees(offset_);
    const degrees_t p = toDegrees(previousOffset_);
    degrees_t b = previousFiltered_.isValid() ? toDegrees(previousFiltered_) : p;
    c.longitude = nearLongitude(c.longitude, p.longitude);
    b.longitude = nearLongitude(b.longitude, p.longitude);

    double dt = in.now - lastTime_;
    if (dt <= 0 || dt > 30)
        dt = 5;
    double alpha = 0, epsilon = 0;
    factors(in.timeConstant, dt, alpha, epsilon);
    if (std::fabs(velocity_.latitude) > velocityLimit || std::fabs(velocity_.longitude) > velocityLimit)
        epsilon = 0;

    double distance = 0, azimuth = 0;
    if (!geodetics.displayInverse(previousOffset_, offset_, distance, azimuth))
        return false;
    // A jump is ignored for this step (prediction only) unless the velocity
    // has just been thrown away; then the jump becomes the new velocity.
    double h = epsilon, l = alpha;
    if (distance / dt > jumpSpeed) {
        h = epsilon != 0 ? 1 : 0;
        l = epsilon != 0 ? 1 : alpha;
    }
    auto newVelocity = [&](double c_, double p_, double v) {
        const double result = (1 - h) * (c_ - p_) / dt + h * v;
        return std::isnan(result) ? 0.0 : result;
    };
    velocity_.latitude = newVelocity(c.latitude, p.latitude, velocity_.latitude);
    velocity_.longitude = newVelocity(c.longitude, p.longitude, velocity_.longitude);
    filtered_ = toRadians(l * (b.latitude + dt * velocity_.latitude) + (1 - l) * c.latitude,
                          wrapLongitude(l * (b.longitude + dt * velocity_.longitude) + (1 - l) * c.longitude));

    // Speed and course: from the previous filtered position to where the new
    // velocity leads in one second. Without them (the first step after a
    // restart) the datum position is still derived.
    const lxgeodesy::coordLL_t ahead =
        toRadians(b.latitude + velocity_.latitude, wrapLongitude(b.longitude + velocity_.longitude));
    if (geodetics.displayInverse(previousFiltered_, ahead, distance, azimuth)) {
        if (!std::isnan(distance))
            store.setValue(speed, in.now, distance);
        if (!std::isnan(azimuth))
            store.setValue(course, in.now, azimuth);
    }

    filteredDatum_ = lxgeodesy::coordLL_t();
    sensorLL2DatumLL(primaryOffset, filtered_, filteredDatum_);
    rawDatum_ = lxgeodesy::coordLL_t();
    if (!geodetics.displayToRaw(filteredDatum_, rawDatum_))
        rawDatum_ = lxgeodesy::coordLL_t();
    lastTime_ = in.now;
    return true;
}

}
