#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vorn {
class deviceFactory_t;
class deviceInfo_t;
class device_t;
class dev_controller_t;

// One loaded engine plug-in: the library, and the factory its
// createDeviceFactory returned. Destroying it destroys the factory, then
// closes the library; every device it created must be gone by then.
class plugin_t {
public:
    ~plugin_t();
    plugin_t(const plugin_t&) = delete;
    plugin_t& operator=(const plugin_t&) = delete;

    const std::string& path() const { return path_; }
    deviceFactory_t& factory() const { return *factory_; }
    const deviceInfo_t& deviceInfo() const;
    // A new device of the kind on the controller, attached to the port.
    device_t* createDevice(dev_controller_t* controller, uint32_t port) const;

private:
    friend class pluginLoader_t;
    plugin_t(void* handle, deviceFactory_t* factory, std::string path);
    void* handle_;
    deviceFactory_t* factory_;
    std::string path_;
};

// Opens engine plug-ins and keeps them for the engine's lifetime.
class pluginLoader_t {
public:
    pluginLoader_t();
    ~pluginLoader_t();

    // Opens the library and calls its createDeviceFactory. Null, with the
    // reason in error, when it cannot be opened, has no such export or
    // returns no factory.
    plugin_t* load(const std::string& path, std::string* error = nullptr);
    // Every "*_driver.so" of a directory, in name order; failures are skipped.
    size_t loadDirectory(const std::string& dir, std::vector<std::string>* errors = nullptr);

    const std::vector<std::unique_ptr<plugin_t>>& plugins() const { return plugins_; }
    plugin_t* pluginForType(const std::string& typeName) const;

private:
    std::vector<std::unique_ptr<plugin_t>> plugins_;
};
}
