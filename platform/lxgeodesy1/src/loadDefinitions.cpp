// Reading a project's own datum and zone definitions.

#include <lxgeodesy1/angles.h>
#include <lxgeodesy1/geodesyStore.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <string_view>
#include <vector>

namespace lxgeodesy {
namespace {

// Splits on spaces, tabs and carriage returns and drops empty pieces; the views point into line
// and live only as long as it does.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Numbers are read the same whatever the process locale.
bool toNumber(std::string_view text, double& v) {
    // Refuses trailing characters, so "1.5m" fails, and also the infinities and NaN that
    // from_chars would accept.
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    return r.ec == std::errc() && r.ptr == text.data() + text.size() && std::isfinite(v);
}

// All or nothing: one bad word after first fails the whole line.
bool numbers(std::vector<std::string_view> const& w, std::size_t first, std::vector<double>& out) {
    out.clear();
    for (std::size_t i = first; i < w.size(); ++i) {
        double v = 0;
        if (!toNumber(w[i], v)) return false;
        out.push_back(v);
    }
    return true;
}

bool datumLine(std::vector<std::string_view> const& w, datumConfig_t& d) {
    std::vector<double> p;
    // A datum line is the keyword, a name, an ellipsoid id and either 3 translations or 7
    // parameters with rotations and scale; 6 words give p three values.
    if (w.size() != 6 && w.size() != 10) return false;
    if (!numbers(w, 3, p)) return false;
    d.name = std::string(w[1]);
    d.ellipsoidId = std::string(w[2]);
    d.dx = p[0], d.dy = p[1], d.dz = p[2];
    if (p.size() == 7) d.rx = p[3], d.ry = p[4], d.rz = p[5], d.ds = p[6];
    return true;
}

bool zoneLine(std::vector<std::string_view> const& w, zoneConfig_t& z) {
    std::vector<double> p;
    // Only transverse Mercator lines: the keyword, a name, "tm", then latitude of origin and
    // central meridian in degrees, scale, false easting and false northing.
    if (w.size() != 8 || w[2] != "tm" || !numbers(w, 3, p)) return false;
    // A latitude of origin at or beyond a pole, a meridian beyond 180 degrees or a scale that is
    // not positive is refused.
    if (std::abs(p[0]) >= 90 || std::abs(p[1]) > 180 || p[2] <= 0) return false;
    z.name = std::string(w[1]);
    z.description = z.name;
    z.kind = zoneConfig_t::transverseMercator;
    z.latitudeOfOrigin = p[0] * degree;
    z.centralMeridian = p[1] * degree;
    z.scale = p[2];
    z.falseEasting = p[3];
    z.falseNorthing = p[4];
    // The same reach as a UTM zone: 15 degrees either side of the central meridian.
    z.west = z.centralMeridian - 15 * degree;
    z.east = z.centralMeridian + 15 * degree;
    z.south = -80 * degree;
    z.north = 84 * degree;
    return true;
}

}  // namespace

bool parseDefinitionLine(std::string_view line, definitionLine_t& out) {
    out = definitionLine_t();
    auto w = words(line);
    // A line whose first word starts with # is a comment; front() is never called on an empty
    // view, since words yields no empty pieces.
    if (w.empty() || w[0].front() == '#') return false;
    if (w[0] == "datum" && datumLine(w, out.datumConfig)) out.kind = definitionLine_t::datum;
    else if (w[0] == "zone" && zoneLine(w, out.zoneConfig)) out.kind = definitionLine_t::zone;
    // An unknown keyword or a malformed line leaves kind at none, so the line is rejected.
    return out.kind != definitionLine_t::none;
}

int loadDefinitions(std::string const& directory) {
    // Binary mode keeps each carriage return, which words then treats as blank.
    std::ifstream in(directory + "/definitions.txt", std::ios::binary);
    // -1 tells a missing file apart from a file that added nothing, which returns 0.
    if (!in) return -1;
    int added = 0;
    std::string line;
    while (std::getline(in, line)) {
        definitionLine_t def;
        if (!parseDefinitionLine(line, def)) continue;
        auto& store = geodesyStore_t::instance();
        // Lines the store refuses, such as a name clash or an unknown ellipsoid, are skipped
        // without notice; a later line with the same name replaces an earlier one.
        bool ok = def.kind == definitionLine_t::datum ? store.addDatum(def.datumConfig) : store.addZone(def.zoneConfig);
        if (ok) ++added;
    }
    return added;
}

}  // namespace lxgeodesy
