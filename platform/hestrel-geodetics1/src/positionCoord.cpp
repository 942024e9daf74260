/*
 * Converts between the flagged position type and the library's latitude/longitude component by
 * component, so a half-valid position keeps its valid half.
 */
#include <hestrel-geodetics1/positionCoord.h>

#include <cmath>

namespace hestrel::geodetics {

namespace {
// A component counts as set only when it is neither the unset marker nor NaN or infinite.
bool isSet(double v) { return v != lxgeodesy::unsetValue && std::isfinite(v); }
}  // namespace

lxgeodesy::coordLL_t coordFromPosition(vorn_common_qt::position_t const& position) {
    lxgeodesy::coordLL_t ll;
    if (position.longitudeValid) ll.longitude = position.longitude;
    if (position.latitudeValid) ll.latitude = position.latitude;
    return ll;
}

vorn_common_qt::position_t positionFromCoord(lxgeodesy::coordLL_t const& coord) {
    vorn_common_qt::position_t p;
    if (isSet(coord.latitude)) p.setLatitude(coord.latitude);
    if (isSet(coord.longitude)) p.setLongitude(coord.longitude);
    return p;
}

}  // namespace hestrel::geodetics
