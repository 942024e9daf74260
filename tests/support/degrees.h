#pragma once
// One degree in radians, for the angles the tests write in degrees.

#include <numbers>

inline constexpr double deg = std::numbers::pi / 180.0;
