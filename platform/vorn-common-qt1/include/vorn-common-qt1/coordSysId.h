#pragma once
// coordSysId_t: names the projected coordinate system in which a sensor
// device reports the north and east offsets of its targets: a datum name and
// a zone name of the geodesy library (for example "WGS84", "utm_15n"). Both
// empty until the device's system is known.

#include <string>

namespace vorn_common_qt {

struct coordSysId_t {
    std::string datumId;
    std::string zoneId;

    coordSysId_t() = default;
    coordSysId_t(std::string datum, std::string zone) : datumId(std::move(datum)), zoneId(std::move(zone)) {}

    bool isValid() const { return !datumId.empty() && !zoneId.empty(); }
    bool operator==(const coordSysId_t&) const = default;
};

}
