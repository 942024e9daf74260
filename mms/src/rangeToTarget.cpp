#include <lxmms0/rangeToTarget.h>

#include "recordStore.h"
#include "sourceDatum.h"

#include <cmath>

namespace lxmms {

namespace {
constexpr double earthRadius = 6371010.0;

bool inBounds(lxgeodesy::coordLL_t p) { return withinBounds(longitudeOf(p), latitudeOf(p)); }
}  // namespace

double rangeToTarget(lxgeodesy::coordLL_t a, lxgeodesy::coordLL_t b) {
    if (!inBounds(a) || !inBounds(b))
        return -1;
    const double latA = latitudeOf(a), lonA = longitudeOf(a);
    const double latB = latitudeOf(b), lonB = longitudeOf(b);
    if (lonA == lonB && latA == latB)
        return -1;
    const double sinLat = std::sin((latB - latA) / 2);
    const double sinLon = std::sin((lonB - lonA) / 2);
    const double h = sinLat * sinLat + std::cos(latA) * std::cos(latB) * sinLon * sinLon;
    return 2 * std::atan2(std::sqrt(h), std::sqrt(1 - h)) * earthRadius;
}

bool validQuery(double range, lxgeodesy::coordLL_t centre) {
    return range >= 0 && inBounds(centre);   // false for a NaN range
}

// The distance function marks equal positions with -1; a record lying exactly at
// the centre is still at distance 0 and so inside any valid range.
bool withinRange(lxgeodesy::coordLL_t position, lxgeodesy::coordLL_t centre, double range) {
    if (!inBounds(position))
        return false;
    // No great circle is shorter than the meridian arc between the two
    // latitudes; most records fail this before any trigonometry. The margin
    // keeps every record the full distance would accept.
    if (std::fabs(latitudeOf(position) - latitudeOf(centre)) * earthRadius > range * (1 + 1e-9) + 1e-3)
        return false;
    if (longitudeOf(position) == longitudeOf(centre) && latitudeOf(position) == latitudeOf(centre))
        return true;
    const double d = rangeToTarget(position, centre);
    return d >= 0 && d <= range;
}

}  // namespace lxmms
