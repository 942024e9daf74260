/*
 * Loads device driver libraries with dlopen, takes each library's device factory from its
 * createDeviceFactory export and keeps the library and factory together in a plugin_t. Plug-ins
 * stay in load order until the loader is destroyed. Devices are made through a plug-in and
 * attached to a controller port. pluginForType returns the first plug-in whose device kind has the
 * given type name.
 */
#include <vorn/pluginLoader.h>

#include <vorn/dev_controller.h>
#include <vorn/device.h>
#include <vorn/deviceFactory.h>
#include <vorn/deviceInfo.h>

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>

namespace vorn {
plugin_t::plugin_t(void* handle, deviceFactory_t* factory, std::string path)
    : handle_(handle), factory_(factory), path_(std::move(path))
{
}

plugin_t::~plugin_t()
{
    // The factory is deleted while its library is still loaded, since the factory's code lives in
    // that library.
    delete factory_;
    if (handle_)
        dlclose(handle_);
}

const deviceInfo_t& plugin_t::deviceInfo() const { return factory_->deviceInfo(); }

device_t* plugin_t::createDevice(dev_controller_t* controller, uint32_t port) const
{
    device_t* d = factory_->createDevice(controller);
    // With a controller, attach sets the port id; without one it is set directly. A null device is
    // returned as it is.
    if (d && controller)
        controller->attach(port, d);
    else if (d)
        d->set_port_id(port);
    return d;
}

pluginLoader_t::pluginLoader_t() = default;

pluginLoader_t::~pluginLoader_t()
{
    // Close in reverse order of loading: a later plug-in may use an earlier one's library.
    while (!plugins_.empty())
        plugins_.pop_back();
}

plugin_t* pluginLoader_t::load(const std::string& path, std::string* error)
{
    auto fail = [&](const std::string& why) -> plugin_t* {
        if (error)
            *error = path + ": " + why;
        return nullptr;
    };
    // RTLD_NOW resolves every symbol while loading, so an unresolved symbol fails here and not at
    // its first call. RTLD_LOCAL keeps the library's symbols out of the lookup for libraries
    // loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        return fail(e ? e : "cannot be opened");
    }
    auto create = reinterpret_cast<createDeviceFactory_fn>(dlsym(handle, "createDeviceFactory"));
    if (!create) {
        // Each failure after a successful dlopen closes the handle, so a rejected library does not
        // stay loaded.
        dlclose(handle);
        return fail("no createDeviceFactory export");
    }
    deviceFactory_t* factory = create();
    if (!factory) {
        dlclose(handle);
        return fail("createDeviceFactory returned no factory");
    }
    plugins_.emplace_back(new plugin_t(handle, factory, path));
    return plugins_.back().get();
}

size_t pluginLoader_t::loadDirectory(const std::string& dir, std::vector<std::string>* errors)
{
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The length check excludes a file named exactly "_driver.so", which is 10 characters. If
        // the directory cannot be read, the iterator is empty and nothing is loaded.
        if (entry.is_regular_file(ec) && name.size() > 10 && name.ends_with("_driver.so"))
            paths.push_back(entry.path().string());
    }
    // Sorting gives a fixed load order, so when two plug-ins claim one type name, pluginForType
    // always returns the same one.
    std::sort(paths.begin(), paths.end());
    size_t loaded = 0;
    for (const auto& p : paths) {
        std::string error;
        // A failed library does not stop the rest. Its reason is collected only when errors is
        // given.
        if (load(p, &error))
            ++loaded;
        else if (errors)
            errors->push_back(error);
    }
    return loaded;
}

plugin_t* pluginLoader_t::pluginForType(const std::string& typeName) const
{
    // Searches in load order, and the first match wins.
    for (const auto& p : plugins_)
        if (p->deviceInfo().typeName == typeName)
            return p.get();
    return nullptr;
}
}
