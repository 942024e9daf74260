#include <hestrel-geodetics1/geodeticSettings.h>

#include <lxgeodesy1/angles.h>
#include <lxgeodesy1/coordLLE.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeodesy1/geodesyConfig.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <numbers>
#include <shared_mutex>

namespace hestrel::geodetics {

using namespace lxgeodesy;

namespace {

const std::string keyInputDatum = "geodetics_input_datum";
const std::string keyRawDatum = "geodetics_raw_datum";
const std::string keyDisplayDatum = "geodetics_display_datum";
const std::string keyDisplayZone = "geodetics_display_zone";

coordSystem_t geographic(std::string const& datum) { return getCoordSystem(coordSystemIdentifier_t(datum, ZONE_LL)); }

// A geographic position from one datum to another, through WGS84. The
// position lies on the source ellipsoid (height 0) and keeps its height
// through WGS84, as one geocentric transformation would (and as PROJ chains
// two datums); only the height on the target datum is dropped.
bool shiftDatum(coordSystem_t const& from, coordSystem_t const& to, coordLL_t const& in, coordLL_t& out) {
    out = coordLL_t();
    if (!from.isValid() || !to.isValid() || !in.isValid()) return false;
    if (from == to) {
        out = in;
        return true;
    }
    coordLLE_t wgs84, result;
    if (!from.toWGS84(coordLLE_t(in.longitude, in.latitude, 0.0), wgs84) || !to.fromWGS84(wgs84, result))
        return false;
    out = result.ll();
    return true;
}

// The position on datum `a` that shiftDatum(a -> b) takes to `target`. Going
// back through WGS84 with height 0 misses by up to a few millimetres (the
// height on the far datum is dropped), so the first guess is refined until the
// forward shift meets the target: display -> raw -> display then closes.
bool inverseShift(coordSystem_t const& a, coordSystem_t const& b, coordLL_t const& target, coordLL_t& out) {
    coordLL_t guess;
    if (!shiftDatum(b, a, target, guess)) return false;
    for (int i = 0; i < 4 && !(a == b); ++i) {
        coordLL_t image;
        if (!shiftDatum(a, b, guess, image)) return false;
        double dLon = normalizeLongitude(target.longitude - image.longitude);
        double dLat = target.latitude - image.latitude;
        guess.longitude = normalizeLongitude(guess.longitude + dLon);
        guess.latitude = std::clamp(guess.latitude + dLat, -std::numbers::pi / 2, std::numbers::pi / 2);
        if (std::abs(dLon) < 1e-15 && std::abs(dLat) < 1e-15) break;
    }
    if (!guess.isValid()) return false;
    out = guess;
    return true;
}

}  // namespace

// The names that make up the settings.
struct geodeticSettings_t::names_t {
    std::string input = DATUM_WGS84;
    std::string raw = DATUM_WGS84;
    std::string display = DATUM_WGS84;
    std::string zone = "utm_15n";
};

namespace {

// The coordinate systems of a set of names.
struct systems_t {
    coordSystem_t input, raw, displayLL, standard = geographic(DATUM_WGS84);
    coordSystemXY_t displayXY;

    systems_t(std::string const& inputDatum, std::string const& rawDatum, std::string const& displayDatum,
              std::string const& displayZone)
        : input(geographic(inputDatum)), raw(geographic(rawDatum)), displayLL(geographic(displayDatum)),
          displayXY(getCoordSystem(coordSystemIdentifier_t(displayDatum, displayZone))) {}
    systems_t() = default;

    bool isValid() const { return input.isValid() && raw.isValid() && displayLL.isValid() && displayXY.isValid(); }
};

// A thread's copy of the systems in force and the generation it belongs to.
struct snapshot_t {
    std::uint64_t generation = ~std::uint64_t(0);
    std::shared_ptr<const systems_t> systems;
};

}  // namespace

struct geodeticSettings_t::private_t {
    // Changes take the lock exclusively and count a new generation. Each thread
    // converts with its own copy of the systems, taken under the shared lock
    // only when the generation moved on, so conversions run without locking.
    mutable std::shared_mutex mutex;
    std::atomic<std::uint64_t> generation{0};
    names_t names;
    std::shared_ptr<const systems_t> cs = std::make_shared<systems_t>();

    systems_t const& systems() const {
        // Addressed directly on every conversion, not through the dynamic loader.
        thread_local snapshot_t snapshot __attribute__((tls_model("initial-exec")));
        if (snapshot.generation != generation.load(std::memory_order_acquire)) {
            std::shared_lock lock(mutex);
            snapshot.systems = cs;
            snapshot.generation = generation.load(std::memory_order_relaxed);
        }
        return *snapshot.systems;
    }

    struct change_t {
        bool accepted = false, display = false, input = false;
    };

    // Takes a whole set of names when every one of them is known; reports what changed.
    change_t apply(names_t const& n) {
        systems_t fresh(n.input, n.raw, n.display, n.zone);
        change_t c;
        if (!fresh.isValid()) return c;
        std::unique_lock lock(mutex);
        c.accepted = true;
        c.display = n.display != names.display || n.zone != names.zone || !(fresh.displayXY == cs->displayXY);
        c.input = n.input != names.input || !(fresh.input == cs->input);
        names = n;
        cs = std::make_shared<systems_t>(fresh);
        generation.fetch_add(1, std::memory_order_release);
        return c;
    }

    names_t current() const {
        std::shared_lock lock(mutex);
        return names;
    }
};

geodeticSettings_t& geodeticSettings_t::instance() {
    static geodeticSettings_t* settings = new geodeticSettings_t;   // lives until the process ends
    return *settings;
}

geodeticSettings_t::geodeticSettings_t() : d(new private_t) { d->apply(names_t()); }

geodeticSettings_t::~geodeticSettings_t() { delete d; }

bool geodeticSettings_t::change(names_t const& names) {
    private_t::change_t c = d->apply(names);
    if (c.display) emit displayCSChanged(displayCSId());
    if (c.input) emit inputCSChanged(inputCSId());
    return c.accepted;
}

void geodeticSettings_t::useDefaults() {
    change(names_t());
}

void geodeticSettings_t::saveSettings(lxconfig::config_t& config) const {
    names_t n = d->current();
    config.setValue(keyInputDatum, n.input);
    config.setValue(keyRawDatum, n.raw);
    config.setValue(keyDisplayDatum, n.display);
    config.setValue(keyDisplayZone, n.zone);
}

void geodeticSettings_t::loadSettings(lxconfig::config_t const& config) {
    names_t n = d->current();
    // Each name on its own: an unknown one keeps the setting in force.
    auto take = [&](std::string const& key, std::string names_t::*field) {
        names_t trial = n;
        if (config.getValue(key, trial.*field) && systems_t(trial.input, trial.raw, trial.display, trial.zone).isValid()) n = trial;
    };
    take(keyInputDatum, &names_t::input);
    take(keyRawDatum, &names_t::raw);
    take(keyDisplayDatum, &names_t::display);
    take(keyDisplayZone, &names_t::zone);
    change(n);
}

std::string geodeticSettings_t::inputDatum() const { return d->current().input; }
std::string geodeticSettings_t::rawDatum() const { return d->current().raw; }
std::string geodeticSettings_t::displayDatum() const { return d->current().display; }
std::string geodeticSettings_t::displayZone() const { return d->current().zone; }

bool geodeticSettings_t::setInputDatum(std::string const& datum) {
    names_t n = d->current();
    n.input = datum;
    return change(n);
}

bool geodeticSettings_t::setRawDatum(std::string const& datum) {
    names_t n = d->current();
    n.raw = datum;
    return change(n);
}

bool geodeticSettings_t::setDisplayDatum(std::string const& datum) {
    names_t n = d->current();
    n.display = datum;
    return change(n);
}

bool geodeticSettings_t::setDisplayZone(std::string const& zone) {
    names_t n = d->current();
    n.zone = zone;
    return change(n);
}

bool geodeticSettings_t::setDisplayCS(coordSystemIdentifier_t const& id) {
    coordSystem_t cs = getCoordSystem(id);   // resolves the order of the names and groups
    if (!cs.isValid()) return false;
    names_t n = d->current();
    n.display = cs.datum().name;
    n.zone = cs.zone().name;
    return change(n);
}

coordSystem_t geodeticSettings_t::displayCS() const { return d->systems().displayXY; }

coordSystemIdentifier_t geodeticSettings_t::displayCSId() const {
    names_t n = d->current();
    return coordSystemIdentifier_t(n.display, n.zone);
}

QString geodeticSettings_t::displayCSName() const { return QString::fromStdString(displayCS().name()); }

coordSystem_t geodeticSettings_t::inputCS() const { return d->systems().input; }

coordSystemIdentifier_t geodeticSettings_t::inputCSId() const {
    return coordSystemIdentifier_t(d->current().input, ZONE_LL);
}

QString geodeticSettings_t::inputCSName() const { return QString::fromStdString(inputCS().name()); }

bool geodeticSettings_t::inputToRaw(coordLL_t const& input, coordLL_t& raw) const {
    systems_t const& cs = d->systems();
    return shiftDatum(cs.input, cs.raw, input, raw);
}

bool geodeticSettings_t::rawToDisplay(coordLL_t const& raw, coordLL_t& display) const {
    systems_t const& cs = d->systems();
    return shiftDatum(cs.raw, cs.displayLL, raw, display);
}

bool geodeticSettings_t::displayToRaw(coordLL_t const& display, coordLL_t& raw) const {
    raw = coordLL_t();
    systems_t const& cs = d->systems();
    return inverseShift(cs.raw, cs.displayLL, display, raw);
}

bool geodeticSettings_t::inputToDisplayShift(coordLL_t const& input, coordLL_t& display) const {
    systems_t const& cs = d->systems();
    return shiftDatum(cs.input, cs.displayLL, input, display);
}

bool geodeticSettings_t::displayToInputShift(coordLL_t const& display, coordLL_t& input) const {
    input = coordLL_t();
    systems_t const& cs = d->systems();
    return inverseShift(cs.input, cs.displayLL, display, input);
}

bool geodeticSettings_t::inputToStandard(coordLL_t const& input, coordLL_t& standard) const {
    systems_t const& cs = d->systems();
    return shiftDatum(cs.input, cs.standard, input, standard);
}

bool geodeticSettings_t::standardToInput(coordLL_t const& standard, coordLL_t& input) const {
    input = coordLL_t();
    systems_t const& cs = d->systems();
    return inverseShift(cs.input, cs.standard, standard, input);
}

bool geodeticSettings_t::displayToStandard(coordLL_t const& display, coordLL_t& standard) const {
    systems_t const& cs = d->systems();
    return shiftDatum(cs.displayLL, cs.standard, display, standard);
}

bool geodeticSettings_t::standardToDisplay(coordLL_t const& standard, coordLL_t& display) const {
    display = coordLL_t();
    systems_t const& cs = d->systems();
    return inverseShift(cs.displayLL, cs.standard, standard, display);
}

bool geodeticSettings_t::rawToStandard(coordLL_t const& raw, coordLL_t& standard) const {
    systems_t const& cs = d->systems();
    return shiftDatum(cs.raw, cs.standard, raw, standard);
}

bool geodeticSettings_t::standardToRaw(coordLL_t const& standard, coordLL_t& raw) const {
    raw = coordLL_t();
    systems_t const& cs = d->systems();
    return inverseShift(cs.raw, cs.standard, standard, raw);
}

bool geodeticSettings_t::rawToView(coordLL_t const& raw, coordLL_t& standard) const {
    standard = coordLL_t();
    systems_t const& cs = d->systems();
    coordLL_t display;
    if (!shiftDatum(cs.raw, cs.displayLL, raw, display)) return false;
    // A display datum without a shift: the view projects the position as it is.
    if (cs.displayXY.datum().isIdentity()) {
        standard = display;
        return true;
    }
    // Otherwise the position that the view's own projection takes to the
    // display one. Its way back (toStandard) misses by millimetres (the height
    // dropped on either side of the datum shift), so the guess is refined
    // until the projection meets the target, as inverseShift does.
    coordXY_t target;
    coordLL_t aim;
    if (!cs.displayXY.fromLL(display, target) || !cs.displayXY.toStandard(target, aim)) return false;
    coordLL_t guess = aim;
    for (int i = 0; i < 4; ++i) {
        coordXY_t image;
        coordLL_t back;
        if (!cs.displayXY.fromStandard(guess, image) || !cs.displayXY.toStandard(image, back)) return false;
        const double dLon = aim.longitude - back.longitude, dLat = aim.latitude - back.latitude;
        guess.longitude += dLon;
        guess.latitude += dLat;
        if (std::abs(dLon) < 1e-15 && std::abs(dLat) < 1e-15) break;
    }
    if (!guess.isValid()) return false;
    standard = guess;
    return true;
}

bool geodeticSettings_t::displayLL2XY(coordLL_t const& display, coordXY_t& xy) const {
    return d->systems().displayXY.fromLL(display, xy);
}

bool geodeticSettings_t::displayXY2LL(coordXY_t const& xy, coordLL_t& display) const {
    return d->systems().displayXY.toLL(xy, display);
}

bool geodeticSettings_t::displayConvergence(coordLL_t const& display, zone_t::factors_t& factors) const {
    return d->systems().displayXY.factors(display, factors);
}

bool geodeticSettings_t::displayInverse(coordUV_t const& from, coordUV_t const& to, double& distance,
                                        double& azimuth) const {
    if (!from.isValid() || !to.isValid() || from.kind != to.kind) return false;
    if (from.kind == coordUV_t::geodetic) return d->systems().displayLL.inverse(from.ll(), to.ll(), distance, azimuth);
    double dx = to.u - from.u, dy = to.v - from.v;
    double length = std::hypot(dx, dy);
    if (!std::isfinite(length)) return false;
    distance = length;
    azimuth = normalizeAzimuth(std::atan2(dx, dy));   // clockwise from grid north
    return true;
}

bool geodeticSettings_t::displayTraverse(coordUV_t const& from, double distance, double azimuth,
                                         coordUV_t& to) const {
    to = coordUV_t();
    if (!from.isValid() || !std::isfinite(distance) || !std::isfinite(azimuth)) return false;
    if (from.kind == coordUV_t::geodetic) {
        coordLL_t ll;
        if (!d->systems().displayLL.direct(from.ll(), distance, azimuth, ll)) return false;
        to = coordUV_t(ll);
        return true;
    }
    coordUV_t result(from.u + distance * std::sin(azimuth), from.v + distance * std::cos(azimuth), coordUV_t::projected);
    if (!result.isValid()) return false;
    to = result;
    return true;
}

bool geodeticSettings_t::inputTraverse(coordLL_t const& from, double distance, double azimuth, coordLL_t& to) const {
    to = coordLL_t();
    if (!from.isValid() || !std::isfinite(distance) || !std::isfinite(azimuth)) return false;
    return d->systems().input.direct(from, distance, azimuth, to);
}

}  // namespace hestrel::geodetics
