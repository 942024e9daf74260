#include <lxgeodesy1/coordSystem.h>

#include <lxgeodesy1/angles.h>

#include "definition.h"
#include "projThread.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace lxgeodesy {
namespace {

constexpr double pi = std::numbers::pi;

const datumConfig_t noDatum;
const zoneConfig_t noZone;
const ellipsoidConfig_t noEllipsoid;

// Inside the valid ranges (which also refuses unset and NaN) and inside the
// zone's area, whose longitude span may cross the antimeridian.
bool inArea(zoneConfig_t const& z, double longitude, double latitude) {
    if (!(std::abs(longitude) <= pi && std::abs(latitude) <= pi / 2)) return false;
    double centre = 0.5 * (z.west + z.east), halfWidth = 0.5 * (z.east - z.west);
    double offset = longitude - centre;   // within (-3*pi, 3*pi): one turn brings it into [-pi, pi]
    if (offset > pi) offset -= 2 * pi;
    else if (offset < -pi) offset += 2 * pi;
    return std::abs(offset) <= halfWidth && latitude >= z.south && latitude <= z.north;
}

bool inArea(zoneConfig_t const& z, coordLL_t const& ll) { return inArea(z, ll.longitude, ll.latitude); }

bool projected(std::shared_ptr<const definition_t> const& def) { return def && !def->projectionText.empty(); }

// Runs one PROJ operation; false when PROJ reports a failure (HUGE_VAL) or
// yields anything that is not finite.
bool run(PJ* op, PJ_DIRECTION direction, double& a, double& b, double& c) {
    if (!op) return false;
    PJ_COORD in;
    in.v[0] = a;
    in.v[1] = b;
    in.v[2] = c;
    in.v[3] = 0.0;
    PJ_COORD out = proj_trans(op, direction, in);
    if (!std::isfinite(out.v[0]) || !std::isfinite(out.v[1]) || !std::isfinite(out.v[2])) return false;
    a = out.v[0];
    b = out.v[1];
    c = out.v[2];
    return true;
}

}  // namespace

coordSystem_t::coordSystem_t() = default;

coordSystem_t::coordSystem_t(std::shared_ptr<const definition_t> definition) : def_(std::move(definition)) {}

bool coordSystem_t::isValid() const { return def_ != nullptr; }

bool coordSystem_t::isProjected() const { return projected(def_); }

coordSystemIdentifier_t coordSystem_t::id() const { return def_ ? def_->id : coordSystemIdentifier_t(); }

std::string coordSystem_t::name() const {
    return def_ ? def_->datum.name + " / " + def_->zone.description : std::string();
}

datumConfig_t const& coordSystem_t::datum() const { return def_ ? def_->datum : noDatum; }
zoneConfig_t const& coordSystem_t::zone() const { return def_ ? def_->zone : noZone; }
ellipsoidConfig_t const& coordSystem_t::ellipsoid() const { return def_ ? def_->ellipsoid : noEllipsoid; }

bool coordSystem_t::toLL(coordXY_t const& xy, coordLL_t& ll) const {
    ll = coordLL_t();
    if (!projected(def_) || !xy.isValid()) return false;
    double a = xy.x, b = xy.y, c = 0.0;
    if (!run(threadOperation(*def_, operation_t::projection), PJ_INV, a, b, c) || !inArea(def_->zone, a, b))
        return false;
    ll = coordLL_t(a, b);
    return true;
}

bool coordSystem_t::fromLL(coordLL_t const& ll, coordXY_t& xy) const {
    xy = coordXY_t();
    if (!projected(def_) || !inArea(def_->zone, ll)) return false;
    double a = ll.longitude, b = ll.latitude, c = 0.0;
    if (!run(threadOperation(*def_, operation_t::projection), PJ_FWD, a, b, c)) return false;
    xy = coordXY_t(a, b);
    return true;
}

bool coordSystem_t::toStandard(coordXY_t const& xy, coordLL_t& standard) const {
    if (def_ && def_->identityShift) return toLL(xy, standard);
    standard = coordLL_t();
    if (!projected(def_) || !xy.isValid()) return false;
    double a = xy.x, b = xy.y, c = 0.0;
    if (!run(threadOperation(*def_, operation_t::standard), PJ_FWD, a, b, c) || !inArea(def_->zone, a, b))
        return false;
    standard = coordLL_t(a, b);
    return true;
}

bool coordSystem_t::fromStandard(coordLL_t const& standard, coordXY_t& xy) const {
    if (def_ && def_->identityShift) return fromLL(standard, xy);
    xy = coordXY_t();
    if (!projected(def_) || !inArea(def_->zone, standard)) return false;
    double a = standard.longitude, b = standard.latitude, c = 0.0;
    if (!run(threadOperation(*def_, operation_t::standard), PJ_INV, a, b, c)) return false;
    xy = coordXY_t(a, b);
    return true;
}

// From two points of the meridian a small step either side: the grid
// direction of true north gives the convergence (PROJ's meridian convergence,
// the bearing of grid north clockwise from true north, which is ours; the
// tests check the sign by projecting a meridian) and the grid length of the
// arc over its true length the point scale, the same in every direction since
// the projection is conformal. PROJ's proj_factors differentiates the same
// way with four points: this takes half the time (every AIS report places a
// vessel) and agrees with the closed forms as closely (central differences,
// errors of the order of 1e-11).
bool coordSystem_t::factors(coordLL_t const& ll, zone_t::factors_t& out) const {
    out = zone_t::factors_t();
    constexpr double step = 1e-5;   // radians of latitude, about 64 m
    if (!projected(def_) || !inArea(def_->zone, ll) || std::abs(ll.latitude) + step >= pi / 2) return false;
    PJ* op = threadOperation(*def_, operation_t::projection);
    if (!op) return false;
    double x[2] = {ll.longitude, ll.longitude};
    double y[2] = {ll.latitude - step, ll.latitude + step};
    if (proj_trans_generic(op, PJ_FWD, x, sizeof(double), 2, y, sizeof(double), 2, nullptr, 0, 0, nullptr, 0, 0) != 2)
        return false;
    const double dx = x[1] - x[0], dy = y[1] - y[0];
    // The meridian's true length over the step: its radius of curvature times the angle.
    const double e2 = def_->ellipsoid.f * (2 - def_->ellipsoid.f);
    const double sin = std::sin(ll.latitude);
    const double w2 = 1 - e2 * sin * sin;
    const double arc = 2 * step * def_->ellipsoid.a * (1 - e2) / (w2 * std::sqrt(w2));
    const double scale = std::hypot(dx, dy) / arc;
    if (!std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(scale) || scale <= 0) return false;
    out.scaleFactor = scale;
    out.convergence = -std::atan2(dx, dy);
    return true;
}

bool coordSystem_t::toWGS84(coordLLE_t const& in, coordLLE_t& out) const { return shift(in, out, true); }

bool coordSystem_t::fromWGS84(coordLLE_t const& in, coordLLE_t& out) const { return shift(in, out, false); }

bool coordSystem_t::shift(coordLLE_t const& in, coordLLE_t& out, bool toWgs84) const {
    out = coordLLE_t();
    if (!def_ || !in.isValid()) return false;
    bool hasHeight = in.height != unsetValue;
    if (hasHeight && !std::isfinite(in.height)) return false;
    if (def_->identityShift) {
        out = in;
        return true;
    }
    double a = in.longitude, b = in.latitude, c = hasHeight ? in.height : 0.0;
    if (!run(threadOperation(*def_, operation_t::shift), toWgs84 ? PJ_FWD : PJ_INV, a, b, c)) return false;
    out = coordLLE_t(a, b, hasHeight ? c : unsetValue);
    return out.isValid();
}

bool coordSystem_t::inverse(coordLL_t const& from, coordLL_t const& to, double& distance, double& azimuth) const {
    if (!def_ || !from.isValid() || !to.isValid()) return false;
    double s12 = 0, azi1 = 0, azi2 = 0;
    geod_inverse(&def_->geodesic, from.latitude / degree, from.longitude / degree, to.latitude / degree,
                 to.longitude / degree, &s12, &azi1, &azi2);
    if (!std::isfinite(s12) || !std::isfinite(azi1)) return false;
    distance = s12;
    azimuth = normalizeAzimuth(azi1 * degree);
    return true;
}

bool coordSystem_t::direct(coordLL_t const& from, double distance, double azimuth, coordLL_t& to) const {
    to = coordLL_t();
    if (!def_ || !from.isValid() || !std::isfinite(distance) || !std::isfinite(azimuth)) return false;
    double lat2 = 0, lon2 = 0, azi2 = 0;
    geod_direct(&def_->geodesic, from.latitude / degree, from.longitude / degree, azimuth / degree, distance, &lat2,
                &lon2, &azi2);
    coordLL_t result(normalizeLongitude(lon2 * degree), lat2 * degree);
    if (!result.isValid()) return false;
    to = result;
    return true;
}

}  // namespace lxgeodesy
