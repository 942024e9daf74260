#pragma once
// allDeviceInfo_t: the device-kind descriptions the console knows, one per
// kind. Registering a kind with the controller adds its description;
// readers look a kind up by its console name (the deviceName* texts).
// GUI thread only; the entries live until the process ends.

#include <vorn-common-qt1/deviceInfo.h>

#include <QString>

#include <memory>
#include <vector>

namespace vorn_common_qt {

class allDeviceInfo_t {
public:
    static allDeviceInfo_t& instance();

    // Keeps a copy; it replaces an earlier description with the same console
    // name. Returns the kept copy.
    const deviceInfo_t& add(const deviceInfo_t& info);
    // The description whose console name (deviceName) is the given one, or null.
    const deviceInfo_t* findByNewType(const QString& deviceName) const;
    // Every kept description, in the order added.
    std::vector<const deviceInfo_t*> all() const;

private:
    allDeviceInfo_t() = default;
    std::vector<std::unique_ptr<deviceInfo_t>> infos_;
};

}
