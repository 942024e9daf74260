#pragma once
// The geographic form of a coordinate system: the same datum without a
// projection. Used for datum shifts of latitude/longitude positions.

#include <lxgeodesy1/coordSystem.h>

namespace lxgeodesy {

class coordSystemLL_t : public coordSystem_t {
public:
    coordSystemLL_t() = default;   // invalid
    // The geographic system on the datum of the given one (invalid when that is invalid).
    explicit coordSystemLL_t(coordSystem_t const& system);
};

}  // namespace lxgeodesy
