/*
 * Stores a polyline shape as its vertex list and two independent flags, closed and filled.
 * points() returns the vector itself, so callers add or change vertices in place; the record
 * extends the shape's record and is shared with it.
 */
#include "shape_p.h"

#include <lxcad0/polyline.h>

namespace lxcad {

struct polyline_t::private_t : shape_t::private_t {
    std::vector<point_t> points;
    bool closed = false;
    bool filled = false;
};

polyline_t::polyline_t() : polyline_t(new private_t) {}
polyline_t::polyline_t(private_t* record) : shape_t(shapePolyline, record), d(record) {}
polyline_t::~polyline_t() = default;
std::vector<point_t>& polyline_t::points() { return d->points; }
const std::vector<point_t>& polyline_t::points() const { return d->points; }
void polyline_t::setClosed(bool closed) { d->closed = closed; }
bool polyline_t::isClosed() const { return d->closed; }
void polyline_t::setFilled(bool filled) { d->filled = filled; }
bool polyline_t::isFilled() const { return d->filled; }

}
