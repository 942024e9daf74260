#pragma once
// A direction (heading, course, bearing: radians clockwise from north, kept
// in [0, 2pi)) narrowed to the single precision in which data items and device
// messages carry it. Rounding to float carries a value within about 2.4e-7 of
// 2pi up to float(2pi) = 6.2831855, which lies above 2pi and fails every
// "h <= 2pi" check downstream; that value is north, so it becomes 0. One
// definition for the console and the engine.

#include <numbers>

namespace vorn::codec {

inline float narrowDirection(double radians)
{
    const float f = static_cast<float>(radians);
    return static_cast<double>(f) >= 2.0 * std::numbers::pi ? 0.0f : f;
}

}
