#pragma once

namespace vorn {
class deviceInfo_t;
class device_t;
class dev_controller_t;

// The per-plug-in factory that the exported createDeviceFactory returns.
// The engine owns it and destroys it through the virtual destructor.
class deviceFactory_t {
public:
    virtual ~deviceFactory_t();
    virtual const deviceInfo_t& deviceInfo() const = 0;
    // A new device of the kind, owned by the caller.
    virtual device_t* createDevice(dev_controller_t* controller) = 0;
};
}

// Every engine plug-in exports this one C function.
#define VORN_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
extern "C" {
typedef vorn::deviceFactory_t* (*createDeviceFactory_fn)();
}
