#include <lxgeodesy1/angles.h>

#include <cmath>
#include <numbers>

namespace lxgeodesy {

constexpr double twoPi = 2 * std::numbers::pi;

double normalizeAzimuth(double angle) {
    angle = std::fmod(angle, twoPi);
    if (angle < 0) angle += twoPi;
    return angle >= twoPi ? 0.0 : angle;   // a tiny negative angle rounds up to 2*pi
}

double normalizeLongitude(double angle) {
    angle = std::remainder(angle, twoPi);
    return angle <= -std::numbers::pi ? angle + twoPi : angle;
}

}  // namespace lxgeodesy
