/*
 * Holds one device's description: its type, name, colour, port, load type and connection kind, its
 * remote device and whether it may be closed. Only setName and setColor emit detailsChanged.
 * setRemoteDevice emits newRemoteDevice only when the pointer changes, and the other setters
 * change fields without a signal. initialize does nothing here.
 */
#include <hestrel1/device.h>

namespace hestrel {

struct device_t::private_t {
    context_t* context = nullptr;
    QString type, name;
    // Name and colour start as an empty string and blue, and portId as -1, until their setters
    // run.
    QColor color = Qt::blue;
    int portId = -1;
    deviceLoadType_t loadType = deviceLoadInput;
    deviceConnection_t connection = deviceSerial;
    vorn_common_qt::remoteDevice_t* remote = nullptr;
    bool closeBlocked = false;
};

device_t::device_t(context_t* context, const QString& deviceType, QObject* parent)
    : QObject(parent), d(new private_t) {
    d->context = context;
    d->type = deviceType;
}

device_t::~device_t() { delete d; }

void device_t::initialize() {}

context_t* device_t::context() const { return d->context; }
const QString& device_t::deviceType() const { return d->type; }
const QString& device_t::name() const { return d->name; }
const QColor& device_t::color() const { return d->color; }
int device_t::portId() const { return d->portId; }
deviceLoadType_t device_t::loadType() const { return d->loadType; }
deviceConnection_t device_t::connection() const { return d->connection; }
vorn_common_qt::remoteDevice_t* device_t::remoteDevice() const { return d->remote; }
// The device can be closed unless setCloseBlocked(true) was called; by default it can.
bool device_t::canClose() const { return !d->closeBlocked; }

void device_t::setName(const QString& name) {
    d->name = name;
    emit detailsChanged();
}

void device_t::setColor(const QColor& color) {
    d->color = color;
    emit detailsChanged();
}

void device_t::setPortId(int portId) { d->portId = portId; }
void device_t::setLoadType(deviceLoadType_t type) { d->loadType = type; }
void device_t::setConnection(deviceConnection_t connection) { d->connection = connection; }
void device_t::setCloseBlocked(bool blocked) { d->closeBlocked = blocked; }

void device_t::setRemoteDevice(vorn_common_qt::remoteDevice_t* device) {
    // Setting the same pointer again emits nothing. The device GUI manager rebuilds a device's GUI
    // on newRemoteDevice, so a repeated signal would only reach its no-op check; nullptr is a
    // valid value and is signalled too.
    if (d->remote == device)
        return;
    d->remote = device;
    emit newRemoteDevice(device);
}

}
