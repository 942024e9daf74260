/*
 * Angle and averaging helpers for the blended solution, all in radians. normalizeAngle keeps
 * angles in [0, 2pi) and angleDifference gives results in (-pi, pi]. The weighted mean turns
 * azimuths into math angles, sums them as weighted vectors and reads the direction back through
 * toPolar.
 */
#include <vorn-message-blended1/blendedMath.h>

#include <vorn-common-qt1/coordConverter.h>

#include <QPointF>

#include <cmath>
#include <numbers>

namespace vorn_common_qt {
namespace {
constexpr double twoPi = 2.0 * std::numbers::pi;
// Unit vectors are scaled up before summing, as the sums have always been.
constexpr double vectorScale = 1000.0;
}

double normalizeAngle(double a)
{
    // fmod keeps the sign of a, so -0.5 stays -0.5 here and then becomes 2pi - 0.5.
    double r = std::fmod(a, twoPi);
    if (r < 0)
        r += twoPi;
    if (r >= twoPi)   // a tiny negative angle rounds up to 2pi
        r -= twoPi;
    return r;
}

double angleDifference(double a, double b)
{
    double d = std::fmod(normalizeAngle(a) - normalizeAngle(b), twoPi);
    if (d < 0)
        d += twoPi;
    // This picks the short way round: angleDifference(0.1, 6.2) is about 0.18, not about -6.1.
    if (d > std::numbers::pi)
        d -= twoPi;
    return d;
}

double azimuthToMathAngle(double a)
{
    // The mapping is its own inverse: azimuth 0 gives pi/2, and pi/2 gives 0.
    return normalizeAngle(std::numbers::pi / 2 - normalizeAngle(a));
}

double arithmeticMean(const std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return sum / double(values.size());
}

double circularMean(const std::vector<double>& angles)
{
    if (angles.empty())
        return 0.0;
    double s = 0.0, c = 0.0;
    for (double a : angles) {
        s += std::sin(a);
        c += std::cos(a);
    }
    return normalizeAngle(std::atan2(s, c));
}

void normalizeWeights(std::vector<double>& weights)
{
    double sum = 0.0;
    for (double w : weights)
        sum += w;
    // A zero sum leaves the weights as they are; otherwise {1, 3} becomes {0.25, 0.75}.
    if (sum == 0.0)
        return;
    const double scale = 1.0 / sum;
    for (double& w : weights)
        w *= scale;
}

double weightedCircularMean(const std::vector<double>& angles, const std::vector<double>& weights)
{
    if (angles.empty())
        return 0.0;
    double x = 0.0, y = 0.0;
    // Angles or weights past the end of the shorter vector are ignored.
    for (size_t i = 0; i < angles.size() && i < weights.size(); ++i) {
        const double b = azimuthToMathAngle(angles[i]);
        x += weights[i] * (vectorScale * std::cos(b));
        y += weights[i] * (vectorScale * std::sin(b));
    }
    double range = 0.0, theta = 0.0;
    // If both sums are below polarTolerance, toPolar fails and theta stays 0, so the result is
    // pi/2.
    toPolar(x, y, range, theta, polarTolerance);
    return azimuthToMathAngle(theta);
}

bool toPolar(double x, double y, double& range, double& angle, double tolerance)
{
    // A tolerance that is zero, negative or NaN also fails, and on failure range and angle are
    // left untouched.
    if (!(tolerance > 0.0) || (std::fabs(x) < tolerance && std::fabs(y) < tolerance))
        return false;
    range = std::sqrt(x * x + y * y);
    angle = normalizeAngle(std::atan2(y, x));
    return true;
}

bool latLonToXY(double latitude, double longitude, const coordConverter_t* converter, QPointF& out)
{
    double x = 0.0, y = 0.0;
    if (!converter || !converter->xyPosition(position_t(latitude, longitude), x, y))
        return false;
    out = QPointF(x, y);
    return true;
}

}
