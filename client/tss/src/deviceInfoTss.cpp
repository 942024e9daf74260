#include <vorn-message-tss1/deviceInfoTss.h>

#include <vorn-message-tss1/remoteTssDevice.h>

#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>

namespace vorn_common_qt {
namespace {
const deviceInfoTss_t theInstance;

// When the library loads, the console learns the kind and how to model it.
const bool registered = [] {
    allDeviceInfo_t::instance().add(theInstance);
    remoteController_t::registerDeviceKind(deviceNameTss, [](remotePort_t* port, QObject* parent) {
        return new remoteTssDevice_t(port, parent);
    });
    return true;
}();
}

const deviceInfoTss_t& deviceInfoTss_t::instance() { return theInstance; }

// The engine's description of the kind: attitude capability, 57600 baud 8N1.
deviceInfoTss_t::deviceInfoTss_t()
{
    typeName = deviceNameTss;
    deviceName = deviceNameTss;
    displayName = QStringLiteral("TSS1");
    capabilities = 0x6100;
    defaultBaud = 57600;
    defaultCharSize = 1;
    defaultParity = 0;
    defaultStopBits = 0;
    bauds = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    charSizes = {0, 1};
    parities = {0, 1, 2};
    stopBits = {0, 1};
}

}
