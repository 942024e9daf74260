/*
 * Base model of one engine device. It keeps the latest value and time of each navigation quantity
 * the controller delivers, the position targets reported for the device, and a user-given name.
 * Each update replaces the stored item and marks it invalid when the value is not finite; only
 * roll, pitch and heave also emit a signal. Outgoing messages, from the model or from its
 * sub-objects via messageGenerated, are encoded here and passed to the controller together with
 * the port id. handleDeviceMessage and inputDeviceOffsets do nothing here.
 */
#include <vorn-common-qt1/remoteDevice.h>

#include <vorn-common-qt1/msg.h>
#include <vorn-common-qt1/msgEncoder.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remotePort.h>
#include <vorn-common-qt1/remotePositionTarget.h>

#include <cmath>

namespace vorn_common_qt {

struct remoteDevice_t::private_t {
    deviceInfo_t info;
    remotePort_t* port = nullptr;
    QString customName;
    dataItem_t<float> roll, pitch, heave, heading, course, speed;
    dataItem_t<position_t> position;
    dataItem_t<double> ellipsoidalHeight;
    dataItem_t<fixMode_t> fixMode;
    dataItem_t<float> hdop;
    std::vector<remotePositionTarget_t*> targets;   // children of the model
    coordSysId_t targetCoordSysId;
};

namespace {
// The item is valid only when the caller says so and the value is finite; the time is kept either
// way. For example, valid true with NaN gives an invalid item that still carries the time.
template <typename T>
dataItem_t<T> finiteItem(bool valid, double time, T value)
{
    return dataItem_t<T>(valid && std::isfinite(value), time, value);
}
}

remoteDevice_t::remoteDevice_t(const deviceInfo_t& info, remotePort_t* port, QObject* parent)
    : QObject(parent), d(new private_t)
{
    d->info = info;
    d->port = port;
    // Sub-objects of a model (blenders, tables) relay their requests through
    // messageGenerated; they all leave here.
    connect(this, &remoteDevice_t::messageGenerated, this, &remoteDevice_t::sendMessage);
}

remoteDevice_t::~remoteDevice_t() { delete d; }

const deviceInfo_t& remoteDevice_t::deviceInfo() const { return d->info; }
remotePort_t* remoteDevice_t::port() const { return d->port; }

coordConverter_t* remoteDevice_t::coordConverter() const
{
    // Null when the model has no port, the port has no controller, or no converter has been set on
    // the controller.
    return d->port && d->port->controller() ? d->port->controller()->coordConverter() : nullptr;
}

const QString& remoteDevice_t::customName() const { return d->customName; }

void remoteDevice_t::setCustomName(const QString& name)
{
    if (name == d->customName)
        return;
    d->customName = name;
    emit customNameChanged();
}

// Uses the custom name if set; otherwise "port name (display name)", or just the display name when
// there is no port. A negative maxLength means no limit. Longer text is cut to maxLength with
// "..." filling the last three places: maxLength 8 on "GPS (Nav 1)" gives "GPS (...". A maxLength
// of 3 or less cuts without the ellipsis.
QString remoteDevice_t::description(int maxLength) const
{
    QString text = d->customName;
    if (text.isEmpty())
        text = d->port ? QStringLiteral("%1 (%2)").arg(d->port->name(), d->info.displayName) : d->info.displayName;
    if (maxLength < 0 || text.size() <= maxLength)
        return text;
    const QString ellipsis = QStringLiteral("...");
    if (maxLength <= ellipsis.size())
        return text.left(maxLength);
    return text.left(maxLength - ellipsis.size()) + ellipsis;
}

std::vector<inputDeviceOffset_t> remoteDevice_t::inputDeviceOffsets() const { return {}; }
void remoteDevice_t::handleDeviceMessage(msgDecoder_t*) {}

const dataItem_t<float>& remoteDevice_t::roll() const { return d->roll; }
const dataItem_t<float>& remoteDevice_t::pitch() const { return d->pitch; }
const dataItem_t<float>& remoteDevice_t::heave() const { return d->heave; }
const dataItem_t<float>& remoteDevice_t::heading() const { return d->heading; }
const dataItem_t<float>& remoteDevice_t::courseOverGround() const { return d->course; }
const dataItem_t<float>& remoteDevice_t::speedOverGround() const { return d->speed; }
const dataItem_t<position_t>& remoteDevice_t::inputPosition() const { return d->position; }
const dataItem_t<double>& remoteDevice_t::ellipsoidalHeight() const { return d->ellipsoidalHeight; }
const dataItem_t<fixMode_t>& remoteDevice_t::fixMode() const { return d->fixMode; }
const dataItem_t<float>& remoteDevice_t::hdop() const { return d->hdop; }

// Converts the stored input position through the controller's coordinate converter. An invalid
// item, or no converter, returns the stored item unchanged; a failed conversion gives an invalid
// item that keeps the original time.
dataItem_t<position_t> remoteDevice_t::displayPosition() const
{
    dataItem_t<position_t> item = d->position;
    const coordConverter_t* converter = coordConverter();
    if (!item.valid || !converter)
        return item;
    double lat = 0, lon = 0;
    if (converter->inputToDisplay(item.value.latitude, item.value.longitude, lat, lon))
        item.value = position_t(lat, lon);
    else
        item = dataItem_t<position_t>(false, item.time, position_t());
    return item;
}

void remoteDevice_t::updateRoll(float value, double time)
{
    // The item is stored even when not finite, marked invalid, but the signal always carries the
    // raw value.
    d->roll = finiteItem(true, time, value);
    emit rollUpdated(value);
}
void remoteDevice_t::updatePitch(float value, double time)
{
    d->pitch = finiteItem(true, time, value);
    emit pitchUpdated(value);
}
void remoteDevice_t::updateHeave(float value, double time)
{
    d->heave = finiteItem(true, time, value);
    emit heaveUpdated(value);
}
// Heading emits no signal, unlike roll, pitch and heave.
void remoteDevice_t::updateHeading(float value, double time) { d->heading = finiteItem(true, time, value); }

void remoteDevice_t::updateDataCourseOverGround(bool valid, float value, double time)
{
    d->course = finiteItem(valid, time, value);
}

void remoteDevice_t::updateDataSpeedOverGround(bool valid, float value, double time)
{
    d->speed = finiteItem(valid, time, value);
}

void remoteDevice_t::updateDataPosition(const position_t& position, double time)
{
    // Valid only when position.isValid() holds and both coordinates are finite; the raw values are
    // kept either way.
    const bool finite = std::isfinite(position.latitude) && std::isfinite(position.longitude);
    d->position = dataItem_t<position_t>(position.isValid() && finite, time, position);
}

void remoteDevice_t::updateDataEllipsoidalHeight(bool valid, double value, double time)
{
    d->ellipsoidalHeight = finiteItem(valid, time, value);
}

// The fix mode gets no finiteness or validity check; set stores it with its time.
void remoteDevice_t::updateDataFixMode(fixMode_t mode, double time) { d->fixMode.set(mode, time); }

void remoteDevice_t::updateDataHdop(bool valid, float value, double time)
{
    d->hdop = finiteItem(valid, time, value);
}

const std::vector<remotePositionTarget_t*>& remoteDevice_t::positionTargets() const { return d->targets; }

// Linear search by id that returns the first match.
const remotePositionTarget_t* remoteDevice_t::positionTargetById(const QByteArray& id) const
{
    for (const remotePositionTarget_t* t : d->targets)
        if (t->id() == id)
            return t;
    return nullptr;
}

// Finds or creates the target for a reading. An empty id, or any non-finite value or time, yields
// null, so bad readings never create a target. A new target is a child of the model and is
// announced with newPositionTarget before its first value is set.
remotePositionTarget_t* remoteDevice_t::targetForReading(const QByteArray& id, double a, double b, double time)
{
    if (id.isEmpty() || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(time))
        return nullptr;
    if (const remotePositionTarget_t* known = positionTargetById(id))
        return const_cast<remotePositionTarget_t*>(known);
    auto* t = new remotePositionTarget_t(id, this);
    d->targets.push_back(t);
    emit newPositionTarget(t);
    return t;
}

// True only when a target was found or created and then accepted the values.
bool remoteDevice_t::updateTargetRangeBearing(const QByteArray& id, double range, double bearing, double time)
{
    remotePositionTarget_t* t = targetForReading(id, range, bearing, time);
    return t && t->setRangeBearing(range, bearing, time);
}

bool remoteDevice_t::updateTargetVesselOffsets(const QByteArray& id, double starboard, double forward, double time)
{
    remotePositionTarget_t* t = targetForReading(id, starboard, forward, time);
    return t && t->setVesselOffsets(starboard, forward, time);
}

bool remoteDevice_t::updateTargetCardinalOffsets(const QByteArray& id, double north, double east, double time)
{
    remotePositionTarget_t* t = targetForReading(id, north, east, time);
    return t && t->setCardinalOffsets(north, east, time);
}

const coordSysId_t& remoteDevice_t::positionTargetCoordSysId() const { return d->targetCoordSysId; }

void remoteDevice_t::setPositionTargetCoordSysId(const coordSysId_t& id)
{
    if (id == d->targetCoordSysId)
        return;
    d->targetCoordSysId = id;
    emit positionTargetCoordSysIdUpdated();
}

// False for a null msg, a missing port or controller, or a failed encoding. True once the message
// is handed to the controller, which may still drop it when the link is down.
bool remoteDevice_t::sendMessage(msg_t* msg)
{
    remoteController_t* controller = d->port ? d->port->controller() : nullptr;
    if (!msg || !controller)
        return false;
    msgEncoder_t encoder;
    if (!encoder.encode(*msg))
        return false;
    controller->sendDeviceMessage(d->port->id(), encoder.data());
    return true;
}

}
