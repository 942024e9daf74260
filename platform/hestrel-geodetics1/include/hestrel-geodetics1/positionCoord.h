#pragma once
// A device position (vorn_common_qt::position_t, each component with its own
// valid flag) as a latitude/longitude and back.

#include <lxgeodesy1/coordLL.h>
#include <vorn-common-qt1/position.h>

namespace hestrel::geodetics {

// Each valid component is copied; an invalid one becomes unset.
lxgeodesy::coordLL_t coordFromPosition(vorn_common_qt::position_t const& position);
// Each set, finite component becomes valid; an unset or non-finite one stays invalid.
vorn_common_qt::position_t positionFromCoord(lxgeodesy::coordLL_t const& coord);

}  // namespace hestrel::geodetics
