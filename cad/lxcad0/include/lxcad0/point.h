#pragma once

namespace lxcad {

// A drawing coordinate in metres; plain value.
struct point_t {
    double x = 0;
    double y = 0;

    point_t() = default;
    point_t(double x_, double y_) : x(x_), y(y_) {}
    point_t scale(double f) const;
};

}
