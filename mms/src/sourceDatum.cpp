/*
 * Converts source-file positions, written as NAD27 degrees, to WGS84 through a coordinate system
 * kept behind the private pointer. Cache positions are read as radians with no conversion. Cache
 * vertices are read a fixed count of lines at a time.
 */
#include "sourceDatum.h"

#include "leaseText.h"

#include <lxgeodesy1/coordSystemLL.h>

namespace lxmms {

struct sourceDatum_t::private_t {
    lxgeodesy::coordSystemLL_t system;
};

sourceDatum_t::sourceDatum_t(const std::string& zoneOrGroup)
    : d(new private_t{lxgeodesy::coordSystemLL_t(lxgeodesy::getCoordSystem(
          lxgeodesy::coordSystemIdentifier_t(lxgeodesy::DATUM_NAD27, zoneOrGroup, -1.0)))}) {}

// Defaulted here, where private_t is complete, so the unique_ptr can delete it.
sourceDatum_t::~sourceDatum_t() = default;

sourcePosition_t sourceDatum_t::read(std::string_view lonText, std::string_view latText,
                                     lxgeodesy::coordLL_t& wgs84) const {
    double lonDeg = 0, latDeg = 0;
    if (!parseReal(lonText, lonDeg) || !parseReal(latText, latDeg))
        return sourcePosition_t::notNumber;
    constexpr double pi = 3.141592653589793;
    // Example: 90 degrees gives pi/2, the largest latitude withinBounds accepts, while 90.5 is
    // rejected before any conversion.
    const double lon = lonDeg * pi / 180, lat = latDeg * pi / 180;
    if (!withinBounds(lon, lat))
        return sourcePosition_t::rejected;
    lxgeodesy::coordLLE_t out;
    // Height 0 goes in, and only longitude and latitude of the result are kept.
    if (!d->system.toWGS84(lxgeodesy::coordLLE_t(lon, lat, 0.0), out))
        return sourcePosition_t::rejected;
    wgs84 = makePosition(out.longitude, out.latitude);
    return sourcePosition_t::converted;
}

}  // namespace lxmms

namespace lxmms {
bool readCachePosition(const std::vector<std::string_view>& parts, lxgeodesy::coordLL_t& position) {
    double lon = 0, lat = 0;
    if (parts.size() < 2 || !parseReal(parts[0], lon) || !parseReal(parts[1], lat))
        return false;
    position = makePosition(lon, lat);
    return true;
}
}  // namespace lxmms

namespace lxmms {
void readCacheVertices(lineReader_t& lines, unsigned count, std::vector<lxgeodesy::coordLL_t>& vertices,
                       std::vector<unsigned>& brokenLines) {
    std::vector<std::string_view> parts;
    for (unsigned i = 0; i < count && !lines.atEnd(); ++i) {
        splitAt(lines.next().text, ',', false, parts);
        lxgeodesy::coordLL_t vertex;
        // A line of other than two parts is dropped without a report, yet still uses up one of
        // count.
        if (parts.size() != 2)
            continue;
        if (readCachePosition(parts, vertex))
            vertices.push_back(vertex);
        else
            brokenLines.push_back(lines.lineNumber());
    }
}
}  // namespace lxmms
