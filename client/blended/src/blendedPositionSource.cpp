/*
 * Represents one position source of a remote blended device, together with the targets it owns.
 * Requests such as setConfig, addTarget and removeTarget(target) only emit messages. createTarget,
 * removeTarget(id), clearTargets and updateBaseConfig change local state and emit signals.
 * Measurements addressed to a target name are routed through the virtual listedTarget, and the
 * base course, speed, height, HDOP, fix and position setters do nothing. The source also tracks
 * the controller's device on its own port and derives a coordinate system from it, checking again
 * when devices are added or destroyed or report a new coord-sys id.
 */
#include <vorn-message-blended1/blendedPositionSource.h>

#include <vorn-message-blended1/blendedMessages.h>
#include <vorn-message-blended1/blendedPositionTarget.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remotePort.h>

#include <lxgeodesy1/coordSystem.h>

namespace vorn_common_qt {

struct blendedPositionSource_t::private_t {
    blendedPositionSourceType_t type = blendedPositionSourceNone;
    xyz_t offsets;
    std::vector<blendedPositionTarget_t*> targets;   // owned, creation order
    remoteBlendedDevice_t* device = nullptr;
    // The controller's device on this source's port, or null when none is known; its connections
    // are dropped before it is replaced.
    remoteDevice_t* sourceDevice = nullptr;
    // Stays default-constructed while no device is known.
    lxgeodesy::coordSystemXY_t deviceCoordSystem;
};

blendedPositionSource_t::blendedPositionSource_t(unsigned sourceId, const blendedPositionSourceConfig_t& config,
                                                 remoteBlendedDevice_t* device, QObject* parent)
    : blendedSource_t(sourceId, config, parent), d(new private_t)
{
    d->type = config.positionSourceType();
    d->offsets = xyz_t(config.xOffset, config.yOffset, config.zOffset);
    d->device = device;
    // A sensor's model may appear on the controller after the blended one.
    remoteController_t* controller = device && device->port() ? device->port()->controller() : nullptr;
    // Without a controller, no device added later is picked up.
    if (controller)
        connect(controller, &remoteController_t::deviceAdded, this, &blendedPositionSource_t::handleDeviceAdded);
    updateDevice();
}

blendedPositionSource_t::~blendedPositionSource_t()
{
    clearTargets();
    delete d;
}

blendedPositionSourceType_t blendedPositionSource_t::positionSourceType() const { return d->type; }
remoteBlendedDevice_t* blendedPositionSource_t::blendedDevice() const { return d->device; }
const xyz_t& blendedPositionSource_t::rawOffsets() const { return d->offsets; }
const lxgeodesy::coordSystemXY_t& blendedPositionSource_t::deviceCoordSystem() const { return d->deviceCoordSystem; }
remoteDevice_t* blendedPositionSource_t::sourceDevice() const { return d->sourceDevice; }

xyz_t blendedPositionSource_t::rotatedOffsets(double a, double b, double c) const
{
    // The offsets are rotated about Y by a, then about X by b, then about Z by c; changing this
    // order changes the result.
    return rotateZ(rotateX(rotateY(d->offsets, a), b), c);
}

void blendedPositionSource_t::setConfig(const blendedPositionSourceConfig_t& config)
{
    // A config with a non-finite offset or accuracy is dropped without a message.
    if (!isFinite(config))
        return;
    blendedPositionSourceConfigMsg_t msg;
    msg.sourceId = sourceId();
    msg.setConfig(config.clone());
    emit messageGenerated(&msg);
}

void blendedPositionSource_t::addTarget(const blendedPositionTargetConfig_t& config)
{
    // Sources with a fixed target, such as LBL ones, send nothing here.
    if (!allowsTargetCreation() || !isFinite(config))
        return;
    blendedCreatePositionTargetMsg_t msg;
    msg.sourceId = sourceId();
    msg.config = config;
    emit messageGenerated(&msg);
}

void blendedPositionSource_t::removeTarget(blendedPositionTarget_t* target)
{
    if (!target)
        return;
    blendedRemovePositionTargetMsg_t msg;
    msg.sourceId = sourceId();
    // Only the id goes out; the target stays until removeTarget(id) runs.
    msg.targetId = target->targetId();
    emit messageGenerated(&msg);
}

unsigned blendedPositionSource_t::targetCount() const { return unsigned(d->targets.size()); }

blendedPositionTarget_t* blendedPositionSource_t::targetAt(unsigned index) const
{
    return index < d->targets.size() ? d->targets[index] : nullptr;
}

blendedPositionTarget_t* blendedPositionSource_t::targetForName(const QByteArray& name) const
{
    // If names repeat, the first target in creation order wins.
    for (blendedPositionTarget_t* t : d->targets)
        if (t->name() == name)
            return t;
    return nullptr;
}

blendedPositionTarget_t* blendedPositionSource_t::targetForId(unsigned id) const
{
    for (blendedPositionTarget_t* t : d->targets)
        if (t->targetId() == id)
            return t;
    return nullptr;
}

int blendedPositionSource_t::targetIndex(const blendedPositionTarget_t* target) const
{
    for (size_t i = 0; i < d->targets.size(); ++i)
        if (d->targets[i] == target)
            return int(i);
    // Returns -1 for a target this source does not hold.
    return -1;
}

// Name routing used by the measurement setters below; a subclass can override it to point at a
// single target.
blendedPositionTarget_t* blendedPositionSource_t::listedTarget(const QByteArray& name) const { return targetForName(name); }

void blendedPositionSource_t::clearCache()
{
    for (blendedPositionTarget_t* t : d->targets)
        t->clearCache();
}

void blendedPositionSource_t::updateState(double now, double roll, double pitch, double heading,
                                          const coordConverter_t* converter)
{
    for (blendedPositionTarget_t* t : d->targets)
        t->updateState(now, roll, pitch, heading, converter);
}

std::vector<blendedPositionInput_t*> blendedPositionSource_t::positionInputs() const
{
    std::vector<blendedPositionInput_t*> inputs;
    inputs.reserve(d->targets.size());
    for (blendedPositionTarget_t* t : d->targets)
        inputs.push_back(&t->positionInput());
    return inputs;
}

// Base position sources carry no course, speed, height, HDOP, fix or position values: the setters
// drop their input and the value getters return null.
void blendedPositionSource_t::setCourse(double, double) {}
const blendedInputValue_t* blendedPositionSource_t::courseValue() const { return nullptr; }
void blendedPositionSource_t::setSpeed(double, double) {}
const blendedInputValue_t* blendedPositionSource_t::speedValue() const { return nullptr; }
void blendedPositionSource_t::setRawHeight(double, double) {}
const blendedInputValue_t* blendedPositionSource_t::rawHeightValue() const { return nullptr; }
const blendedInputValue_t* blendedPositionSource_t::finalHeightValue() const { return nullptr; }
void blendedPositionSource_t::setHdop(double, double) {}
void blendedPositionSource_t::setFixMode(fixMode_t, double) {}
void blendedPositionSource_t::setPosition(double, double, double) {}

void blendedPositionSource_t::setRangeBearing(const QByteArray& target, double range, double bearing, double time)
{
    // Measurements for an unknown target name are dropped.
    if (blendedPositionTarget_t* t = listedTarget(target))
        t->setRangeBearing(range, bearing, time);
}

void blendedPositionSource_t::setVesselOffsets(const QByteArray& target, double starboard, double forward, double time)
{
    if (blendedPositionTarget_t* t = listedTarget(target))
        t->setVesselOffsets(starboard, forward, time);
}

void blendedPositionSource_t::setCardinalOffsets(const QByteArray& target, double north, double east, double time)
{
    if (blendedPositionTarget_t* t = listedTarget(target))
        t->setCardinalOffsets(north, east, time);
}

void blendedPositionSource_t::setMeasAccuracy(const QByteArray& target, double accuracy, double time)
{
    if (blendedPositionTarget_t* t = listedTarget(target))
        t->setMeasAccuracy(accuracy, time);
}

void blendedPositionSource_t::setDepth(const QByteArray& target, double depth, double time)
{
    if (blendedPositionTarget_t* t = listedTarget(target))
        t->setDepth(depth, time);
}

bool blendedPositionSource_t::allowsTargetCreation() const { return true; }

bool blendedPositionSource_t::setTargetCalibrating(const QByteArray& target, bool on)
{
    blendedPositionTarget_t* t = listedTarget(target);
    // False tells the caller that no target has that name and nothing was set.
    if (!t)
        return false;
    t->setCalibrating(on);
    return true;
}

// Base sources report no slant-range factor or fallback accuracy; the output argument is left
// untouched.
bool blendedPositionSource_t::getSlantRangeAccuracyFactor(double&) const { return false; }
bool blendedPositionSource_t::getFallbackTargetAccuracy(double&) const { return false; }
// Hook run on each new target before it is connected and announced.
void blendedPositionSource_t::setupTarget(blendedPositionTarget_t*) {}

void blendedPositionSource_t::setDeviceCoordSystem(const lxgeodesy::coordSystemXY_t& system)
{
    // The signal fires only on a real change.
    if (system == d->deviceCoordSystem)
        return;
    d->deviceCoordSystem = system;
    emit deviceCoordSystemChanged();
}

void blendedPositionSource_t::updateBaseConfig(const blendedPositionSourceConfig_t& config)
{
    // The port change is checked against portId() before blendedSource_t takes the new config.
    const bool portChanged = config.port != portId();
    d->offsets = xyz_t(config.xOffset, config.yOffset, config.zOffset);
    blendedSource_t::updateConfig(config);
    emit configUpdated();
    // Without a port change, the device and the targets' input ids stay as they are.
    if (!portChanged)
        return;
    updateDevice();
    // The input ids of existing targets follow the new port, so their measurements keep matching.
    for (blendedPositionTarget_t* t : d->targets)
        t->positionInput().inputId.port = config.port;
}

void blendedPositionSource_t::updateDevice()
{
    // Drops every connection from the old device, so its signals no longer reach this source.
    if (d->sourceDevice)
        disconnect(d->sourceDevice, nullptr, this, nullptr);
    d->sourceDevice = nullptr;
    remoteController_t* controller = d->device && d->device->port() ? d->device->port()->controller() : nullptr;
    if (controller)
        d->sourceDevice = controller->device(portId());
    if (d->sourceDevice) {
        // On destruction the pointer is cleared, so it is never used after the device is gone.
        connect(d->sourceDevice, &QObject::destroyed, this, &blendedPositionSource_t::handleDeviceDestroyed);
        connect(d->sourceDevice, &remoteDevice_t::positionTargetCoordSysIdUpdated, this,
                &blendedPositionSource_t::updateDeviceCoordSystem);
    }
    // Runs even without a device, so the system falls back to a default one.
    updateDeviceCoordSystem();
}

void blendedPositionSource_t::handleDeviceDestroyed()
{
    d->sourceDevice = nullptr;
    updateDeviceCoordSystem();
}

void blendedPositionSource_t::handleDeviceAdded(remoteDevice_t* device)
{
    // Only a device on this source's own port triggers a new lookup.
    if (device && device->port() && device->port()->id() == portId())
        updateDevice();
}

void blendedPositionSource_t::updateDeviceCoordSystem()
{
    lxgeodesy::coordSystemXY_t system;
    if (d->sourceDevice) {
        const coordSysId_t& id = d->sourceDevice->positionTargetCoordSysId();
        // The system is built from the device's datum and zone ids; without a device it stays
        // default.
        system = lxgeodesy::coordSystemXY_t(lxgeodesy::getCoordSystem(id.datumId, id.zoneId, -1.0));
    }
    setDeviceCoordSystem(system);
}

void blendedPositionSource_t::createTarget(unsigned targetId, const blendedPositionTargetConfig_t& config)
{
    if (!allowsTargetCreation())
        return;
    auto* target = new blendedPositionTarget_t(targetId, config, this);
    // setupTarget runs before the forwarding connection and the targetAdded signal, so slots see a
    // prepared target.
    setupTarget(target);
    // Messages from the target leave through this source's messageGenerated.
    connect(target, &blendedPositionTarget_t::messageGenerated, this, &blendedPositionSource_t::messageGenerated);
    d->targets.push_back(target);
    emit targetAdded(target);
}

void blendedPositionSource_t::removeTarget(unsigned targetId)
{
    for (auto it = d->targets.begin(); it != d->targets.end(); ++it) {
        if ((*it)->targetId() == targetId) {
            // The target is deleted before targetRemoved fires, so slots get only its id; an
            // unknown id does nothing.
            delete *it;
            d->targets.erase(it);
            emit targetRemoved(targetId);
            return;
        }
    }
}

void blendedPositionSource_t::clearTargets()
{
    // Each target leaves the list before it is deleted and its targetRemoved fires, so a slot that
    // counts targets sees it gone.
    while (!d->targets.empty()) {
        blendedPositionTarget_t* t = d->targets.front();
        const uint32_t id = t->targetId();
        d->targets.erase(d->targets.begin());
        delete t;
        emit targetRemoved(id);
    }
}

}
