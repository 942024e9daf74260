/*
 * Keeps a system only when projected; otherwise stays default-constructed.
 */
#include <lxgeodesy1/coordSystemXY.h>

namespace lxgeodesy {

coordSystemXY_t::coordSystemXY_t(coordSystem_t const& system) {
    if (system.isProjected()) coordSystem_t::operator=(system);
}

}  // namespace lxgeodesy
