/*
 * Supplies the built-in device kinds as factories; builtinFactories returns the same two
 * function-local static instances on every call, so the pointers it hands out stay valid for the
 * program's life.
 */
#include <vornd/builtinDevices.h>

#include <vornd/rovanDevice.h>
#include <vornd/simDevice.h>

namespace vornd {
namespace {
template <class Device, class Info>
class builtinFactory_t : public vorn::deviceFactory_t {
public:
    const vorn::deviceInfo_t& deviceInfo() const override { return *Info::instance(); }
    vorn::device_t* createDevice(vorn::dev_controller_t* controller) override { return new Device(controller); }
};
}

std::vector<vorn::deviceFactory_t*> builtinFactories()
{
    static builtinFactory_t<rovanDevice_t, deviceInfoRovan_t> rovan;
    static builtinFactory_t<simDevice_t, deviceInfoSim_t> sim;
    return {&rovan, &sim};
}

}
