#pragma once
// Zone-related value types.

namespace lxgeodesy {

struct zone_t {
    // Zone factors at a point of a projected system.
    struct factors_t {
        // Point scale factor: projected distance per true distance on the ellipsoid.
        double scaleFactor = 1.0;
        // Grid convergence in radians: the angle from true north to grid north,
        // positive when grid north lies clockwise (east) of true north, so that
        // grid heading = true heading - convergence.
        double convergence = 0.0;
    };
};

}  // namespace lxgeodesy
