#pragma once
// xyz_t and the rotations between vessel axes and grid axes.
//
// Vessel axes: x to starboard, y to the bow, z up (metres).
// Grid axes:   x east (grid), y north (grid), z up.
// Angles in radians:
//   rotateZ(v, h)     turns v clockwise seen from above by h: at h = pi/2 the
//                     bow axis (0, 1, 0) becomes (1, 0, 0), east.
//   rotateX(v, pitch) turns about the starboard axis; a positive pitch raises
//                     the bow: (0, 1, 0) becomes (0, cos p, sin p).
//   rotateY(v, roll)  turns about the bow axis; a positive roll lowers the
//                     starboard side: (1, 0, 0) becomes (cos r, 0, -sin r).
//   rotate(v, pitch, roll, heading, true)  vessel axes to grid axes:
//                     rotateZ(rotateX(rotateY(v, roll), pitch), heading)
//   rotate(v, pitch, roll, heading, false) its exact inverse, grid axes to vessel axes:
//                     rotateY(rotateX(rotateZ(v, -heading), -pitch), -roll)

namespace vorn_common_qt {

struct xyz_t {
    double x = 0;
    double y = 0;
    double z = 0;

    xyz_t() = default;
    xyz_t(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    // Every component within epsilon of the other's.
    bool fuzzyEqual(const xyz_t& other, double epsilon = 1e-9) const;
    double length() const;

    xyz_t operator+(const xyz_t& o) const { return {x + o.x, y + o.y, z + o.z}; }
    xyz_t operator-(const xyz_t& o) const { return {x - o.x, y - o.y, z - o.z}; }
    xyz_t operator*(double s) const { return {x * s, y * s, z * s}; }
    bool operator==(const xyz_t& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const xyz_t& o) const { return !(*this == o); }
};

xyz_t rotateX(const xyz_t& v, double pitch);
xyz_t rotateY(const xyz_t& v, double roll);
xyz_t rotateZ(const xyz_t& v, double heading);
xyz_t rotate(const xyz_t& v, double pitch, double roll, double heading, bool vesselToGrid);

}
