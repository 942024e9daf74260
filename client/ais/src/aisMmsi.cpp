/*
 * Keeps one AIS target's latest data items and signals their changes. Every setter stamps the
 * target's last-update time and the item's time, then emits the field's signal only when the item
 * was invalid or its value differed. private_t::set carries that rule for every field except
 * position, which compares through samePosition. The four dimension setters share one signal.
 */
#include <vorn-message-ais1/aisMmsi.h>

namespace vorn_common_qt {

struct aisMmsi_t::private_t {
    unsigned mmsi = 0;
    double lastUpdate = 0;
    // What a position report sets first, together: a report reaches
    // thousands of targets in turn, each mostly out of the cache.
    dataItem_t<position_t> position;
    dataItem_t<float> speed, course, heading;
    dataItem_t<bool> raim;
    dataItem_t<navigationStatus_t> status;
    dataItem_t<std::string> callSign, vesselName;
    dataItem_t<lxais::shipType_t> shipType;
    dataItem_t<unsigned> bow, stern, port, stbd;

    // Stores the value at time t; true when the signal is due.
    template <class T>
    bool set(dataItem_t<T>& item, const T& value, double t)
    {
        // The target's time moves on with each report, even one that repeats the stored value.
        lastUpdate = t;
        // Decided before item.set stores the new value; a first report always signals, even when
        // it carries the default value.
        const bool changed = !item.valid || !(item.value == value);
        item.set(value, t);
        return changed;
    }
};

namespace {
// An invalid coordinate's number means nothing: only the flags and the valid
// coordinates decide.
bool samePosition(const position_t& a, const position_t& b)
{
    // For example, two positions with latitude 0.5 valid and longitude invalid compare the same
    // even when one holds 1.0 there and the other 2.0.
    return a.latitudeValid == b.latitudeValid && a.longitudeValid == b.longitudeValid
        && (!a.latitudeValid || a.latitude == b.latitude) && (!a.longitudeValid || a.longitude == b.longitude);
}
}

aisMmsi_t::aisMmsi_t(unsigned mmsi, QObject* parent) : QObject(parent), d(new private_t)
{
    d->mmsi = mmsi;
}

// The record is owned by the target and freed with it.
aisMmsi_t::~aisMmsi_t() { delete d; }

unsigned aisMmsi_t::mmsi() const { return d->mmsi; }
double aisMmsi_t::lastUpdateTime() const { return d->lastUpdate; }

// The accessors hand out the items themselves, with valid flag, time and value; the references die
// with the target.
const dataItem_t<position_t>& aisMmsi_t::position() const { return d->position; }
const dataItem_t<float>& aisMmsi_t::speedOverGround() const { return d->speed; }
const dataItem_t<float>& aisMmsi_t::courseOverGround() const { return d->course; }
const dataItem_t<float>& aisMmsi_t::heading() const { return d->heading; }
const dataItem_t<bool>& aisMmsi_t::hasRaim() const { return d->raim; }
const dataItem_t<std::string>& aisMmsi_t::callSign() const { return d->callSign; }
const dataItem_t<std::string>& aisMmsi_t::vesselName() const { return d->vesselName; }
const dataItem_t<lxais::shipType_t>& aisMmsi_t::shipType() const { return d->shipType; }
const dataItem_t<aisMmsi_t::navigationStatus_t>& aisMmsi_t::navigationStatus() const { return d->status; }
const dataItem_t<unsigned>& aisMmsi_t::dimensionToBow() const { return d->bow; }
const dataItem_t<unsigned>& aisMmsi_t::dimensionToStern() const { return d->stern; }
const dataItem_t<unsigned>& aisMmsi_t::dimensionToPort() const { return d->port; }
const dataItem_t<unsigned>& aisMmsi_t::dimensionToStbd() const { return d->stbd; }

void aisMmsi_t::setPosition(const position_t& value, double time)
{
    // Same rule as private_t::set, but through samePosition, so a difference only in an invalid
    // coordinate emits nothing.
    d->lastUpdate = time;
    const bool changed = !d->position.valid || !samePosition(d->position.value, value);
    d->position.set(value, time);
    if (changed)
        emit positionChanged();
}

void aisMmsi_t::setSpeedOverGround(float value, double time)
{
    if (d->set(d->speed, value, time))
        emit speedOverGroundChanged();
}

void aisMmsi_t::setCourseOverGround(float value, double time)
{
    if (d->set(d->course, value, time))
        emit courseOverGroundChanged();
}

void aisMmsi_t::setHeading(float value, double time)
{
    if (d->set(d->heading, value, time))
        emit headingChanged();
}

void aisMmsi_t::setHasRaim(bool value, double time)
{
    if (d->set(d->raim, value, time))
        emit hasRaimChanged();
}

void aisMmsi_t::setCallSign(const std::string& value, double time)
{
    if (d->set(d->callSign, value, time))
        emit callSignChanged();
}

void aisMmsi_t::setVesselName(const std::string& value, double time)
{
    if (d->set(d->vesselName, value, time))
        emit vesselNameChanged();
}

void aisMmsi_t::setShipType(lxais::shipType_t value, double time)
{
    if (d->set(d->shipType, value, time))
        emit shipTypeChanged();
}

void aisMmsi_t::setNavigationStatus(navigationStatus_t value, double time)
{
    if (d->set(d->status, value, time))
        emit navigationStatusChanged();
}

void aisMmsi_t::setDimensionToBow(unsigned value, double time)
{
    // Bow, stern, port and starboard all emit shipDimensionsChanged, so one report that sets all
    // four can emit it four times.
    if (d->set(d->bow, value, time))
        emit shipDimensionsChanged();
}

void aisMmsi_t::setDimensionToStern(unsigned value, double time)
{
    if (d->set(d->stern, value, time))
        emit shipDimensionsChanged();
}

void aisMmsi_t::setDimensionToPort(unsigned value, double time)
{
    if (d->set(d->port, value, time))
        emit shipDimensionsChanged();
}

void aisMmsi_t::setDimensionToStbd(unsigned value, double time)
{
    if (d->set(d->stbd, value, time))
        emit shipDimensionsChanged();
}

}
