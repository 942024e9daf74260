/*
 * Holds the last readings of one position target in three pairs: range and bearing, vessel
 * offsets, and cardinal offsets. Each setter rejects any non-finite value or time, leaving the
 * stored pair untouched and emitting nothing. Otherwise it updates both values of its pair with
 * one time and emits that pair's signal.
 */
#include <vorn-common-qt1/remotePositionTarget.h>

#include <cmath>

namespace vorn_common_qt {

namespace {
bool allFinite(double a, double b, double t) { return std::isfinite(a) && std::isfinite(b) && std::isfinite(t); }
}

remotePositionTarget_t::remotePositionTarget_t(const QByteArray& id, QObject* parent) : QObject(parent), id_(id) {}

remotePositionTarget_t::~remotePositionTarget_t() = default;

bool remotePositionTarget_t::setRangeBearing(double range, double bearing, double time)
{
    if (!allFinite(range, bearing, time))
        return false;
    range_.set(range, time);
    bearing_.set(bearing, time);
    emit rangeBearingUpdated();
    return true;
}

bool remotePositionTarget_t::setVesselOffsets(double starboard, double forward, double time)
{
    if (!allFinite(starboard, forward, time))
        return false;
    starboard_.set(starboard, time);
    forward_.set(forward, time);
    emit vesselOffsetsUpdated();
    return true;
}

bool remotePositionTarget_t::setCardinalOffsets(double north, double east, double time)
{
    if (!allFinite(north, east, time))
        return false;
    north_.set(north, time);
    east_.set(east, time);
    emit cardinalOffsetsUpdated();
    return true;
}

}
