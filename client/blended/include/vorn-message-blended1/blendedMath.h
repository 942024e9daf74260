#pragma once
// Angle and weighting maths of the console blend, shared by the value,
// heading and position blenders and the position sources.
//
// Angles are radians. Directions (heading, course, bearing) run clockwise
// from north and are kept in [0, 2pi); differences of directions lie in
// (-pi, pi]. Plane angles (toPolar) run counter-clockwise from the X axis.
// Pure functions, safe on any thread.

#include <vector>

class QPointF;

namespace vorn_common_qt {

class coordConverter_t;

// A vector sum both of whose components are below this has no direction.
inline constexpr double polarTolerance = 2.220446049250313e-16;

// The angle in [0, 2pi).
double normalizeAngle(double a);
// a - b on the circle, in (-pi, pi]; a difference of exactly pi stays +pi.
double angleDifference(double a, double b);
// Clockwise-from-north direction to counter-clockwise-from-X plane angle;
// its own inverse.
double azimuthToMathAngle(double a);
// 0 for an empty list.
double arithmeticMean(const std::vector<double>& values);
// Direction of the sum of unit vectors, in [0, 2pi); 0 for an empty list.
double circularMean(const std::vector<double>& angles);
// Scales the weights to sum 1; weights summing to 0 stay as they are.
void normalizeWeights(std::vector<double>& weights);
// Direction of the weighted vector sum of the directions, in [0, 2pi); 0 for
// an empty list, pi/2 when the vectors cancel. Both lists have one entry per
// direction.
double weightedCircularMean(const std::vector<double>& angles, const std::vector<double>& weights);
// Range and plane angle (in [0, 2pi)) of (x, y). False, outputs untouched,
// when the tolerance is not positive or both |x| and |y| are below it.
bool toPolar(double x, double y, double& range, double& angle, double tolerance);

// A position (input datum) to the X/Y of the console's coordinate
// converter; false without a converter or when it cannot convert.
bool latLonToXY(double latitude, double longitude, const coordConverter_t* converter, QPointF& out);

}
