#include <vorn-common-qt1/remoteController.h>

#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/msg.h>
#include <vorn-common-qt1/msgDecoder.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>

#include <map>
#include <memory>

namespace vorn_common_qt {

namespace {
std::map<QString, remoteController_t::deviceCreator_t>& creators()
{
    static std::map<QString, remoteController_t::deviceCreator_t> theCreators;
    return theCreators;
}

struct entry_t {
    std::unique_ptr<remotePort_t> port;
    remoteDevice_t* device = nullptr;
};
}

struct remoteController_t::private_t {
    coordConverter_t* converter = nullptr;
    std::map<unsigned, entry_t> devices;
};

remoteController_t::remoteController_t(QObject* parent) : QObject(parent), d(new private_t) {}

remoteController_t::~remoteController_t()
{
    removeAllDevices();
    delete d;
}

bool remoteController_t::isConnected() const { return false; }
void remoteController_t::setCoordConverter(coordConverter_t* converter) { d->converter = converter; }
coordConverter_t* remoteController_t::coordConverter() const { return d->converter; }

void remoteController_t::registerDeviceKind(const QString& typeName, deviceCreator_t creator)
{
    creators()[typeName] = std::move(creator);
}

remoteDevice_t* remoteController_t::addDevice(unsigned portId, const QString& portName, const deviceInfo_t& info)
{
    if (portId >= noPortId)
        return nullptr;
    removeDevice(portId);
    entry_t& e = d->devices[portId];
    e.port = std::make_unique<remotePort_t>(portId, portName, this);
    const auto creator = creators().find(info.typeName);
    if (creator != creators().end() && creator->second)
        e.device = creator->second(e.port.get(), this);
    if (!e.device)
        e.device = new remoteDevice_t(info, e.port.get(), this);
    emit deviceAdded(e.device);
    return e.device;
}

bool remoteController_t::removeDevice(unsigned portId)
{
    auto it = d->devices.find(portId);
    if (it == d->devices.end())
        return false;
    // The port goes after its model, which may still use it while it is destroyed.
    entry_t e = std::move(it->second);
    d->devices.erase(it);
    delete e.device;
    e.port.reset();
    emit deviceRemoved(portId);
    return true;
}

void remoteController_t::removeAllDevices()
{
    while (!d->devices.empty())
        removeDevice(d->devices.begin()->first);
}

remoteDevice_t* remoteController_t::device(unsigned portId) const
{
    auto it = d->devices.find(portId);
    return it == d->devices.end() ? nullptr : it->second.device;
}

std::vector<remoteDevice_t*> remoteController_t::devices() const
{
    std::vector<remoteDevice_t*> all;
    for (const auto& [port, e] : d->devices)
        all.push_back(e.device);
    return all;
}

bool remoteController_t::deliverDeviceMessage(unsigned portId, const QByteArray& message)
{
    remoteDevice_t* target = device(portId);
    if (!target)
        return false;
    msgDecoder_t decoder(message);
    vorn::codec::messageHeader_t header;
    if (!decoder.getHeader(header) || header.category != deviceMessageCategory)
        return false;
    target->handleDeviceMessage(&decoder);
    return true;
}

void remoteController_t::sendDeviceMessage(unsigned portId, const QByteArray& message)
{
    emit deviceMessageOut(portId, message);
}

}
