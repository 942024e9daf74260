/*
 * Holds the port-to-device map that the engine uses to find a device, describe it and check its
 * capabilities or type. It also routes each device's outgoing messages to a sink and then frees
 * them. attach records the device and tells it its port, a null device detaches instead, and
 * detach only forgets the pointer.
 */
#include <vorn/dev_controller.h>

#include <vorn/device.h>
#include <vorn/deviceInfo.h>
#include <vorn/strings.h>

namespace vorn {
dev_controller_t::dev_controller_t() = default;
dev_controller_t::~dev_controller_t() = default;

void dev_controller_t::attach(uint32_t port, device_t* device)
{
    if (!device) {
        detach(port);
        return;
    }
    // A port already in use is overwritten, and the earlier device keeps its old port id.
    devices_[port] = device;
    device->set_port_id(port);
}

void dev_controller_t::detach(uint32_t port) { devices_.erase(port); }

device_t* dev_controller_t::device(uint32_t port) const
{
    auto it = devices_.find(port);
    return it == devices_.end() ? nullptr : it->second;
}

std::string dev_controller_t::portName(uint32_t port) const
{
    auto it = portNames_.find(port);
    // A port with no configured name is named from its number: port 3 gives "Port 3".
    return it != portNames_.end() ? it->second : "Port " + std::to_string(port);
}

bool dev_controller_t::deviceHasCapabilities(uint32_t port, uint32_t mask) const
{
    const device_t* d = device(port);
    // Every bit of mask must be set. For example, mask 0b101 against capabilities 0b100 gives
    // false. An empty port also gives false.
    return d && (d->deviceInfo().capabilities & mask) == mask;
}

bool dev_controller_t::deviceIsOfType(uint32_t port, const std::string& typeName) const
{
    const device_t* d = device(port);
    return d && d->deviceInfo().typeName == typeName;
}

std::string dev_controller_t::deviceDescription(uint32_t port) const
{
    // Port 255 stands for no device.
    if (port == 255)
        return None_str;
    const device_t* d = device(port);
    if (!d)
        return portName(port) + " (" + Unknown_str + ")";
    return portName(port) + " (" + d->deviceInfo().displayName + ")";
}

void dev_controller_t::handle_dev_msgs(uint32_t deviceId, msg_list_t& msgs)
{
    // The sink sees the messages first, and afterwards they are deleted in every case, so a sink
    // must copy anything it keeps.
    if (sink_)
        sink_(deviceId, msgs);
    deleteMessages(msgs);
}

void dev_controller_t::logRaw(uint32_t, const std::string&, const char*, size_t) {}
}
