/*
 * Keeps one shared list of device pointers, signals each addition and removal, and looks devices
 * up by port id. addDevice watches each device's destroyed signal, so a device deleted elsewhere
 * leaves the list. removeDevice drops that watch. closeAllDevices removes and then deletes every
 * device.
 */
#include <hestrel1/deviceStore.h>
#include <hestrel1/device.h>

namespace hestrel {

struct deviceStore_t::private_t {
    QList<device_t*> devices;
};

deviceStore_t& deviceStore_t::instance() {
    static deviceStore_t* self = new deviceStore_t;
    return *self;
}

deviceStore_t::deviceStore_t() : d(new private_t) {}
deviceStore_t::~deviceStore_t() { delete d; }

const QList<device_t*>& deviceStore_t::devices() const { return d->devices; }

void deviceStore_t::addDevice(device_t* device) {
    if (!device || d->devices.contains(device))
        return;
    d->devices.append(device);
    // The lambda checks removeOne's result, so a device already taken out by removeDevice does not
    // emit deviceRemoved a second time.
    connect(device, &QObject::destroyed, this, [this, device] {
        if (d->devices.removeOne(device))
            emit deviceRemoved(device);
    });
    emit deviceAdded(device);
}

void deviceStore_t::removeDevice(device_t* device) {
    if (d->devices.removeOne(device)) {
        disconnect(device, &QObject::destroyed, this, nullptr);
        emit deviceRemoved(device);
    }
}

device_t* deviceStore_t::deviceForPortId(int portId) const {
    for (device_t* dev : d->devices)
        if (dev->portId() == portId)
            return dev;
    return nullptr;
}

// Returns one above the highest port id: ports 0 and 3 give 4, and an empty store gives 0.
int deviceStore_t::nextPortId() const {
    int next = 0;
    for (device_t* dev : d->devices)
        next = std::max(next, dev->portId() + 1);
    return next;
}

bool deviceStore_t::canCloseAllDevices() const {
    for (device_t* dev : d->devices)
        if (!dev->canClose())
            return false;
    return true;
}

void deviceStore_t::closeAllDevices() {
    // Works on a copy, because removeDevice shrinks d->devices during the loop.
    const QList<device_t*> all = d->devices;
    for (device_t* dev : all) {
        removeDevice(dev);
        delete dev;
    }
}

}
