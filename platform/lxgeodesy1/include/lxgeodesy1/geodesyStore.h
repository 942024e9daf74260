#pragma once
// The store of known ellipsoids, datums and zones, and the cache of the
// coordinate systems made from them. Thread-safe.

#include <lxgeodesy1/coordSystemIdentifier.h>
#include <lxgeodesy1/geodesyConfig.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lxgeodesy {

class coordSystem_t;

class geodesyStore_t {
public:
    static geodesyStore_t& instance();

    // The operator's name of an ellipsoid ("Clarke 1866"), empty when unknown.
    std::string ellipsoidName(std::string const& id) const;

    bool ellipsoid(std::string const& id, ellipsoidConfig_t& out) const;
    bool datum(std::string const& name, datumConfig_t& out) const;
    bool zone(std::string const& name, zoneConfig_t& out) const;
    std::vector<std::string> datumNames() const;   // in the order they were added
    std::vector<std::string> zoneNames() const;

    // Adds a datum or zone, or replaces the one of that name. Systems made
    // before keep their old definition. False for an incomplete record or a
    // datum on an unknown ellipsoid.
    bool addDatum(datumConfig_t const& datum);
    bool addZone(zoneConfig_t const& zone);

    // The coordinate system of an identifier, made once and shared; invalid
    // when the datum or zone is unknown.
    coordSystem_t coordSystem(coordSystemIdentifier_t const& id);

    geodesyStore_t(geodesyStore_t const&) = delete;
    geodesyStore_t& operator=(geodesyStore_t const&) = delete;

private:
    geodesyStore_t();
    ~geodesyStore_t();
    struct private_t;
    private_t* d;
};

// Reads the file "definitions.txt" of a directory (a project's geodetic
// definitions) and adds its datums and zones to the store. Lines:
//   datum <name> <ellipsoid id> <dx> <dy> <dz> [<rx> <ry> <rz> <ds>]
//   zone <name> tm <lat0 deg> <lon0 deg> <scale> <false easting> <false northing>
// Blank lines and lines starting with '#' are ignored; a malformed line is
// skipped. Returns the number of definitions added, or -1 when there is no file.
int loadDefinitions(std::string const& directory);

// One line of a definitions file, read but not yet added.
struct definitionLine_t {
    enum kind_t { none, datum, zone };
    kind_t kind = none;
    datumConfig_t datumConfig;
    zoneConfig_t zoneConfig;
};
// Reads one line; false (kind none) for a blank, comment or malformed line.
bool parseDefinitionLine(std::string_view line, definitionLine_t& out);

}  // namespace lxgeodesy
