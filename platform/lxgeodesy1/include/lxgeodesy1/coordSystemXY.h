#pragma once
// The projected form of a coordinate system: valid only when the system has a
// projection. Used where x/y coordinates are drawn or measured.

#include <lxgeodesy1/coordSystem.h>

namespace lxgeodesy {

class coordSystemXY_t : public coordSystem_t {
public:
    coordSystemXY_t() = default;   // invalid
    // Takes the system when it is projected; a geographic one gives an invalid system.
    explicit coordSystemXY_t(coordSystem_t const& system);
};

}  // namespace lxgeodesy
