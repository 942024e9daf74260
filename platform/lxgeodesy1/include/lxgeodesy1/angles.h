#pragma once
// Wrapping of angles in radians.

namespace lxgeodesy {

// An azimuth or heading into [0, 2*pi).
double normalizeAzimuth(double angle);
// A longitude into (-pi, pi].
double normalizeLongitude(double angle);

}  // namespace lxgeodesy
