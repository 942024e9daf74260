#pragma once

// WGS84 positions near the centre (500000, 10000) of UTM zone 31N, given by
// their projected offsets in metres. Longitudes and latitudes from
//   echo "<500000+dx> <10000+dy>" | cs2cs -f %.12f EPSG:32631 EPSG:4326

#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeodesy1/geodesyConfig.h>

#include <cmath>
#include <stdexcept>

namespace geoviewTest {

inline constexpr double utmCentreX = 500000.0;
inline constexpr double utmCentreY = 10000.0;

struct utmPoint_t { int dx, dy; double latDeg, lonDeg; };

inline const utmPoint_t utmPoints[] = {
    {-60, 0, 0.090473136201, 2.999460794480},   {60, 0, 0.090473136201, 3.000539205520},
    {60, 60, 0.091015975009, 3.000539205528},   {-84, 0, 0.090473136197, 2.999245112272},
    {84, 0, 0.090473136197, 3.000754887728},    {-55, 0, 0.090473136201, 2.999505728273},
    {56, 0, 0.090473136201, 3.000503258485},    {-30, -40, 0.090111243665, 2.999730397243},
    {30, 40, 0.090835028742, 3.000269602763},   {0, 0, 0.090473136205, 3.000000000000},
    {6, 0, 0.090473136205, 3.000053920552},     {0, 60, 0.091015975013, 3.000000000000},
    {0, -60, 0.089930297396, 3.000000000000},   {-100, 0, 0.090473136194, 2.999101324133},
    {100, 0, 0.090473136194, 3.000898675867},
};

// The WGS84 position of a projected offset from the table.
inline lxgeodesy::coordLL_t utm(int dx, int dy) {
    for (const utmPoint_t& p : utmPoints)
        if (p.dx == dx && p.dy == dy)
            return lxgeodesy::coordLL_t(p.lonDeg * M_PI / 180.0, p.latDeg * M_PI / 180.0);
    throw std::invalid_argument("no such point in the table");
}

inline lxgeodesy::coordSystemXY_t utm31() {
    return lxgeodesy::coordSystemXY_t(lxgeodesy::getCoordSystem(lxgeodesy::DATUM_WGS84, "utm_31n"));
}

}
