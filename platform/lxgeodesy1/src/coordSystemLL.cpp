/*
 * Gives the geographic system that shares a given system's datum.
 */
#include <lxgeodesy1/coordSystemLL.h>

#include <lxgeodesy1/geodesyStore.h>

namespace lxgeodesy {

coordSystemLL_t::coordSystemLL_t(coordSystem_t const& system) {
    if (!system.isValid()) return;
    if (!system.isProjected()) {
        coordSystem_t::operator=(system);
        return;
    }
    // A projected system maps to its datum's ZONE_LL system; an unknown datum yields an invalid
    // system.
    coordSystem_t::operator=(getCoordSystem(coordSystemIdentifier_t(system.datum().name, ZONE_LL)));
}

}  // namespace lxgeodesy
