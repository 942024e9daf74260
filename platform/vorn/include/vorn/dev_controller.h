#pragma once

#include <vorn/msg.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace vorn {
class device_t;

// The engine's controller as devices see it: it numbers devices, knows which
// device serves which port, takes the messages devices hand it and answers
// questions about other ports. The engine host owns it.
class dev_controller_t {
public:
    using sink_t = std::function<void(uint32_t deviceId, msg_list_t& msgs)>;

    dev_controller_t();
    virtual ~dev_controller_t();
    dev_controller_t(const dev_controller_t&) = delete;
    dev_controller_t& operator=(const dev_controller_t&) = delete;

    uint32_t nextDeviceId() { return nextId_++; }

    // The device on a port, or null. Attaching sets the device's port id.
    void attach(uint32_t port, device_t* device);
    void detach(uint32_t port);
    device_t* device(uint32_t port) const;
    void setPortName(uint32_t port, const std::string& name) { portNames_[port] = name; }
    std::string portName(uint32_t port) const;

    // True when a device is on the port and its kind has every bit of the mask.
    bool deviceHasCapabilities(uint32_t port, uint32_t mask) const;
    bool deviceIsOfType(uint32_t port, const std::string& typeName) const;
    // A short text for the device on a port, for snapshots.
    std::string deviceDescription(uint32_t port) const;

    // Takes ownership of every message of the list (the list is emptied): the
    // sink sees them first, then they are destroyed.
    virtual void handle_dev_msgs(uint32_t deviceId, msg_list_t& msgs);
    void setSink(sink_t sink) { sink_ = std::move(sink); }

    // Raw bytes a device logs on one of its channels; the engine's logger
    // writes them, the default drops them.
    virtual void logRaw(uint32_t deviceId, const std::string& extension, const char* bytes, size_t len);

private:
    uint32_t nextId_ = 1;
    std::map<uint32_t, device_t*> devices_;
    std::map<uint32_t, std::string> portNames_;
    sink_t sink_;
};
}
