// A plug-in built only for the tests: a kind whose device keeps every
// handler at the base's default.
#include <vorn/device.h>
#include <vorn/deviceFactory.h>
#include <vorn/deviceInfo.h>

namespace {
// Describes the vorntest kind. The constructor fills the base's fields with its names,
// capabilities, serial settings and one alarm.
class deviceInfoTest_t : public vorn::deviceInfo_t {
public:
    deviceInfoTest_t()
    {
        typeName = "vorntest";
        displayName = "Test Device";
        // The capabilities test checks this mask bit by bit.
        capabilities = 0x6100;
        setStandardSerial(4800, 2400);
        addAlarm(false, "Test alarm");
    }
};
// One global instance, returned by both the device and the factory, so the loader test can compare
// their addresses.
deviceInfoTest_t info;

class testDevice_t : public vorn::device_t {
public:
    using device_t::device_t;
    const vorn::deviceInfo_t& deviceInfo() const override { return info; }
};

class deviceFactoryTest_t : public vorn::deviceFactory_t {
public:
    const vorn::deviceInfo_t& deviceInfo() const override { return info; }
    vorn::device_t* createDevice(vorn::dev_controller_t* controller) override { return new testDevice_t(controller); }
};
}

// This is the entry point the loader looks up by name. A library without it is refused with an
// error naming it.
VORN_PLUGIN_EXPORT vorn::deviceFactory_t* createDeviceFactory() { return new deviceFactoryTest_t; }
