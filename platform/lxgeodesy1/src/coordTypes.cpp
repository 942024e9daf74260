// Validity rules of the coordinate value types.

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordLLE.h>
#include <lxgeodesy1/coordUV.h>
#include <lxgeodesy1/coordXY.h>
#include <lxgeodesy1/geodesyConfig.h>

#include <cmath>
#include <numbers>

namespace lxgeodesy {
namespace {

bool validLonLat(double longitude, double latitude) {
    // NaN fails every comparison; the unset marker lies far outside the ranges.
    return std::abs(longitude) <= std::numbers::pi && std::abs(latitude) <= std::numbers::pi / 2;
}

bool validXY(double x, double y) {
    return x != unsetValue && y != unsetValue && std::isfinite(x) && std::isfinite(y);
}

}  // namespace

bool coordLL_t::isValid() const { return validLonLat(longitude, latitude); }
bool coordLLE_t::isValid() const { return validLonLat(longitude, latitude); }
bool coordXY_t::isValid() const { return validXY(x, y); }

bool coordUV_t::isValid() const {
    if (kind == geodetic) return validLonLat(u, v);
    return kind == projected && validXY(u, v);
}

bool datumConfig_t::isIdentity() const {
    return dx == 0 && dy == 0 && dz == 0 && rx == 0 && ry == 0 && rz == 0 && ds == 0;
}

}  // namespace lxgeodesy
