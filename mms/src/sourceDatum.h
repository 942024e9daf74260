#pragma once

// The one place that knows the geodesy library: position members, the unset
// value and the NAD27 -> WGS84 conversion of source positions.

#include "leaseText.h"

#include <lxgeodesy1/coordLL.h>

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lxmms {

inline double longitudeOf(const lxgeodesy::coordLL_t& p) { return p.longitude; }
inline double latitudeOf(const lxgeodesy::coordLL_t& p) { return p.latitude; }
inline lxgeodesy::coordLL_t makePosition(double lon, double lat) { return lxgeodesy::coordLL_t(lon, lat); }
inline lxgeodesy::coordLL_t unsetPosition() {
    constexpr double unset = std::numeric_limits<double>::max();
    return makePosition(unset, unset);
}

// Longitude in [-pi, pi] and latitude in [-pi/2, pi/2], radians, bounds included.
inline bool withinBounds(double lon, double lat) {
    constexpr double pi = 3.141592653589793, halfPi = 1.5707963267948966;
    return lat >= -halfPi && lat <= halfPi && lon >= -pi && lon <= pi;
}

enum class sourcePosition_t { converted, notNumber, rejected };

// Geodetic NAD27 positions of the source files, converted to WGS84.
class sourceDatum_t {
public:
    // zoneOrGroup: the geodesy library's geodetic group or zone name.
    explicit sourceDatum_t(const std::string& zoneOrGroup);
    ~sourceDatum_t();
    sourceDatum_t(const sourceDatum_t&) = delete;
    sourceDatum_t& operator=(const sourceDatum_t&) = delete;

    // Degrees as written in a source file. notNumber when either text is not a
    // real number, rejected when out of bounds or when the conversion fails.
    sourcePosition_t read(std::string_view lonText, std::string_view latText, lxgeodesy::coordLL_t& wgs84) const;

private:
    struct private_t;
    std::unique_ptr<private_t> d;
};


// Reads the vertex lines of one polygon or line up to "END" or the end of the
// file. split(text, parts) cuts a line into parts; a line of two parts is a
// vertex. Vertices out of bounds, not converted or not a number are dropped
// and the others kept; the numbers of the lines whose vertex is not a number
// are appended to brokenLines.
template <class Split>
void readSourceVertices(lineReader_t& lines, const sourceDatum_t& datum, Split split,
                        std::vector<lxgeodesy::coordLL_t>& vertices, std::vector<unsigned>& brokenLines);

// Reads count cache vertex lines (fewer at the end of the file); a line of
// other than two parts is dropped but counts, and so is a vertex that is not
// a number, whose line number is appended to brokenLines.
void readCacheVertices(lineReader_t& lines, unsigned count, std::vector<lxgeodesy::coordLL_t>& vertices,
                       std::vector<unsigned>& brokenLines);

// A cache position: the first two parts, longitude then latitude, radians as
// they stand. False when there are fewer parts or either is not a number.
bool readCachePosition(const std::vector<std::string_view>& parts, lxgeodesy::coordLL_t& position);

template <class Split>
void readSourceVertices(lineReader_t& lines, const sourceDatum_t& datum, Split split,
                        std::vector<lxgeodesy::coordLL_t>& vertices, std::vector<unsigned>& brokenLines) {
    std::vector<std::string_view> parts;
    while (!lines.atEnd()) {
        const textLine_t line = lines.next();
        if (line.text == "END")
            break;
        split(line.text, parts);
        lxgeodesy::coordLL_t vertex;
        const sourcePosition_t read = parts.size() == 2 ? datum.read(parts[0], parts[1], vertex)
                                                        : sourcePosition_t::rejected;
        if (read == sourcePosition_t::converted)
            vertices.push_back(vertex);
        else if (read == sourcePosition_t::notNumber)
            brokenLines.push_back(lines.lineNumber());
    }
}
}  // namespace lxmms
