#pragma once
// The immutable record behind a coordinate system (shared by its copies).

#include <lxgeodesy1/coordSystemIdentifier.h>
#include <lxgeodesy1/geodesyConfig.h>

#include <geodesic.h>

#include <cstddef>
#include <string>

namespace lxgeodesy {

struct definition_t {
    std::size_t index = 0;          // dense number, the slot of its operations in each thread's cache
    coordSystemIdentifier_t id;
    datumConfig_t datum;
    zoneConfig_t zone;
    ellipsoidConfig_t ellipsoid;
    bool identityShift = true;      // the datum is WGS84 for every practical purpose
    std::string projectionText;     // PROJ text of the projection (radians in); empty when geographic
    std::string shiftText;          // PROJ pipeline datum -> WGS84 (geographic, 3D); empty for identity
    std::string standardText;       // PROJ pipeline projected -> WGS84; empty when geographic or identity
    geod_geodesic geodesic{};       // the ellipsoid for inverse and direct problems
};

}  // namespace lxgeodesy
