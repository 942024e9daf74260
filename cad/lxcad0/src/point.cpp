/*
 * Scales both coordinates by one factor: (2, 3) scaled by 0.5 gives (1, 1.5).
 */
#include <lxcad0/point.h>

namespace lxcad {

point_t point_t::scale(double f) const { return point_t(x * f, y * f); }

}
