#pragma once
// A coordinate system: a datum and a zone. A copyable value; copies share one
// immutable definition. Every conversion is thread-safe (each thread keeps its
// own PROJ context and operations, made once on first use and reused).
//
// Every conversion returns false and leaves its output unset when it cannot be
// done: invalid system, unset, non-finite or out-of-range input, a position
// outside the zone's area, or a PROJ failure. It never yields NaN.
//
// "Standard" geographic coordinates are WGS84 longitude/latitude in radians.

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordLLE.h>
#include <lxgeodesy1/coordSystemIdentifier.h>
#include <lxgeodesy1/coordXY.h>
#include <lxgeodesy1/geodesyConfig.h>
#include <lxgeodesy1/zone.h>

#include <memory>
#include <string>

namespace lxgeodesy {

struct definition_t;

class coordSystem_t {
public:
    coordSystem_t();   // invalid
    explicit coordSystem_t(std::shared_ptr<const definition_t> definition);

    bool isValid() const;
    // True for a system with a projection (x, y); false for a geographic one.
    bool isProjected() const;
    coordSystemIdentifier_t id() const;
    // "<datum> / <zone description>", e.g. "WGS84 / UTM zone 15N"; empty when invalid.
    std::string name() const;
    datumConfig_t const& datum() const;
    zoneConfig_t const& zone() const;
    ellipsoidConfig_t const& ellipsoid() const;

    // Projection within the system's own datum.
    bool toLL(coordXY_t const& xy, coordLL_t& ll) const;
    bool fromLL(coordLL_t const& ll, coordXY_t& xy) const;
    // Between projected coordinates and WGS84 geographic ones.
    bool toStandard(coordXY_t const& xy, coordLL_t& standard) const;
    bool fromStandard(coordLL_t const& standard, coordXY_t& xy) const;
    // Point scale factor and grid convergence at a geographic position of the
    // system's datum; false for a geographic system.
    bool factors(coordLL_t const& ll, zone_t::factors_t& out) const;
    // Datum shift of a geographic position (with height) to and from WGS84.
    bool toWGS84(coordLLE_t const& in, coordLLE_t& out) const;
    bool fromWGS84(coordLLE_t const& in, coordLLE_t& out) const;
    // Geodesic on the datum's ellipsoid: distance (metres) and azimuth
    // (radians clockwise from true north, in [0, 2*pi)) from one position to another ...
    bool inverse(coordLL_t const& from, coordLL_t const& to, double& distance, double& azimuth) const;
    // ... and the position at a distance and azimuth (longitude in (-pi, pi]).
    bool direct(coordLL_t const& from, double distance, double azimuth, coordLL_t& to) const;

    // Same definition (same datum and zone records).
    bool operator==(coordSystem_t const& other) const { return def_ == other.def_; }

protected:
    std::shared_ptr<const definition_t> def_;

private:
    bool shift(coordLLE_t const& in, coordLLE_t& out, bool toWgs84) const;
};

// The coordinate system of an identifier; invalid when the datum or the zone is unknown.
coordSystem_t getCoordSystem(coordSystemIdentifier_t const& id);
// The coordinate system of a datum and a zone (or group) name. Datum names and
// zone names never overlap, so the two may come in either order (callers pass
// "utm_15n", DATUM_WGS84 as well as DATUM_WGS84, "utm_15n").
coordSystem_t getCoordSystem(std::string const& first, std::string const& second, double number = -1.0);

}  // namespace lxgeodesy
