#pragma once
// Angles in radians: one degree, and their wrapping.

#include <numbers>

namespace lxgeodesy {

inline constexpr double degree = std::numbers::pi / 180.0;

// An azimuth or heading into [0, 2*pi).
double normalizeAzimuth(double angle);
// A longitude into (-pi, pi].
double normalizeLongitude(double angle);

}  // namespace lxgeodesy
