/*
 * Holds the process-wide registry of ellipsoids, datums and zones, and the coordinate system
 * definitions built from them. The constructor seeds the built-in tables, the geographic zone and
 * 120 UTM zones. addDatum and addZone add or replace entries under the exclusive lock and drop any
 * cached definition that used that name. coordSystem looks a datum and zone pair up under a shared
 * lock; on a miss it takes the exclusive lock, checks again and builds a definition with its PROJ
 * texts and geodesic. Later lookups of the same pair share that definition until it is dropped.
 */
#include <lxgeodesy1/angles.h>
#include <lxgeodesy1/coordSystem.h>
#include <lxgeodesy1/geodesyStore.h>

#include "definition.h"

#include <charconv>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <utility>

namespace lxgeodesy {
namespace {

// Semi-major axis and flattening as PROJ defines its named ellipsoids, so that
// geodesics and projections use the same figure.
const ellipsoidConfig_t ellipsoidTable[] = {
    {"WGS84", "WGS 84", "WGS84", 6378137.0, 1.0 / 298.257223563},
    {"GRS80", "GRS 1980", "GRS80", 6378137.0, 1.0 / 298.257222101},
    {"CLARKE1866", "Clarke 1866", "clrk66", 6378206.4, 1.0 - 6356583.8 / 6378206.4},
    {"INTL1924", "International 1924", "intl", 6378388.0, 1.0 / 297.0},
};

// Fixed transformations to WGS84 (see geodesyConfig.h for their EPSG sources).
const datumConfig_t datumTable[] = {
    {DATUM_WGS84, "WGS84"},
    {DATUM_NAD83, "GRS80"},
    {DATUM_NAD27, "CLARKE1866", -8.0, 160.0, 176.0},
    {DATUM_ED50, "INTL1924", -87.0, -98.0, -121.0},
};

zoneConfig_t geographicZone() {
    zoneConfig_t z;
    // Stored under ZONE_LL, the name coordSystem substitutes when it is given GROUP_LL.
    z.name = ZONE_LL;
    z.description = "Geographic";
    return z;
}

// A UTM zone converts positions up to 15 degrees of longitude from its central
// meridian (about 3.4 % scale error at the equator, still exact to the
// millimetre in PROJ's transverse Mercator) and from 10 degrees across the
// equator into the other hemisphere up to the UTM limits of 84 N and 80 S.
zoneConfig_t utmZone(int number, bool south) {
    zoneConfig_t z;
    z.name = "utm_" + std::to_string(number) + (south ? "s" : "n");
    z.description = "UTM zone " + std::to_string(number) + (south ? "S" : "N");
    z.kind = zoneConfig_t::transverseMercator;
    // Zone 1 is centred on -177 degrees and each zone lies 6 degrees further east, so zone 31 gets
    // 3 degrees and zone 60 gets 177 degrees.
    z.centralMeridian = (-183.0 + 6.0 * number) * degree;
    z.scale = 0.9996;
    z.falseEasting = 500000.0;
    // The southern false northing keeps northings positive south of the equator.
    z.falseNorthing = south ? 10000000.0 : 0.0;
    // The span may pass the antimeridian: zone 60 runs from 162 to 192 degrees, and inArea wraps
    // the offset from the centre so such points still count.
    z.west = z.centralMeridian - 15.0 * degree;
    z.east = z.centralMeridian + 15.0 * degree;
    z.south = south ? -80.0 * degree : -10.0 * degree;
    z.north = south ? 10.0 * degree : 84.0 * degree;
    return z;
}

// 64 bytes hold any shortest form of a double, so to_chars cannot run out of room here.
std::string number(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);   // locale-independent, shortest exact form
    return std::string(buf, r.ptr);
}

// A PROJ-named ellipsoid is passed by name, so PROJ uses its own figure; otherwise the axis and
// flattening are written out.
std::string ellipsoidText(ellipsoidConfig_t const& e) {
    if (!e.projName.empty()) return "+ellps=" + e.projName;
    return "+a=" + number(e.a) + " +f=" + number(e.f);
}

// Empty text for anything but transverse Mercator, and empty projection text is what makes a
// system count as geographic. Angles are kept in radians and written in degrees for +lat_0 and
// +lon_0.
std::string projectionText(zoneConfig_t const& z, ellipsoidConfig_t const& e) {
    if (z.kind != zoneConfig_t::transverseMercator) return {};
    return "+proj=tmerc +lat_0=" + number(z.latitudeOfOrigin / degree) + " +lon_0=" + number(z.centralMeridian / degree) +
           " +k=" + number(z.scale) + " +x_0=" + number(z.falseEasting) + " +y_0=" + number(z.falseNorthing) + " " +
           ellipsoidText(e);
}

// Geocentric Helmert steps from the datum to WGS84 (position-vector convention).
std::string shiftSteps(datumConfig_t const& d, ellipsoidConfig_t const& e) {
    // Translations are always written; rotations and scale are added only when one of them is
    // nonzero, so a shift-only datum becomes a three-parameter Helmert.
    std::string helmert = "+proj=helmert +x=" + number(d.dx) + " +y=" + number(d.dy) + " +z=" + number(d.dz);
    if (d.rx != 0 || d.ry != 0 || d.rz != 0 || d.ds != 0)
        helmert += " +rx=" + number(d.rx) + " +ry=" + number(d.ry) + " +rz=" + number(d.rz) + " +s=" + number(d.ds) +
                   " +convention=position_vector";
    // Geographic on the datum's ellipsoid to geocentric, then Helmert to WGS84, then back to
    // geographic on WGS84; fromWGS84 runs the same pipeline inverted.
    return "+step +proj=cart " + ellipsoidText(e) + " +step " + helmert + " +step +inv +proj=cart +ellps=WGS84";
}

// Keeps entries in insertion order in items, which datumNames and zoneNames report, with byName
// giving each entry's position.
template <typename T>
struct table_t {
    std::vector<T> items;
    std::unordered_map<std::string, std::size_t> byName;

    // The pointer goes into items and is invalidated by a put that grows the vector; every caller
    // here uses it under the store's lock.
    T const* find(std::string const& name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : &items[it->second];
    }
    // Replacing an existing name keeps its position, so a redefined datum or zone stays where it
    // first appeared.
    void put(std::string const& name, T const& item) {
        auto it = byName.find(name);
        if (it != byName.end()) {
            items[it->second] = item;
        } else {
            byName.emplace(name, items.size());
            items.push_back(item);
        }
    }
};

}  // namespace

// Readers take the shared lock; adding entries or building a definition takes the exclusive one.
struct geodesyStore_t::private_t {
    mutable std::shared_mutex mutex;
    table_t<ellipsoidConfig_t> ellipsoids;
    table_t<datumConfig_t> datums;
    table_t<zoneConfig_t> zones;
    // Built definitions keyed by datum name and zone name. Systems already handed out keep their
    // shared definition even after the entry is erased.
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const definition_t>> systems;
    // Never reused, even after a definition is dropped, so each definition gets its own slots in
    // every thread's operation cache.
    std::size_t nextIndex = 0;

    // Called only with the exclusive lock held; returns null when the datum, the zone or the
    // datum's ellipsoid is unknown.
    std::shared_ptr<const definition_t> make(coordSystemIdentifier_t const& id, std::string const& zoneName) {
        datumConfig_t const* datum = datums.find(id.datumId());
        zoneConfig_t const* zone = zones.find(zoneName);
        if (!datum || !zone) return nullptr;
        ellipsoidConfig_t const* ellipsoid = ellipsoids.find(datum->ellipsoidId);
        if (!ellipsoid) return nullptr;
        auto def = std::make_shared<definition_t>();
        def->index = nextIndex++;
        def->id = id;
        def->datum = *datum;
        def->zone = *zone;
        def->ellipsoid = *ellipsoid;
        // An all-zero datum gets no shift or standard pipeline; its conversions then use the
        // projection alone.
        def->identityShift = datum->isIdentity();
        def->projectionText = projectionText(*zone, *ellipsoid);
        if (!def->identityShift) {
            std::string steps = shiftSteps(*datum, *ellipsoid);
            def->shiftText = "+proj=pipeline " + steps;
            // Inverse projection to geographic on the datum, then the shift steps: grid
            // coordinates in, WGS84 longitude and latitude out.
            if (!def->projectionText.empty())
                def->standardText = "+proj=pipeline +step +inv " + def->projectionText + " " + steps;
        }
        geod_init(&def->geodesic, ellipsoid->a, ellipsoid->f);
        return def;
    }
};

// A function-local static, so it is built once on first use, and the language makes that
// initialisation thread-safe.
geodesyStore_t& geodesyStore_t::instance() {
    static geodesyStore_t store;
    return store;
}

// Seeds the tables before any caller can reach the store, so no lock is taken here.
geodesyStore_t::geodesyStore_t() : d(new private_t) {
    for (auto const& e : ellipsoidTable) d->ellipsoids.put(e.id, e);
    for (auto const& datum : datumTable) d->datums.put(datum.name, datum);
    d->zones.put(ZONE_LL, geographicZone());
    // Adds utm_1n to utm_60n, then utm_1s to utm_60s.
    for (int south = 0; south < 2; ++south)
        for (int n = 1; n <= 60; ++n) {
            zoneConfig_t z = utmZone(n, south != 0);
            d->zones.put(z.name, z);
        }
}

geodesyStore_t::~geodesyStore_t() { delete d; }

std::string geodesyStore_t::ellipsoidName(std::string const& id) const {
    std::shared_lock lock(d->mutex);
    auto const* e = d->ellipsoids.find(id);
    return e ? e->name : std::string();
}

bool geodesyStore_t::ellipsoid(std::string const& id, ellipsoidConfig_t& out) const {
    std::shared_lock lock(d->mutex);
    auto const* e = d->ellipsoids.find(id);
    if (e) out = *e;
    return e != nullptr;
}

bool geodesyStore_t::datum(std::string const& name, datumConfig_t& out) const {
    std::shared_lock lock(d->mutex);
    auto const* e = d->datums.find(name);
    if (e) out = *e;
    return e != nullptr;
}

bool geodesyStore_t::zone(std::string const& name, zoneConfig_t& out) const {
    std::shared_lock lock(d->mutex);
    auto const* e = d->zones.find(name);
    if (e) out = *e;
    return e != nullptr;
}

std::vector<std::string> geodesyStore_t::datumNames() const {
    std::shared_lock lock(d->mutex);
    std::vector<std::string> names;
    for (auto const& e : d->datums.items) names.push_back(e.name);
    return names;
}

std::vector<std::string> geodesyStore_t::zoneNames() const {
    std::shared_lock lock(d->mutex);
    std::vector<std::string> names;
    for (auto const& e : d->zones.items) names.push_back(e.name);
    return names;
}

// Refused when the name is empty or GROUP_LL, when its ellipsoid is unknown, or when a zone
// already has the name.
bool geodesyStore_t::addDatum(datumConfig_t const& datum) {
    std::unique_lock lock(d->mutex);
    // Datum and zone names stay apart, so getCoordSystem can take them in either order.
    if (datum.name.empty() || datum.name == GROUP_LL || !d->ellipsoids.find(datum.ellipsoidId) ||
        d->zones.find(datum.name))
        return false;
    d->datums.put(datum.name, datum);
    // Drops every cached system built on this datum, so the next lookup rebuilds it with the new
    // parameters.
    std::erase_if(d->systems, [&](auto const& s) { return s.first.first == datum.name; });
    return true;
}

bool geodesyStore_t::addZone(zoneConfig_t const& zone) {
    std::unique_lock lock(d->mutex);
    if (zone.name.empty() || zone.name == GROUP_LL || d->datums.find(zone.name)) return false;
    d->zones.put(zone.name, zone);
    // Drops every cached system that used this zone, so the next lookup picks up the new zone.
    std::erase_if(d->systems, [&](auto const& s) { return s.first.second == zone.name; });
    return true;
}

coordSystem_t geodesyStore_t::coordSystem(coordSystemIdentifier_t const& id) {
    // GROUP_LL is taken as another name for the geographic zone, so both names share one cached
    // system.
    std::string zoneName = id.zoneId() == GROUP_LL ? ZONE_LL : id.zoneId();
    auto key = std::make_pair(id.datumId(), zoneName);
    {
        std::shared_lock lock(d->mutex);
        auto it = d->systems.find(key);
        if (it != d->systems.end()) return coordSystem_t(it->second);
    }
    std::unique_lock lock(d->mutex);
    // Another thread may have built it between releasing the shared lock and taking this one, so
    // look again before building.
    auto it = d->systems.find(key);
    if (it != d->systems.end()) return coordSystem_t(it->second);
    auto def = d->make(id, zoneName);
    // Failures are not cached: an unknown pair is tried again on each call and returns an invalid
    // system each time.
    if (!def) return coordSystem_t();
    d->systems.emplace(key, def);
    return coordSystem_t(def);
}

coordSystem_t getCoordSystem(coordSystemIdentifier_t const& id) { return geodesyStore_t::instance().coordSystem(id); }

// Takes the datum and the zone in either order: when first is a known datum it is used as the
// datum, otherwise the two are swapped before the lookup.
coordSystem_t getCoordSystem(std::string const& first, std::string const& second, double number) {
    datumConfig_t unused;
    bool datumFirst = geodesyStore_t::instance().datum(first, unused);
    return getCoordSystem(datumFirst ? coordSystemIdentifier_t(first, second, number)
                                     : coordSystemIdentifier_t(second, first, number));
}

}  // namespace lxgeodesy
