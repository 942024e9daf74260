#pragma once
// Conversions between a vessel datum's position and the position of one of its
// offsets, in the display datum (radians) and the display projection (metres).
//
// Only the x and y of the offset's adjusted arm count: offset = datum +
// (adjusted x, adjusted y) on the grid. A null offset makes each function a
// plain copy or a plain conversion. Each returns false and leaves its output
// as it was when a conversion fails or the offset has no valid adjusted arm
// (no heading); callers preset the output to unset.

#include <lxgeodesy1/coordLL.h>
#include <lxgeodesy1/coordXY.h>

namespace hestrel::overhead {

class offset_t;

bool sensorXY2DatumXY(const offset_t* offset, const lxgeodesy::coordXY_t& sensor, lxgeodesy::coordXY_t& datum);
bool datumXY2SensorXY(const offset_t* offset, const lxgeodesy::coordXY_t& datum, lxgeodesy::coordXY_t& sensor);
bool sensorLL2DatumXY(const offset_t* offset, const lxgeodesy::coordLL_t& sensor, lxgeodesy::coordXY_t& datum);
bool datumLL2SensorXY(const offset_t* offset, const lxgeodesy::coordLL_t& datum, lxgeodesy::coordXY_t& sensor);
bool sensorXY2DatumLL(const offset_t* offset, const lxgeodesy::coordXY_t& sensor, lxgeodesy::coordLL_t& datum);
bool datumXY2SensorLL(const offset_t* offset, const lxgeodesy::coordXY_t& datum, lxgeodesy::coordLL_t& sensor);
bool sensorLL2DatumLL(const offset_t* offset, const lxgeodesy::coordLL_t& sensor, lxgeodesy::coordLL_t& datum);
bool datumLL2SensorLL(const offset_t* offset, const lxgeodesy::coordLL_t& datum, lxgeodesy::coordLL_t& sensor);

}
