/*
 * Basic 3-vector helpers: component-wise fuzzy equality, length, and rotations about the X axis
 * (pitch), Y axis (roll) and Z axis (heading), with angles in radians.
 */
#include <vorn-common-qt1/xyz.h>

#include <cmath>

namespace vorn_common_qt {

bool xyz_t::fuzzyEqual(const xyz_t& o, double epsilon) const
{
    return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon && std::fabs(z - o.z) <= epsilon;
}

double xyz_t::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

xyz_t rotateX(const xyz_t& v, double pitch)
{
    const double c = std::cos(pitch), s = std::sin(pitch);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

xyz_t rotateY(const xyz_t& v, double roll)
{
    const double c = std::cos(roll), s = std::sin(roll);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

xyz_t rotateZ(const xyz_t& v, double heading)
{
    const double c = std::cos(heading), s = std::sin(heading);
    return {v.x * c + v.y * s, -v.x * s + v.y * c, v.z};
}

xyz_t rotate(const xyz_t& v, double pitch, double roll, double heading, bool vesselToGrid)
{
    // Vessel to grid applies roll, then pitch, then heading. The reverse undoes them in the
    // opposite order with negated angles, so the two directions are exact inverses.
    if (vesselToGrid)
        return rotateZ(rotateX(rotateY(v, roll), pitch), heading);
    return rotateY(rotateX(rotateZ(v, -heading), -pitch), -roll);
}

}
