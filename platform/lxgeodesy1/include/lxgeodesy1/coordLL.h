#pragma once
// Geographic position: longitude first, then latitude, both in radians.

#include <limits>

namespace lxgeodesy {

// The largest double marks a component that is not set.
inline constexpr double unsetValue = std::numeric_limits<double>::max();

struct coordLL_t {
    double longitude = unsetValue;   // radians, east positive, valid within [-pi, pi]
    double latitude = unsetValue;    // radians, north positive, valid within [-pi/2, pi/2]

    coordLL_t() = default;           // unset
    coordLL_t(double longitude_, double latitude_) : longitude(longitude_), latitude(latitude_) {}

    // True when neither component holds the unset marker.
    bool isSet() const { return longitude != unsetValue && latitude != unsetValue; }
    // True when both components are finite and inside their ranges (bounds included).
    bool isValid() const;

    bool operator==(coordLL_t const&) const = default;
};

}  // namespace lxgeodesy
