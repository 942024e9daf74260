#pragma once
// A position of either kind: projected (u = x, v = y, metres) or geodetic
// (u = longitude, v = latitude, radians).

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

namespace lxgeodesy {

struct coordUV_t {
    enum kind_t : int { projected = 0, geodetic = 1 };

    double u = unsetValue;
    double v = unsetValue;
    kind_t kind = projected;

    coordUV_t() = default;   // unset, projected kind
    coordUV_t(double u_, double v_, kind_t kind_) : u(u_), v(v_), kind(kind_) {}
    coordUV_t(coordXY_t const& xy) : u(xy.x), v(xy.y), kind(projected) {}
    coordUV_t(coordLL_t const& ll) : u(ll.longitude), v(ll.latitude), kind(geodetic) {}

    // Set and finite; a geodetic one also within the latitude and longitude ranges.
    bool isValid() const;

    coordXY_t xy() const { return {u, v}; }
    coordLL_t ll() const { return {u, v}; }

    bool operator==(coordUV_t const&) const = default;
};

}  // namespace lxgeodesy
