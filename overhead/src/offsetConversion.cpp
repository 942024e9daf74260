/*
 * Converts positions between the datum reference point and an offset's sensor point, in lat/long
 * or projected grid form, using the display coordinate system. Each public function projects to
 * grid where needed, then adds (datum to sensor) or subtracts (sensor to datum) the offset's
 * adjusted x and y, and converts back where needed. A null offset passes the input through
 * unchanged. An offset whose adjusted arm is invalid makes every conversion fail. An output is
 * written only when its whole chain succeeds, or in pass-through.
 */
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetConversion.h>

#include <hestrel-geodetics1/geodeticSettings.h>

namespace hestrel::overhead {

namespace {

const hestrel::geodetics::geodeticSettings_t& geodetics() {
    return hestrel::geodetics::geodeticSettings_t::instance();
}

// The grid shift from datum to offset (sign +1) or back (sign -1).
bool shift(const offset_t* offset, double sign, const lxgeodesy::coordXY_t& from, lxgeodesy::coordXY_t& to) {
    if (!offset) {
        to = from;
        return true;
    }
    if (!offset->adjustedOffsetsValid())
        return false;
    // Only x and y are shifted; z is ignored. Datum (1000, 2000) with adjusted arm (5, -3) gives
    // sensor (1005, 1997), and sign -1 reverses this.
    to = lxgeodesy::coordXY_t(from.x + sign * offset->adjustedOffsets().x, from.y + sign * offset->adjustedOffsets().y);
    return true;
}

// Writes xy only on success, leaving the caller's value untouched on failure.
bool toXY(const lxgeodesy::coordLL_t& ll, lxgeodesy::coordXY_t& xy) {
    lxgeodesy::coordXY_t out;
    if (!geodetics().displayLL2XY(ll, out))
        return false;
    xy = out;
    return true;
}

bool toLL(const lxgeodesy::coordXY_t& xy, lxgeodesy::coordLL_t& ll) {
    lxgeodesy::coordLL_t out;
    if (!geodetics().displayXY2LL(xy, out))
        return false;
    ll = out;
    return true;
}

bool shiftLL(const offset_t* offset, double sign, const lxgeodesy::coordLL_t& from, lxgeodesy::coordLL_t& to) {
    if (!offset) {
        to = from;
        return true;
    }
    lxgeodesy::coordXY_t xy;
    // Shifting xy in place works because the new coordinate is built from the input before it is
    // assigned.
    return toXY(from, xy) && shift(offset, sign, xy, xy) && toLL(xy, to);
}

}

bool sensorXY2DatumXY(const offset_t* o, const lxgeodesy::coordXY_t& sensor, lxgeodesy::coordXY_t& datum) {
    return shift(o, -1, sensor, datum);
}

bool datumXY2SensorXY(const offset_t* o, const lxgeodesy::coordXY_t& datum, lxgeodesy::coordXY_t& sensor) {
    return shift(o, +1, datum, sensor);
}

bool sensorLL2DatumXY(const offset_t* o, const lxgeodesy::coordLL_t& sensor, lxgeodesy::coordXY_t& datum) {
    lxgeodesy::coordXY_t xy;
    return toXY(sensor, xy) && shift(o, -1, xy, datum);
}

bool datumLL2SensorXY(const offset_t* o, const lxgeodesy::coordLL_t& datum, lxgeodesy::coordXY_t& sensor) {
    lxgeodesy::coordXY_t xy;
    return toXY(datum, xy) && shift(o, +1, xy, sensor);
}

bool sensorXY2DatumLL(const offset_t* o, const lxgeodesy::coordXY_t& sensor, lxgeodesy::coordLL_t& datum) {
    lxgeodesy::coordXY_t xy;
    return shift(o, -1, sensor, xy) && toLL(xy, datum);
}

bool datumXY2SensorLL(const offset_t* o, const lxgeodesy::coordXY_t& datum, lxgeodesy::coordLL_t& sensor) {
    lxgeodesy::coordXY_t xy;
    return shift(o, +1, datum, xy) && toLL(xy, sensor);
}

bool sensorLL2DatumLL(const offset_t* o, const lxgeodesy::coordLL_t& sensor, lxgeodesy::coordLL_t& datum) {
    return shiftLL(o, -1, sensor, datum);
}

bool datumLL2SensorLL(const offset_t* o, const lxgeodesy::coordLL_t& datum, lxgeodesy::coordLL_t& sensor) {
    return shiftLL(o, +1, datum, sensor);
}

}
