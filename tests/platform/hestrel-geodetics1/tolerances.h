#pragma once
// Tolerances of the suite's positions.

inline constexpr double mm = 1e-3;
inline constexpr double mmRad = 1.6e-10;   // about one millimetre on the ground
