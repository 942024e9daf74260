#pragma once
// Projected position in metres: x easting, y northing.

#include <lxgeodesy1/coordLL.h>

namespace lxgeodesy {

struct coordXY_t {
    double x = unsetValue;   // easting, metres
    double y = unsetValue;   // northing, metres

    coordXY_t() = default;   // unset
    coordXY_t(double x_, double y_) : x(x_), y(y_) {}

    bool isSet() const { return x != unsetValue && y != unsetValue; }
    // True when both components are set and finite.
    bool isValid() const;

    bool operator==(coordXY_t const&) const = default;
};

}  // namespace lxgeodesy
