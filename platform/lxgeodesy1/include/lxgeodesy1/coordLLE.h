#pragma once
// Geographic position with ellipsoidal height: longitude, latitude (radians), height (metres).

#include <lxgeodesy1/coordLL.h>

namespace lxgeodesy {

struct coordLLE_t {
    double longitude = unsetValue;   // radians
    double latitude = unsetValue;    // radians
    double height = unsetValue;      // metres above the datum's ellipsoid; unset counts as 0 in datum shifts

    coordLLE_t() = default;          // unset
    coordLLE_t(double longitude_, double latitude_, double height_)
        : longitude(longitude_), latitude(latitude_), height(height_) {}
    explicit coordLLE_t(coordLL_t const& ll, double height_ = 0.0)
        : longitude(ll.longitude), latitude(ll.latitude), height(height_) {}

    coordLL_t ll() const { return {longitude, latitude}; }
    // Valid when the longitude and latitude are (the height may be unset).
    bool isValid() const;

    bool operator==(coordLLE_t const&) const = default;
};

}  // namespace lxgeodesy
