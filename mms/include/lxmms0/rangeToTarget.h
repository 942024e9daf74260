#pragma once

#include <lxgeodesy1/coordLL.h>

namespace lxmms {

// Great-circle (haversine) distance in metres on a sphere of radius 6371010 m.
// Gives -1 when either position lies outside latitude [-pi/2, pi/2] or longitude
// [-pi, pi] (unset and NaN positions included) and when the two are equal.
double rangeToTarget(lxgeodesy::coordLL_t a, lxgeodesy::coordLL_t b);

}  // namespace lxmms
